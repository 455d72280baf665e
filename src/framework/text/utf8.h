#pragma once

#include <string_view>
#include <vector>

namespace lumora {

// The characters of a UTF-8 text, each with all of its bytes. They point into `text`.
std::vector<std::string_view> SplitCharacters(std::string_view text);
// Of one such character.
char32_t CodePointOf(std::string_view character);
// In UTF-16 units, in which a character beyond U+FFFF counts twice.
size_t Utf16Length(std::string_view text);

}  // namespace lumora
