#pragma once

#include <optional>
#include <string>

#include "platform/events/event.h"
#include "platform/scene/component.h"

namespace lumora {

class IconAvatar;
class Toggle;

// One avatar to choose from.
class ProfileModifyItem final : public Component {
 public:
  void UpdateItem(int avatarID, std::optional<std::string> webPath = std::nullopt);
  void Select();
  Ref<IconAvatar> Icon() const { return _icon; }

  int AvatarID = 0;
  Event<ProfileModifyItem&> OnSelect;

 private:
  void OnCreate() override;

  Ref<Toggle> _toggle;
  Ref<IconAvatar> _icon;
};

}  // namespace lumora
