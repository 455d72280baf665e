#pragma once

#include <array>

#include "platform/scene/node.h"

namespace lumora {

class Button;
class SettingPopup;
class Toggle;
class User;

// The page of the player's switches. They apply at once, and go to the server when it closes.
class SettingPopupEnvironment final : public Component {
 public:
  void Bind(Binder& b) override;
  void Open();
  void Close();
  void LoadSetting();
  static void SaveSettings();

  Ref<SettingPopup> parent;

 private:
  struct Switch {
    Ref<Toggle> toggle;
    bool User::* setting;
  };

  void OnCreate() override;
  std::array<Switch, 5> Switches() const;

  Ref<Button> _closeButton;
  Ref<Toggle> _soundfx;
  Ref<Toggle> _music;
  Ref<Toggle> _pushnoti;
  Ref<Toggle> _broadcastNoti;
  Ref<Toggle> _stampNoti;
  Ref<Node> _pushnotiObject;
};

}  // namespace lumora
