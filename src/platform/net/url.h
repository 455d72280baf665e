#pragma once

#include <optional>
#include <string>

namespace lumora {

struct Url {
  std::string scheme;  // In lower case.
  std::string host;
  std::string path;  // Unescaped; begins with "/".
  std::string query;

  // None unless `text` is a well-formed URL with a scheme and a host.
  static std::optional<Url> Parse(const std::string& text);

  bool IsLoopback() const;
  // What follows the last "/" of the path. It comes from outside: check it before using it on disk.
  std::string FileName() const { return path.substr(path.rfind('/') + 1); }
};

}  // namespace lumora
