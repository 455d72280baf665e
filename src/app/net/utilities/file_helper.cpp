/*
 * Builds save paths, writes text files, and clears, copies and measures folders on top of the
 * `files` functions. `Initialize` changes the base folder that later calls of `DetermineSavePath`
 * use, so it has to run before loading from a different place.
 */
#include "app/net/utilities/file_helper.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/device/host.h"
#include "platform/scene/service.h"

namespace lumora::FileHelper {
namespace {

constexpr double kUnitStep = 1024;
constexpr std::string_view kUnits[] = {"", "KB", "MB", "GB", "TB", "PB"};

struct SaveFolder {
  std::string _baseFolderName = "/Saves/";
};

// The search stops before the last unit, so "PB" stays "PB". A label that is not in the table also
// ends there.
std::string_view NextUnit(std::string_view unit) {
  const auto* last = std::end(kUnits) - 1;
  return *std::min(std::find(std::begin(kUnits), last, unit) + 1, last);
}

// Turns a missing result into an exception that names the path, so that callers can use the value
// directly.
template <class T>
T Existing(std::optional<T> found, const std::string& path) {
  if (!found) throw std::runtime_error("Cannot read " + path);
  return std::move(*found);
}

}  // namespace

void Initialize(std::string baseFolderName) {
  Service<SaveFolder>()._baseFolderName = std::move(baseFolderName);
}

std::string DetermineSavePath(std::string_view folderName) {
  // With the default base folder, "A" gives the data folder followed by "/Saves/A/". The closing
  // slash lets `Load` append the file name directly.
  return fmt::format("{}{}{}/", Service<Host>().DataFolder(), Service<SaveFolder>()._baseFolderName,
                     folderName);
}

std::string DetermineSaveFileName(std::string_view fileName) {
  return std::string(fileName) + ".binary";
}

void Save(std::string_view content, const std::string& folderPath, const std::string& fileName) {
  // Checked before anything is written, so a name that is really a path cannot lead out of
  // `folderPath`.
  if (!files::IsPlainName(fileName)) throw std::runtime_error("Not a file name: " + fileName);
  files::Write(folderPath + "/" + fileName, std::string(content) + "\n");
}

void ClearFolder(const std::string& path) {
  for (const std::string& name : files::ListFiles(path)) files::Remove(path + "/" + name);
  for (const std::string& name : files::ListFolders(path)) files::Remove(path + "/" + name);
}

// Works depth first and without rollback: when a file fails, those copied before it stay in the
// target.
void DirectoryCopy(const std::string& source, const std::string& target) {
  if (!files::IsFolder(source)) throw std::runtime_error("Not a folder: " + source);
  files::MakeFolder(target);
  for (const std::string& name : files::ListFiles(source)) {
    const std::string from = source + "/" + name;
    const std::string to = target + "/" + name;
    if (files::IsFile(to)) throw std::runtime_error(to + " exists already");
    // Reads the whole file into memory before writing it.
    files::Write(to, Existing(files::Read(from), from));
  }
  for (const std::string& name : files::ListFolders(source)) {
    DirectoryCopy(source + "/" + name, target + "/" + name);
  }
}

int64_t GetFileSize(const std::string& path) {
  return static_cast<int64_t>(Existing(files::Size(path), path));
}

int64_t GetDirectorySize(const std::string& path) {
  int64_t total = 0;
  for (const std::string& name : files::ListFiles(path)) total += GetFileSize(path + "/" + name);
  return total;
}

std::string ReturnSize(double size, std::string_view label) {
  // The comparison is strict: 1536 gives "1.50KB", but exactly 1024 stays "1024.00Bytes". An
  // infinite size never shrinks, so without the `isfinite` test the loop would not end.
  for (; std::isfinite(size) && size > kUnitStep; size /= kUnitStep) label = NextUnit(label);
  return fmt::format("{:.2f}{}", size, label.empty() ? "Bytes" : label);
}

}  // namespace lumora::FileHelper
