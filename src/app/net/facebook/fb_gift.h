#pragma once

#include <string>

#include "platform/base/json.h"

namespace lumora {

// An app request that a friend has sent.
struct FBGift {
  void UpdateFBGift(const Json& entry);

  std::string data;
  std::string uid;  // Of the sender, as is the name.
  std::string id;
  std::string created_time;
  std::string message;
  std::string name;
  std::string fromId;
  std::string pic_url;
};

}  // namespace lumora
