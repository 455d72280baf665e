#pragma once

#include "framework/sound/sfx_audio_clip_info.h"
#include "slot/kit/popups/announcement_popup.h"
#include "slot/kit/popups/result_popup.h"

namespace lumora {

// The game's popups fade away when they are dismissed, but not when their time runs out.
template <class Role>
class Slot2_FadingPopup : public Role {
 protected:
  static constexpr float kQuickFadeOut = 0.4f;

  GamePopup::Style Fading(float in, float out) const {
    return {.fadeIn = in,
            .amount = GamePopup::Amount::Written,
            .fadeOut = this->m_CloseType == AutoClosePopup::CloseType::AUTO ? 0 : out};
  }
};

class Slot2_IntroPopup final : public Slot2_FadingPopup<AnnouncementPopup> {
  Style GetStyle() const override { return Fading(0.5f, kQuickFadeOut); }
};

class Slot2_FreespinPopup final : public Slot2_FadingPopup<AnnouncementPopup> {
 public:
  using GamePopup::Init;
  // Only the counts that the game awards, 8, 12 and 20, have a caption.
  void Init(int spinCount, bool isStart, float autoCloseDelay, CloseCallback onCloseCallback = {});
  void OpenForRun(const RunPopupFacts& facts) override {
    Init(facts.spins, /*isStart=*/!facts.IsExtra(), facts.closeAfter);
  }

 private:
  Style GetStyle() const override { return Fading(1.0f, 1.0f); }
};

// A share's answer closes it at once.
class Slot2_FreespinResultPopup final : public Slot2_FadingPopup<ResultPopup> {
  Style GetStyle() const override {
    Style style = Fading(1.0f, kQuickFadeOut);
    style.outroAfterShare = false;
    return style;
  }
};

// Ends free spins that won nothing.
class Slot2_FreespinCompletePopup final : public Slot2_FadingPopup<AnnouncementPopup> {
  Style GetStyle() const override { return Fading(1.0f, kQuickFadeOut); }
};

// Counts up to the multiplied win, and is left to its timer.
class Slot2_MultiplierPopup final : public GamePopup {
 public:
  void Bind(Binder& b) override;

  using GamePopup::Init;
  void Init(int64_t multiply, Coins coinValue, float autoCloseDelay,
            CloseCallback onCloseCallback = {});

 private:
  Style GetStyle() const override { return {.onSpace = SpaceAction::None}; }

  Ref<Skeleton> _multiplier;
  Ref<AnimatedNumberCount> _coinText;
  SFXAudioClipInfo _multiplierWildSFX;
  SFXAudioClipInfo _multiplierWinSFX;
};

// No step of the game opens it.
class Slot2_PaytablePopup final : public AutoClosePopup {};

}  // namespace lumora
