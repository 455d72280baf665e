#pragma once

#include "framework/sound/sfx_audio_clip_info.h"
#include "platform/events/event.h"
#include "slot/app/screen/lobby_ui_module.h"

namespace lumora {

class Button;
class IconVIPCard;
class Image;
class Toggle;

enum class SlotListCategory { POPULAR, CLASSIC, FAVORITE };

// The tab beside the grid that names the list on show, and the window that slides out to change it.
class SlotCategorySelector final : public LobbyUIModule {
 public:
  void Bind(Binder& b) override;

  void SetCategory(SlotListCategory category);
  void OpenWindow();
  void CloseWindow();
  void OnSelectCategory(SlotListCategory category);
  void OnVIP() { CloseWindow(); }

  // Of the tab.
  float GetWidth() const;
  void Align(float x);

  Event<> OnUpdate;  // The player has chosen another category.
  SlotListCategory CurrentCategory = SlotListCategory::POPULAR;

 private:
  void OnCreate() override;
  Ref<Toggle> OpenToggle(SlotListCategory category) const;
  Ref<Toggle> WindowToggle(SlotListCategory category) const;
  void ShowWindow(bool shown);

  Ref<Button> _openButton;
  Ref<Toggle> _openPopular;
  Ref<Toggle> _openClassic;
  Ref<Toggle> _openFavofrite;
  Ref<Node> _window;
  float _windowClosePos = -240;
  float _windowOpenPos = 20;
  Ref<Toggle> _windowPopular;
  Ref<Toggle> _windowClassic;
  Ref<Toggle> _windowFavofrite;
  Ref<Image> _dimmed;
  Ref<Button> _dimmedButton;
  Ref<IconVIPCard> _vipIcon;
  Ref<Button> _vipButton;
  SFXAudioClipInfo _sfxSelectorClick;
  SFXAudioClipInfo _sfxSelectorSubClick;
  bool _isOpen = false;
};

}  // namespace lumora
