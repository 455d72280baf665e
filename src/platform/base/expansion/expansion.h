#pragma once

#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/base/json.h"

namespace lumora {

using SourceReader = std::function<Json(const std::string& name)>;

// What expanding made of each file for the parameters it was given, so that the files that many
// extend are worked out once. It holds only for the sources it was made from.
struct ExpansionMemo {
  struct Made {
    Json given;
    Json expanded;
    // The file and all those it extends, however deep.
    std::vector<std::string> files;
    bool marked = false;
  };
  std::unordered_multimap<std::string, Made> made;
  // Whether a file holds a "replace" mark anywhere.
  std::map<std::string, bool> marked;
};

// The file `name` as plain JSON: with `extends`, `params`, `repeat` and `if` worked out. Throws a
// std::runtime_error that names the file. `memo`, when given, is used and added to.
Json Expand(const std::string& name, const SourceReader& read, ExpansionMemo* memo = nullptr);

}  // namespace lumora
