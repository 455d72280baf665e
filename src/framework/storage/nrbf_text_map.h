#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

// A generic map from text to text as the root object of a stream in the MS-NRBF format.
namespace lumora {

using TextMap = std::map<std::string, std::string>;

std::string WriteNrbfTextMap(const TextMap& map);
// None for anything else. What follows the stream's end is ignored, and no class that the stream
// names is ever made.
std::optional<TextMap> ReadNrbfTextMap(std::string_view bytes);

}  // namespace lumora
