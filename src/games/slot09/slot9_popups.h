#pragma once

#include "slot/kit/popups/choice_popup.h"
#include "slot/kit/popups/result_popup.h"

namespace lumora {

// Its close button is always there, beside Share or, for a guest, OK.
class Slot9_JackpotPopup final : public JackpotWinPopup {
  Style GetStyle() const override {
    return {.intro = "",
            .loop = "win",
            .spaceAfter = 1.0f,
            .onSpace = SpaceAction::Share,
            .buttons = ButtonRule::ShareElseOK};
  }
};

class Slot9_FreespinsResultPopup final : public ResultPopup {
 public:
  void Bind(Binder& b) override;
  void onSpaceInput() override { OnShareButtonClicked(); }
  // The timer does not close the popup while the player is sharing.
  void OnShareButtonClicked();

  Callback<> onShareCallback;

 private:
  Style GetStyle() const override { return {.intro = "", .loop = "win", .spaceAfter = 0.5f}; }
};

// The choice of free spins, numbered from 1. Space picks at random.
class Slot9_MinigamePopup final : public ChoicePopup {
 public:
  // Waits a minute for the player, whatever the delay.
  void Reset(int defaultChoice, Callback<int> onChoiceCallback, float autoCloseDelay,
             CloseCallback onCloseCallback = {});
  // Shows the popup without a timer.
  void Init(float autoCloseDelay, CloseCallback onCloseCallback = {}) override;
  using ChoicePopup::Init;
  void onSpaceInput() override;

 private:
  Style GetStyle() const override {
    return {.intro = "", .loop = "", .fadeIn = 1.5f, .spaceAfter = 1.5f};
  }
};

}  // namespace lumora
