/*
 * Works out the "${...}" placeholders in a text against an object of parameters. Substitute cuts
 * out each placeholder and hands its inside to a Parser, whose methods call down from Sum through
 * Product and Selection to Atom, so that what lies deeper binds tighter. They share m_rest, the
 * text still unread, and take their parts off its front. The first problem found ends the work
 * with an exception.
 */
#include "platform/base/expansion/expression.h"

#include <fmt/core.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>

namespace lumora {
namespace {

// Checked before parsing, this also bounds the recursion, since each nested bracket or minus uses
// up at least one character.
constexpr size_t kMaxLength = 500;
// Up to here a double holds every whole number.
constexpr double kLargestExact = 9e15;

// Whole results stay integers, so that they can be counts and indices.
Json Number(double value) {
  // Infinity equals its own floor, so the size test keeps it out of the cast; NaN equals nothing
  // and stays a double. 6 / 2 becomes the integer 3, while 7 / 2 stays 3.5.
  const bool whole = value == std::floor(value) && std::abs(value) < kLargestExact;
  return whole ? Json(static_cast<int64_t>(value)) : Json(value);
}

class Parser {
 public:
  Parser(std::string_view text, const Json& parameters)
      : m_whole(text), m_rest(text), m_parameters(parameters) {}

  Json Evaluate() {
    if (m_whole.size() > kMaxLength) Fail("it is too long");
    Json value = Sum();
    if (Peek() != '\0') Fail(fmt::format("unexpected \"{}\"", m_rest));
    return value;
  }

 private:
  // Works from left to right, so "10 - 4 - 3" goes through 6 to 3. Without an operator the value
  // passes through as it is, be it a string, a list or an object.
  Json Sum() {
    Json value = Product();
    while (const char sign = TakeAny("+-")) {
      const double right = AsNumber(Product());
      value = Number(AsNumber(value) + (sign == '+' ? right : -right));
    }
    return value;
  }

  Json Product() {
    Json value = Selection();
    while (const char sign = TakeAny("*/%")) {
      const double left = AsNumber(value);
      const double right = AsNumber(Selection());
      if (sign != '*' && right == 0) Fail("division by zero");
      // fmod keeps the sign of the left side: -7 % 3 is -1.
      value = Number(sign == '*'   ? left * right
                     : sign == '/' ? left / right
                                   : std::fmod(left, right));
    }
    return value;
  }

  Json Selection() {
    // The minus covers the whole selection after it, so "-a.b" negates the entry b of a.
    if (TakeAny("-")) return Number(-AsNumber(Selection()));
    Json value = Atom();
    while (const char opener = TakeAny(".[")) {
      const Json key = opener == '.' ? Json(TakeWord("_")) : Enclosed("]");
      // A key that is neither string nor integer reads as -1, and a negative index turns into a
      // huge size_t, so both fail the size test.
      const bool exists = key.IsString()
                              ? value.Has(key.AsString())
                              : static_cast<size_t>(key.AsInt(-1)) < value.Items().size();
      if (!exists) Fail(fmt::format("there is no entry {}", key.Dump()));
      // Assignment takes its argument by value, so the entry is copied before the container around
      // it is released.
      value = key.IsString() ? value[key.AsString()] : value[key.AsInt()];
    }
    return value;
  }

  Json Atom() {
    if (TakeAny("(")) return Enclosed(")");
    if (std::isdigit(static_cast<unsigned char>(Peek()))) {
      // The word takes in letters too, so "1e3" arrives whole; PlainNumber declines it and the
      // JSON reader makes it 1000. "12px" fails there, reads as null and is reported as not a
      // number.
      const std::string_view word = TakeWord(".");
      if (const std::optional<double> plain = PlainNumber(word)) return Number(*plain);
      return Number(AsNumber(Json::Parse(word).value_or(Json())));
    }
    const std::string_view name = TakeWord("_");
    const JsonObject& parameters = m_parameters.Members();
    const auto parameter =
        std::find_if(parameters.begin(), parameters.end(),
                     [name](const auto& member) { return member.first == name; });
    if (parameter == parameters.end()) Fail(fmt::format("unknown parameter \"{}\"", name));
    return parameter->second;
  }

  // A number written as JSON writes it, digits with a fraction or without, read as JSON reads it
  // (to the nearest double); none for anything else, which is left to the JSON reader.
  static std::optional<double> PlainNumber(std::string_view word) {
    constexpr size_t kMostDigits = 15;
    const size_t point = word.find('.');
    const std::string_view whole = word.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : word.substr(point + 1);
    const auto digits = [](std::string_view part) {
      return !part.empty() &&
             std::ranges::all_of(part, [](char c) { return c >= '0' && c <= '9'; });
    };
    // JSON allows no leading zero, so "007" is declined here but "0.5" is not.
    if (!digits(whole) || (whole.size() > 1 && whole.front() == '0') || word.size() > kMostDigits)
      return std::nullopt;
    if (point != std::string_view::npos && !digits(fraction)) return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return value;
  }

  Json Enclosed(std::string_view closer) {
    Json value = Sum();
    if (!TakeAny(closer)) Fail(fmt::format("\"{}\" is missing", closer));
    return value;
  }

  char Peek() {
    while (m_rest.starts_with(' ')) m_rest.remove_prefix(1);
    return m_rest.empty() ? '\0' : m_rest.front();
  }

  char TakeAny(std::string_view characters) {
    // At the end Peek gives '\0', which no caller lists, so a loop on TakeAny stops there.
    const char next = Peek();
    if (characters.find(next) == std::string_view::npos) return '\0';
    m_rest.remove_prefix(1);
    return next;
  }

  // Letters, digits and the characters of `also`.
  std::string_view TakeWord(std::string_view also) {
    size_t length = 0;
    while (length < m_rest.size() && (std::isalnum(static_cast<unsigned char>(m_rest[length])) ||
                                      also.find(m_rest[length]) != std::string_view::npos)) {
      ++length;
    }
    const std::string_view word = m_rest.substr(0, length);
    m_rest.remove_prefix(length);
    return word;
  }

  double AsNumber(const Json& value) const {
    if (!value.IsNumber()) Fail(value.Dump() + " is not a number");
    return value.AsDouble();
  }

  [[noreturn]] void Fail(std::string_view problem) const {
    throw std::runtime_error(fmt::format("in \"${{{}}}\": {}", m_whole, problem));
  }

  std::string_view m_whole;
  std::string_view m_rest;
  const Json& m_parameters;
};

}  // namespace

Json Substitute(std::string_view text, const Json& parameters) {
  std::string result;
  for (std::string_view rest = text;;) {
    const size_t open = rest.find("${");
    if (open == std::string_view::npos) return result += rest;
    const size_t close = rest.find('}', open);
    if (close == std::string_view::npos)
      throw std::runtime_error(fmt::format("\"{}\" lacks a \"}}\"", text));
    const Json value = Parser(rest.substr(open + 2, close - open - 2), parameters).Evaluate();
    // Only a placeholder that fills the whole text has its length: for "${n}", 3 - 0 + 1 is 4.
    if (close - open + 1 == text.size()) return value;
    result += rest.substr(0, open);
    if (value.IsString()) {
      result += value.AsString();
    } else if (value.IsInteger()) {
      result += std::to_string(value.AsInt());  // As JSON writes it.
    } else {
      result += value.Dump();
    }
    // Scanning goes on behind the placeholder, so a "${" inside an inserted value is left alone.
    rest.remove_prefix(close + 1);
  }
}

}  // namespace lumora
