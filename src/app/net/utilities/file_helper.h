#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "framework/storage/serializer.h"
#include "platform/base/files.h"

// Files and folder trees. What fails throws a std::runtime_error.
namespace lumora::FileHelper {

// The folder below the data folder in which `Load` looks, with a "/" at both ends.
void Initialize(std::string baseFolderName);
std::string DetermineSavePath(std::string_view folderName);
std::string DetermineSaveFileName(std::string_view fileName);

// Writes `content` and a line break. `fileName` must be a name and not a path.
void Save(std::string_view content, const std::string& folderPath, const std::string& fileName);

// Reads what the `Serializer` wrote. None when there is no such file.
template <Serializer::Serializable T>
std::optional<T> Load(std::string_view fileName, std::string_view folderName) {
  const auto bytes = files::Read(DetermineSavePath(folderName) + DetermineSaveFileName(fileName));
  if (!bytes) return std::nullopt;
  return Serializer::Deserialize<T>(Serializer::Bytes(bytes->begin(), bytes->end()));
}

// Leaves the folder itself.
void ClearFolder(const std::string& path);
// Overwrites nothing: a file that is there already is a failure.
void DirectoryCopy(const std::string& source, const std::string& target);
int64_t GetFileSize(const std::string& path);
// Of the files directly in it.
int64_t GetDirectorySize(const std::string& path);
// "1.50KB". `label` is the unit that `size` is in; empty for bytes.
std::string ReturnSize(double size, std::string_view label = {});

}  // namespace lumora::FileHelper
