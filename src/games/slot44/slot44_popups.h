#pragma once

#include <array>

#include "framework/sound/sfx_audio_clip_info.h"
#include "slot/kit/displays/jackpot_hud.h"
#include "slot/kit/popups/choice_popup.h"
#include "slot/kit/popups/result_popup.h"

namespace lumora {

// The offers of free spins, numbered from 1. The first tap counts; the popup closes 1.5 s later.
// Space, once the 3 s opening is over, picks at random, and a minute left alone picks the third.
class Slot44_FreespinsPopup final : public ChoicePopup {
 public:
  static constexpr int kChoiceCount = 3;
  static constexpr int kAutoChoice = 3;
  static constexpr float kChoiceSeconds = 60;
  static constexpr float kOpeningSeconds = 3;
  static constexpr float kCloseSeconds = 1.5f;

  void Bind(Binder& b) override;

  // What the machine opens it with. Whatever the delay, the popup waits a minute.
  void Reset(int defaultChoice, Callback<int> onChoiceCallback, float autoCloseDelay,
             CloseCallback onCloseCallback = {});
  // The popup's plain form, which has no choice to report.
  void Init(float autoCloseDelay, CloseCallback onCloseCallback = {}) override;
  using ChoicePopup::Init;
  void OnChoice(int choice) override;
  void onSpaceInput() override;

 private:
  Style GetStyle() const override {
    return {.intro = "", .loop = "", .fadeIn = kOpeningSeconds, .spaceAfter = kOpeningSeconds};
  }
  void ShowFreespin();
  Routine AutoCloseCoroutine();
  Routine CloseScene();

  std::array<Ref<Skeleton>, kChoiceCount> freeArrow;
  std::array<Ref<Node>, kChoiceCount> deadSelect;
  SFXAudioClipInfo sfxSelect;
  SFXAudioClipInfo sfxAutoSelect;
  bool bClicked = false;
};

// The bucks total is taken and not shown. Share, or OK for a guest, from the start; Space does
// nothing.
class Slot44_JackpotPopup final : public JackpotWinPopup {
 public:
  using JackpotWinPopup::Init;
  void Init(int nBucksCnt, Coins freespinWonCoins, float autoCloseDelay,
            CloseCallback onCloseCallback = {});

 private:
  Style GetStyle() const override {
    return {.intro = "",
            .loop = "",
            .amount = Amount::Written,
            .onSpace = SpaceAction::None,
            .buttons = ButtonRule::ShareElseOK,
            .amountFormat = {.prefix = "$ "}};
  }
};

// Collect and share, collect, or OK by the popup type, from the start; after 1 s Space shares
// where it can.
class Slot44_FreespinsResultPopup final : public ResultPopup {
  Style GetStyle() const override {
    return {.intro = "",
            .loop = "",
            .spaceAfter = 1,
            .amount = Amount::Written,
            .onSpace = SpaceAction::Share,
            .buttons = ButtonRule::ByPopupType,
            .amountFormat = {.prefix = "$ "}};
  }
};

// The five jackpots, from rank 9 down to rank 5 as the answer lists them.
class Slot44_JackpotHUD final : public JackpotHUD {};

}  // namespace lumora
