#pragma once

#include "framework/sound/sfx_audio_clip_info.h"
#include "slot/kit/popups/game_popup.h"
#include "slot/kit/popups/result_popup.h"

namespace lumora {

class AnimatedNumberCount;
class CanvasGroup;
class Image;
class Skeleton;

// The start of free spins: 5 spins and the extra ones that full gauges earned, counted together
// while the gauge empties, then the start button fades in. It cannot be closed before that.
class Slot81_FreespinsPopup final : public GamePopup {
 public:
  static constexpr int kBaseSpins = 5;

  void Bind(Binder& b) override;

  // 5 spins and an empty gauge.
  void Init(float autoCloseDelay, CloseCallback onCloseCallback = {}) override {
    Init(kBaseSpins, 0, autoCloseDelay, std::move(onCloseCallback));
  }
  // `iCount` spins in all; `boardGuage` is the fill left over on the gauge.
  void Init(int iCount, float boardGuage, float autoCloseDelay, CloseCallback onCloseCallback = {});
  // The start button and Space together.
  void EnableButton(bool bEnable);
  void onSpaceInput() override { Close(); }

  int AddCount() const { return addCount; }

 protected:
  void OnCreate() override;
  Style GetStyle() const override { return {.intro = "", .loop = ""}; }
  Routine Opening() override;
  void OnClosing() override;

 private:
  Ref<CanvasGroup> m_Canvas;
  Ref<Node> m_ScatterBoard;
  Ref<Skeleton> m_PopupSkel;
  Ref<CanvasGroup> m_CanvasSub;
  Ref<AnimatedNumberCount> m_SpinCount;
  Ref<Node> m_StartButton;
  SFXAudioClipInfo SpinCountIncSFX;
  SFXAudioClipInfo ButtonClickSFX;

  Ref<Image> m_Gauge;
  Ref<AnimatedNumberCount> m_MoreCount;
  Ref<Image> m_StartButtonImg;
  int addCount = 0;
};

// What the free spins won: share from a win of the total bet for a player who is signed in,
// collect for any win, OK for none. Space shares, or closes where sharing is not offered; while a
// share is under way no button takes a press.
class Slot81_FreespinsResultPopup final : public ResultPopup {
 public:
  void Bind(Binder& b) override;

  using ResultPopup::Init;
  // No amount, against no bet.
  void Init(float autoCloseDelay, CloseCallback onCloseCallback = {}) override {
    ResultPopup::Init(0, 0, autoCloseDelay, std::move(onCloseCallback));
  }
  // The buttons and Space together.
  void EnableButton(bool bEnable);

 protected:
  Style GetStyle() const override {
    return {.intro = "Popup_On",
            .loop = "Popup_During",
            .lockedFor = 1,
            .amount = Amount::Written,
            .onSpace = SpaceAction::Share,
            .amountFadeInAfter = 0.3f,
            .amountFadeIn = 0.3f,
            .buttonsOffWhileSharing = true,
            .buttons = ButtonRule::ByWin};
  }
  void OnClosing() override;

 private:
  Ref<CanvasGroup> m_Canvas;  // Not used: the frame fades the popup.
  SFXAudioClipInfo ButtonClickSFX;
};

}  // namespace lumora
