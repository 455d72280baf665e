#include "app/net/facebook/fb_gift.h"

namespace lumora {

void FBGift::UpdateFBGift(const Json& entry) {
  if (entry.Has("from")) {
    name = entry["from"]["name"].AsString();
    uid = entry["from"]["id"].AsString();
  }
  message = entry["message"].AsString();
  data = entry["data"].AsString();
  created_time = entry["created_time"].AsString();
  id = entry["id"].AsString();
}

}  // namespace lumora
