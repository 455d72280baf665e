/*
 * Cuts UTF-8 text into characters and decodes them.
 */
#include "framework/text/utf8.h"

#include <bit>

namespace lumora {
namespace {

bool IsContinuation(unsigned char byte) { return std::countl_one(byte) == 1; }

}  // namespace

std::vector<std::string_view> SplitCharacters(std::string_view text) {
  std::vector<std::string_view> characters;
  while (!text.empty()) {
    // Starts at 1, so even a stray continuation byte moves the loop on.
    size_t length = 1;
    while (length < text.size() && IsContinuation(text[length])) ++length;
    characters.push_back(text.substr(0, length));
    text.remove_prefix(length);
  }
  return characters;
}

char32_t CodePointOf(std::string_view character) {
  if (character.empty()) return 0;
  const unsigned char lead = character.front();
  // The count of leading ones is the sequence length, and the shift masks them off. E2 82 AC gives
  // 2, then 0x82, then 0x20AC.
  char32_t codePoint = lead & (0xff >> std::countl_one(lead));
  for (const unsigned char byte : character.substr(1)) codePoint = codePoint << 6 | (byte & 0x3f);
  return codePoint;
}

size_t Utf16Length(std::string_view text) {
  size_t units = 0;
  for (const std::string_view character : SplitCharacters(text)) {
    units += CodePointOf(character) > 0xFFFF ? 2 : 1;
  }
  return units;
}

}  // namespace lumora
