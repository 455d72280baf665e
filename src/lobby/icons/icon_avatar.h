#pragma once

#include <optional>

#include "lobby/icons/icon_base.h"

namespace lumora {

// A player's avatar. For the id 0 it is the default one, until the player's own picture arrives.
class IconAvatar : public IconBase {
 public:
  // Draws only when one of the two has changed.
  void UpdateIcon(int avatarid, std::optional<std::string> webPath = std::nullopt);
  void UpdateIcon() override;

 private:
  void ShowAvatar(int id);

  int _avatarID = -1;
  std::optional<std::string> _webPath;
};

}  // namespace lumora
