#pragma once

#include "framework/counting/instant_win_coin_hud.h"
#include "framework/sound/sfx_audio_clip_info.h"
#include "slot/kit/popups/announcement_popup.h"
#include "slot/kit/popups/result_popup.h"

namespace lumora {

class CanvasGroup;
class Skeleton;
class Text;

// Scatters start a run: the intro plays, then the count fades in with its start button. Space is
// off until then; it stops the intro and closes the popup.
class Slot56_FreespinsPopup final : public AnnouncementPopup {
 public:
  void Bind(Binder& b) override;

  using AnnouncementPopup::Init;
  void Init(int freespinCnt, float autoCloseDelay, CloseCallback onCloseCallback = {});
  void onSpaceInput() override;

 protected:
  Style GetStyle() const override { return {.intro = "", .loop = ""}; }
  Routine Opening() override;

 private:
  Routine showIntroScreen();

  SFXAudioClipInfo freegameStart;
  Ref<Skeleton> anmIntro;
  Ref<CanvasGroup> cg;
  RoutineHandle intro;
};

// A wheel is coming: the popup plays its animation and closes by itself after 2.5 s. The counts it
// is given are not shown.
class Slot56_WheelBonusFreespinsPopup final : public GamePopup {
 public:
  void Bind(Binder& b) override;

  using GamePopup::Init;
  void Init(int freespinCnt, int multi, float autoCloseDelay, CloseCallback onCloseCallback = {});

 protected:
  Style GetStyle() const override {
    return {.intro = "", .loop = "", .onSpace = SpaceAction::None};
  }
  Routine Opening() override;

 private:
  Ref<Skeleton> anmIntro;
};

// Spins added during a run, with its sound; it closes by itself after 3.5 s.
class Slot56_FreespinsRetriggerPopup final : public GamePopup {
 public:
  void Bind(Binder& b) override;

  using GamePopup::Init;
  void Init(int scatterCnt, int freespinCnt, float autoCloseDelay,
            CloseCallback onCloseCallback = {});

 protected:
  Style GetStyle() const override {
    return {.intro = "", .loop = "", .onSpace = SpaceAction::None, .closesAfter = kShownSeconds};
  }

 private:
  static constexpr float kShownSeconds = 3.5f;
  SFXAudioClipInfo more_game_fx;
};

// The run's total as "$ 1,234", rising into place, also where nothing was won: share, unless a
// guest, and collect. Space does nothing.
class Slot56_FreespinsResultPopup final : public ResultPopup {
 public:
  void Bind(Binder& b) override;

  using ResultPopup::Init;
  void Init(Coins FreespinWonCoins, float autoCloseDelay, CloseCallback onCloseCallback = {});
  // A frame's pause, and nothing more.
  Routine JackpotShow();

 protected:
  Style GetStyle() const override {
    return {.intro = "",
            .loop = "",
            .amount = Amount::Written,
            .onSpace = SpaceAction::None,
            .slideIn = kRiseSeconds,
            .buttons = ButtonRule::ShareAndCollect,
            .amountFormat = {.prefix = "$ "}};
  }

 private:
  static constexpr float kRiseSeconds = 0.5f;
  SFXAudioClipInfo freegameStart;
};

// Counts the amount up over the duration it is given, and goes `DURATION` after it popped in.
class Slot56_InstantWinCoinHUD final : public InstantWinCoinHUD {
 public:
  void Bind(Binder& b) override;
  void ShowInstantWinCoins(Coins coins, float durationTime) override;

  float DURATION = 2;
};

}  // namespace lumora
