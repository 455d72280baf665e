/*
 * Shows the bundled avatar at once, then loads the web picture over it for id 0. This order
 * matters, since `SetSprite` cancels a running download.
 */
#include "lobby/icons/icon_avatar.h"

#include <fmt/format.h>

#include "app/core/constants.h"
#include "platform/templates/binder.h"

namespace lumora {

LUMORA_COMPONENT(IconAvatar);

void IconAvatar::UpdateIcon(int avatarid, std::optional<std::string> webPath) {
  if (avatarid == _avatarID && webPath == _webPath) return;
  _avatarID = avatarid;
  _webPath = std::move(webPath);
  UpdateIcon();
}

void IconAvatar::UpdateIcon() {
  ShowAvatar(_avatarID);
  if (_avatarID != 0 || !_webPath || _webPath->empty()) return;
  LoadFromWeb(*_webPath, true, {this, [this] {
                                  if (!GetSprite()) ShowAvatar(0);
                                }});
}

void IconAvatar::ShowAvatar(int id) {
  // Pads to three digits: id 7 gives "avatar_007".
  LoadFromBundle(Constants::AssetBundle::ICONS, "icon_avatar", fmt::format("avatar_{:03}", id));
}

}  // namespace lumora
