/*
 * Reads, writes, lists and inspects files through POSIX calls and std::filesystem. Status answers
 * the questions about a path and List gathers the listings; both turn a failure into an empty or
 * shorter answer. The changing operations report through Fail, which carries the error number in
 * the exception. Write relies on MakeFolder for the folder and on a rename for the final step.
 */
#include "platform/base/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace lumora::files {
namespace {

namespace fs = std::filesystem;

// The default is read at the call, so a caller that does other work after the failure must save
// errno first and pass it.
[[noreturn]] void Fail(const std::string& what, int error = errno) {
  throw std::system_error(error, std::generic_category(), what);
}

// Owns a file descriptor and closes it once, hence no copies; a negative number, from a failed
// open, is left alone.
class Descriptor {
 public:
  explicit Descriptor(int number) : m_number(number) {}
  ~Descriptor() {
    if (m_number >= 0) close(m_number);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  operator int() const { return m_number; }

 private:
  int m_number;
};

std::optional<struct stat> Status(const std::string& path) {
  // stat follows symbolic links, so a link counts as what it points to and a dangling one as
  // missing.
  struct stat status{};
  if (stat(path.c_str(), &status) != 0) return std::nullopt;
  return status;
}

bool WriteAll(int file, std::string_view contents) {
  while (!contents.empty()) {
    // write may take only part: if 4 of 10 bytes go, the next round offers the other 6. An
    // interrupted call is repeated.
    const ssize_t written = write(file, contents.data(), contents.size());
    if (written < 0 && errno != EINTR) return false;
    if (written > 0) contents.remove_prefix(written);
  }
  return true;
}

template <class Iterator>
std::vector<std::string> List(const std::string& folder, fs::file_type type) {
  std::vector<std::string> names;
  std::error_code error;
  for (Iterator entry(folder, error); !error && entry != Iterator(); entry.increment(error)) {
    // Its own error code, so that an entry that vanishes during the listing is skipped without
    // ending the loop.
    std::error_code vanished;
    if (entry->status(vanished).type() == type)
      names.push_back(entry->path().lexically_relative(folder).string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

std::optional<std::string> Read(const std::string& path) {
  const Descriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file < 0) return std::nullopt;
  std::string contents;
  char buffer[1 << 16];
  // -1 counts as true, so errors enter the loop too; 0 is the end of the file.
  while (const ssize_t count = read(file, buffer, sizeof buffer)) {
    if (count < 0 && errno != EINTR) return std::nullopt;
    if (count > 0) contents.append(buffer, count);
  }
  return contents;
}

void Write(const std::string& path, std::string_view contents) {
  MakeFolder(fs::path(path).parent_path());
  // The draft lies beside the target because rename replaces in one step only within a file
  // system. mkostemp writes the final name into the string.
  std::string draft = path + ".XXXXXX";
  const Descriptor file(mkostemp(draft.data(), O_CLOEXEC));  // Made for its owner only.
  if (file < 0) Fail("cannot write " + path);
  if (!WriteAll(file, contents) || rename(draft.c_str(), path.c_str()) != 0) {
    // Saved because unlink may overwrite errno.
    const int error = errno;
    unlink(draft.c_str());
    Fail("cannot write " + path, error);
  }
}

void MakeFolder(const std::string& path) {
  if (path.empty() || IsFolder(path)) return;
  MakeFolder(fs::path(path).parent_path());
  if (mkdir(path.c_str(), S_IRWXU) == 0) return;
  const int error = errno;
  // mkdir also fails if another process was quicker or the path ends in a slash, as "a/b/" does
  // once its parent "a/b" is made; a folder that exists is enough.
  if (!IsFolder(path)) Fail("cannot make the folder " + path, error);
}

void Remove(const std::string& path) {
  std::error_code error;
  fs::remove_all(path, error);
  if (error) Fail("cannot remove " + path, error.value());
}

bool IsFile(const std::string& path) {
  const auto status = Status(path);
  return status && S_ISREG(status->st_mode);
}

bool IsFolder(const std::string& path) {
  const auto status = Status(path);
  return status && S_ISDIR(status->st_mode);
}

std::optional<uint64_t> Size(const std::string& path) {
  const auto status = Status(path);
  if (!status) return std::nullopt;
  return status->st_size;
}

std::optional<int64_t> ModifiedAt(const std::string& path) {
  const auto status = Status(path);
  if (!status) return std::nullopt;
  return status->st_mtime;
}

void SetModifiedAt(const std::string& path, int64_t unixSeconds) {
  // Sets the access time along with the modification time.
  const timespec times[] = {{.tv_sec = unixSeconds}, {.tv_sec = unixSeconds}};
  if (utimensat(AT_FDCWD, path.c_str(), times, 0) != 0) Fail("cannot date " + path);
}

std::vector<std::string> ListFiles(const std::string& folder) {
  return List<fs::directory_iterator>(folder, fs::file_type::regular);
}

std::vector<std::string> ListFolders(const std::string& folder) {
  return List<fs::directory_iterator>(folder, fs::file_type::directory);
}

std::vector<std::string> ListFilesBelow(const std::string& folder) {
  return List<fs::recursive_directory_iterator>(folder, fs::file_type::regular);
}

bool IsPlainName(std::string_view name) {
  // Taken as unsigned so that UTF-8 bytes above 127 do not turn negative and fall below the space.
  const auto isUnsafe = [](unsigned char c) { return c == '/' || c == '\\' || c < ' '; };
  return !name.empty() && name != "." && name != ".." &&
         std::none_of(name.begin(), name.end(), isUnsafe);
}

bool IsPlainPath(std::string_view path) {
  // Empty parts are refused, which rules out "/a", "a//b" and "a/".
  for (size_t slash = path.find('/'); slash != path.npos; slash = path.find('/')) {
    if (!IsPlainName(path.substr(0, slash))) return false;
    path.remove_prefix(slash + 1);
  }
  return IsPlainName(path);
}

std::string ProgramFolder() { return fs::read_symlink("/proc/self/exe").parent_path(); }

TemporaryFolder::TemporaryFolder() : m_path(fs::temp_directory_path() / "lumora-XXXXXX") {
  if (!mkdtemp(m_path.data())) Fail("cannot make the folder " + m_path);
}

TemporaryFolder::~TemporaryFolder() {
  // An exception leaving a destructor would end the program, so a failure is dropped.
  std::error_code ignored;
  fs::remove_all(m_path, ignored);
}

}  // namespace lumora::files
