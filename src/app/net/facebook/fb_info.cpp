#include "app/net/facebook/fb_info.h"

#include <fmt/format.h>

#include "framework/json/json_wrapper.h"
#include "platform/scene/service.h"
#include "platform/services/facebook.h"

namespace lumora {
namespace {

bool HasPicture(const Json& entry) { return entry["picture"]["data"].IsObject(); }

}  // namespace

bool FBInfo::UpdateProfile(const Json& values) {
  if (!HasPicture(values)) return false;
  UpdateFriend(values);
  email = values["email"].AsString();
  token = Service<Facebook>().CurrentToken().value_or(FacebookToken{}).text;
  return true;
}

void FBInfo::UpdateFriend(const Json& entry) {
  if (!HasPicture(entry)) return;
  pic_url = entry["picture"]["data"]["url"].AsString();
  uid = entry["id"].AsString();
  name = entry["name"].AsString();
}

void FBInfo::UpdatePermission(const Json& values) {
  if (!values["data"].IsArray()) return;
  permissions.clear();
  for (const Json& entry : values["data"].Items()) {
    permissions.push_back(
        {JsonWrapper::GetString(entry, "permission"), JsonWrapper::GetString(entry, "status")});
  }
}

std::string FBInfo::ToString() const {
  return fmt::format("id: {}, name: {} token: {}", uid, name, token.empty() ? "" : "****");
}

}  // namespace lumora
