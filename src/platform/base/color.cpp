/*
 * Reads a color from one of a few names or from "#" and hex digits, with one or two digits per
 * channel. Names match only in lower case, and text that fits neither form gives none.
 */
#include "platform/base/color.h"

#include <charconv>
#include <utility>

namespace lumora {

std::optional<Color> Color::Parse(std::string_view text) {
  static constexpr std::pair<std::string_view, Color> kNamed[] = {
      {"white", kWhite},   {"gray", kGray},       {"black", kBlack},
      {"clear", kClear},   {"red", {1, 0, 0}},    {"green", {0, 1, 0}},
      {"blue", {0, 0, 1}}, {"yellow", {1, 1, 0}}, {"orange", {1, 0.5f, 0}}};
  for (const auto& [name, color] : kNamed) {
    if (name == text) return color;
  }
  if (!text.starts_with('#')) return std::nullopt;
  text.remove_prefix(1);

  // "#f80" has one digit per channel and "#ff8000" two. Five or seven digits fail on the remainder
  // below.
  const size_t digits = text.size() > 4 ? 2 : 1;
  const size_t count = text.size() / digits;
  if (count < 3 || count > 4 || text.size() % digits != 0) return std::nullopt;
  // Alpha stays 1 when only three channels are written.
  float channels[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < count; ++i) {
    const char* first = text.data() + i * digits;
    unsigned value = 0;
    // Parsing stops at the first character that is not a hex digit, so falling short of the end
    // means a bad one.
    if (std::from_chars(first, first + digits, value, 16).ptr != first + digits)
      return std::nullopt;
    channels[i] = static_cast<float>(value) / (digits == 2 ? 255.0f : 15.0f);
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace lumora
