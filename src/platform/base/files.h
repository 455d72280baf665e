#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Files and folders. Contents are bytes held in strings. What changes the disk throws a
// std::runtime_error that names the path; what only looks answers "nothing there" instead.
namespace lumora::files {

std::optional<std::string> Read(const std::string& path);

// Replaces the file in one step, so that a kill leaves the old contents or the new and never a
// mixture. The file, and any folder made for it, is open to its owner only.
void Write(const std::string& path, std::string_view contents);

// Makes the folder and its missing parents, open to their owner only.
void MakeFolder(const std::string& path);
// Removes a file, or a folder with all it holds. A missing one is no error.
void Remove(const std::string& path);

bool IsFile(const std::string& path);
bool IsFolder(const std::string& path);
std::optional<uint64_t> Size(const std::string& path);

// Unix seconds.
std::optional<int64_t> ModifiedAt(const std::string& path);
void SetModifiedAt(const std::string& path, int64_t unixSeconds);

// The names directly in a folder, sorted.
std::vector<std::string> ListFiles(const std::string& folder);
std::vector<std::string> ListFolders(const std::string& folder);
// The paths, relative to `folder` and sorted, of the files at any depth below it.
std::vector<std::string> ListFilesBelow(const std::string& folder);

// Whether `name` is one entry of a folder: not empty, "." or "..", and without separators or
// control characters. Check every name that comes from outside before it goes into a path.
bool IsPlainName(std::string_view name);
// Whether `path` is plain names joined by "/", and so stays below the folder it is appended to.
bool IsPlainPath(std::string_view path);

// The folder of the running program; its content lies beside it.
std::string ProgramFolder();

// A new, empty folder that is removed with this object.
class TemporaryFolder {
 public:
  TemporaryFolder();
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::string& Path() const { return m_path; }

 private:
  std::string m_path;
};

}  // namespace lumora::files
