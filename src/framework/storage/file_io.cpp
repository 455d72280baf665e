/*
 * Keeps short texts as files beside the persistent data folder. Writing and reading build the path
 * with the same function, so a text is found again under its name.
 */
#include "framework/storage/file_io.h"

#include <stdexcept>

#include "platform/base/files.h"
#include "platform/device/host.h"
#include "platform/scene/service.h"

namespace lumora::FileIO {
namespace {

std::string PathForDocumentsFile(const std::string& fileName) {
  if (!files::IsPlainName(fileName)) throw std::invalid_argument("Not a file name: " + fileName);
  const std::string folder = Service<Host>().PersistentDataFolder();
  // Cuts the last part of the folder's path: "/a/b" and "x" give "/a/x".
  return folder.substr(0, folder.rfind('/')) + "/" + fileName;
}

}  // namespace

void WriteStringToFile(const std::string& str, const std::string& fileName) {
  files::Write(PathForDocumentsFile(fileName), str + "\n");
}

std::optional<std::string> ReadStringFromFile(const std::string& fileName) {
  const std::string path = PathForDocumentsFile(fileName);
  // A file that is absent is an ordinary answer, while one that exists but cannot be read throws.
  if (!files::IsFile(path)) return std::nullopt;
  const std::optional<std::string> contents = files::Read(path);
  if (!contents) throw std::runtime_error("Cannot read " + path);
  // Drops the newline that writing added. A text that itself held line breaks comes back only up
  // to the first.
  return contents->substr(0, contents->find_first_of("\r\n"));
}

}  // namespace lumora::FileIO
