#pragma once

#include <optional>
#include <string>

// One-line text files in the save folder, which is the parent of the persistent data folder.
// Both throw for a `fileName` that is a path, and when the disk fails.
namespace lumora::FileIO {

void WriteStringToFile(const std::string& str, const std::string& fileName);
// The first line; none when there is no such file.
std::optional<std::string> ReadStringFromFile(const std::string& fileName);

}  // namespace lumora::FileIO
