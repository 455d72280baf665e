#pragma once

#include "platform/scene/component.h"

namespace lumora {

class Text;
class Toggle;

// Shows that a player is online, or how long ago they last were.
class FriendsActiveIndicator final : public Component {
 public:
  void Bind(Binder& b) override;
  void Show(bool isActive, int loginSeconds);

 private:
  Ref<Toggle> _toggle;
  Ref<Text> _text;
};

}  // namespace lumora
