/*
 * Loads a content file and wraps its values so that each knows where it came from. Going down into
 * a member or an item copies the value and extends its place, such as "#/spins/0/board", and Fail
 * puts that place before the problem. The readers check the type first and throw on a mismatch.
 * Lists and objects let an absent value pass as empty, while numbers and texts do not unless the
 * caller gives a fallback.
 */
#include "sandbox/slots/reading/source.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "platform/base/expansion/expansion.h"
#include "platform/base/files.h"

namespace lumora::sandbox {
namespace {

// They mean nothing here, and expanding them would take the client's whole kit.
void DropTemplates(Json& value) {
  if (value.IsArray()) {
    for (Json& item : value.EditItems()) DropTemplates(item);
  } else if (value.IsObject()) {
    // Erased before going deeper, so nothing inside the dropped parts is visited.
    value.Erase("symbol");
    value.Erase("effectObject");
    for (auto& member : value.EditMembers()) DropTemplates(member.second);
  }
}

Json ReadFile(const std::string& name, const std::vector<std::string>& folders) {
  for (const std::string& folder : folders) {
    const std::string path = fmt::format("{}/{}.json", folder, name);
    const std::optional<std::string> text = files::Read(path);
    // The first folder that has the file decides. A file that is found but does not parse throws,
    // and the later folders are not tried.
    if (!text) continue;
    std::string problem;
    std::optional<Json> json = Json::Parse(*text, Json::Comments::Allow, &problem);
    if (!json) throw std::runtime_error(fmt::format("{}: {}", path, problem));
    DropTemplates(*json);
    return *json;
  }
  throw std::runtime_error(fmt::format("there is no {}/{}.json", folders.front(), name));
}

}  // namespace

Source Source::Load(const std::string& name, const std::vector<std::string>& folders) {
  // Expand may ask for further files, and these are looked for in the same folders. There must be
  // at least one folder, because front() is used for the place.
  return {Expand(name, [&folders](const std::string& file) { return ReadFile(file, folders); }),
          fmt::format("{}/{}.json#", folders.front(), name)};
}

Source Source::operator[](std::string_view key) const {
  return {Object()[key], fmt::format("{}/{}", m_place, key)};
}

std::vector<Source> Source::Items() const {
  if (*this && !m_json.IsArray()) Fail("must be a list");
  std::vector<Source> items;
  for (const Json& item : m_json.Items()) {
    items.push_back({item, fmt::format("{}/{}", m_place, items.size())});
  }
  return items;
}

std::vector<std::pair<std::string, Source>> Source::Members() const {
  std::vector<std::pair<std::string, Source>> members;
  // Goes through operator[] so that each member carries its own place.
  for (const auto& [key, value] : Object().Members()) members.emplace_back(key, (*this)[key]);
  return members;
}

void Source::AllowOnly(std::initializer_list<std::string_view> keys) const {
  for (const auto& [key, value] : Object().Members()) {
    // Fails at the key itself, so a misspelt key is reported rather than ignored.
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) (*this)[key].Fail("unknown key");
  }
}

int Source::Int() const {
  // An absent value is no integer and fails here too. The range is checked before the cast, which
  // would otherwise change a large number.
  if (!m_json.IsInteger() || !std::in_range<int>(m_json.AsInt())) Fail("must be an integer");
  return static_cast<int>(m_json.AsInt());
}

int Source::AtLeast(int least) const {
  if (Int() < least) Fail(fmt::format("must be at least {}", least));
  return Int();
}

bool Source::Flag() const {
  if (*this && !m_json.IsBool()) Fail("must be true or false");
  return m_json.AsBool();
}

const std::string& Source::Text() const {
  if (!m_json.IsString()) Fail("must be a text");
  return m_json.AsString();
}

const Json& Source::Object() const {
  if (*this && !m_json.IsObject()) Fail("must be an object");
  return m_json;
}

int64_t Source::ToNumber(std::string_view word) const {
  int64_t number = 0;
  const char* end = word.data() + word.size();
  const auto [stop, error] = std::from_chars(word.data(), end, number);
  // The whole word must be used up: "12a" stops at the "a" and fails, and so does an empty word.
  if (error != std::errc() || stop != end) Fail(fmt::format("\"{}\" is not understood", word));
  return number;
}

void Source::Fail(std::string_view problem) const {
  throw std::runtime_error(fmt::format("{}: {}", m_place, problem));
}

std::vector<std::string> Words(std::string_view text, std::string_view separators) {
  std::vector<std::string> words;
  // For " 3,,5" the pieces are "3" and "5", as a row of separators is skipped in one go. At the
  // last piece `end` is npos: substr then stops at the end of the text, and the next search finds
  // nothing, which ends the loop.
  for (size_t start = text.find_first_not_of(separators); start != text.npos;) {
    const size_t end = text.find_first_of(separators, start);
    words.emplace_back(text.substr(start, end - start));
    start = text.find_first_not_of(separators, end);
  }
  return words;
}

}  // namespace lumora::sandbox
