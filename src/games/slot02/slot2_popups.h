#pragma once

#include "framework/sound/sfx_audio_clip_info.h"
#include "platform/routines/routine.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/canvas_group.h"
#include "slot/kit/popups/announcement_popup.h"
#include "slot/kit/popups/result_popup.h"

namespace lumora {

// The game's popups fade away when they are dismissed, but not when their time runs out. A
// dismissal may close the popup before its fade has ended.
template <class Role>
class Slot2_FadingPopup : public Role {
 protected:
  struct Fades {
    float in = 0;
    float out = 0;
    float closesAfter = 0;  // Seconds into the fade out.
  };
  // The close button's and OK's: a fade over 0.5 s, cut short by the close at 0.4 s.
  static constexpr Fades kDismissal = {.in = 1, .out = 0.5f, .closesAfter = 0.4f};

  virtual Fades GetFades() const = 0;

  GamePopup::Style GetStyle() const override {
    return {.fadeIn = GetFades().in,
            .amount = GamePopup::Amount::Written,
            .fadeOut = this->m_CloseType == AutoClosePopup::CloseType::AUTO ? 0 : GetFades().out};
  }

  Routine Outro() override {
    const GamePopup::Style style = this->GetStyle();
    if (style.fadeOut <= 0) co_return;
    CanvasGroup& group = this->GetNode().template GetOrAdd<CanvasGroup>();
    KillTweens(group);
    FadeTo(group, 0, style.fadeOut).Ease(style.fadeOutEase);
    co_await Seconds(GetFades().closesAfter);
  }
};

class Slot2_IntroPopup final : public Slot2_FadingPopup<AnnouncementPopup> {
  Fades GetFades() const override { return {.in = 0.5f, .out = 0.5f, .closesAfter = 0.4f}; }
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
  Fades GetFades() const override { return {.in = 1, .out = 1, .closesAfter = 1}; }
};

// A share's answer closes it at once.
class Slot2_FreespinResultPopup final : public Slot2_FadingPopup<ResultPopup> {
  Fades GetFades() const override { return kDismissal; }
  Style GetStyle() const override {
    Style style = Slot2_FadingPopup::GetStyle();
    style.outroAfterShare = false;
    return style;
  }
};

// Ends free spins that won nothing.
class Slot2_FreespinCompletePopup final : public Slot2_FadingPopup<AnnouncementPopup> {
  Fades GetFades() const override { return kDismissal; }
};

// Counts up to the multiplied win, and is left to its timer. Only the multiplier plays, once; the
// frame stays at rest.
class Slot2_MultiplierPopup final : public GamePopup {
 public:
  void Bind(Binder& b) override;

  using GamePopup::Init;
  void Init(int64_t multiply, Coins coinValue, float autoCloseDelay,
            CloseCallback onCloseCallback = {});

 private:
  Style GetStyle() const override {
    return {.intro = "", .loop = "", .onSpace = SpaceAction::None};
  }

  Ref<Skeleton> _multiplier;
  Ref<AnimatedNumberCount> _coinText;
  SFXAudioClipInfo _multiplierWildSFX;
  SFXAudioClipInfo _multiplierWinSFX;
};

// No step of the game opens it.
class Slot2_PaytablePopup final : public AutoClosePopup {};

}  // namespace lumora
