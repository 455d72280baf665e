#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/base/json.h"

namespace lumora::sandbox {

// A made-up player, for the real one to befriend and to watch winning.
struct Regular {
  std::string UserId() const { return std::to_string(id); }
  // As the lists of the friends screens and the broadcasts name a player.
  Json Describe() const;

  int id;
  const char* name;
  int avatarID;
  int level;
  int friends;
  int gifts;
  int loginSeconds;  // 0: online.
};

std::span<const Regular> Regulars();
// Refuses the request when there is none.
const Regular& RegularOf(std::string_view userId);

}  // namespace lumora::sandbox
