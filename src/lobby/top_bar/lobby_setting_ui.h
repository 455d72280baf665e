/*
 * A module of the top bar that is also a panel, so the menu can be closed by a tap or by the spin
 * state. Opening and closing are public and can be called repeatedly.
 */
#pragma once

#include "framework/sound/sfx_audio_clip_info.h"
#include "slot/app/controls/slot_top_ui.h"
#include "slot/app/screen/lobby_ui_module.h"

namespace lumora {

class PopupAnimator;

// The top bar's drop-down menu.
class LobbySettingUI final : public LobbyUIModule, public ITopBarPanel {
 public:
  void Bind(Binder& b) override;
  void Init() override;
  // Closes the menu when the spin state leaves idle; a closed menu ignores it.
  void SpinStateFromIdle() override { CloseWindow(); }

  void OpenWindow();
  void CloseWindow();

 private:
  void OnCreate() override;
  void AddEntry(Button& entry, Callback<> open);
  void OpenPaytable();

  Ref<Button> _closeArea;  // Covers the screen behind the open menu.
  Ref<PopupAnimator> _settingPopup;
  Ref<Button> _openButton;
  Ref<Button> _closeButton;
  Ref<Button> _paytable;
  Ref<Button> _needHelp;
  Ref<Button> _settings;
  Ref<Button> _accounts;
  SFXAudioClipInfo _sfxSettingClick;
  // Whether the menu is open; changed by OpenWindow and CloseWindow alone.
  bool _isOn = false;
};

}  // namespace lumora
