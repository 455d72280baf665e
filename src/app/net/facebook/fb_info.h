#pragma once

#include <string>
#include <vector>

#include "platform/base/json.h"

namespace lumora {

struct FBPermission {
  std::string name;
  std::string status;

  bool granted() const { return status == "granted"; }
};

// A Facebook profile: the player's own or a friend's.
struct FBInfo {
  // False when `values` is not a profile with a picture.
  bool UpdateProfile(const Json& values);
  // An entry without a picture changes nothing.
  void UpdateFriend(const Json& entry);
  void UpdatePermission(const Json& values);
  // With the token masked.
  std::string ToString() const;

  std::string uid;
  std::string name;
  std::string pic_url;
  std::string email;
  std::string token;
  std::vector<FBPermission> permissions;
};

}  // namespace lumora
