#pragma once

#include <vector>

#include "app/core/popups/popup_arguments.h"
#include "app/framework/popups/custom_popup.h"
#include "framework/sound/sfx_audio_clip_info.h"

namespace lumora {

class NumberCount;

// The hub of the games that are played with gems. It gives way to a game and comes back after it.
class GemExchangePopup final : public CustomPopup, public TakesArguments<HubArguments> {
 public:
  void Bind(Binder& b) override;
  void SetArguments(const HubArguments& arguments) override { IsBack = arguments.isBack; }

  void OnButtonClose() override;
  void PlayBackButtonSound();

  bool IsBack = false;  // It leaves for a game, or returns from one.

 protected:
  void OnCreate() override;
  Routine Ready() override;
  void OpenAction() override;
  void PlayOpenAnim() override;
  void CloseAction() override;

 private:
  void UpdateGem(int gems);
  void TellAnimator();

  std::vector<Ref<Node>> _items;
  Ref<NumberCount> _gemText;
  Ref<Button> _luckyballButton;
  SFXAudioClipInfo _sfxPopupOpen;
  SFXAudioClipInfo _sfxMouseOver;
  SFXAudioClipInfo _sfxClickBackButton;
  SoundClip _bgm;

  bool m_playsMusic = false;
};

}  // namespace lumora
