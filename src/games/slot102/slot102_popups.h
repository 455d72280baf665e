#pragma once

#include "slot/kit/popups/game_popup.h"
#include "slot/kit/popups/result_popup.h"

namespace lumora {

// The start of free spins: its intro plays once, and it closes on its button or after its delay.
// The count of spins is not shown.
class Slot102_FreeSpinPopup final : public GamePopup {
 public:
  void Bind(Binder& b) override;
  using GamePopup::Init;
  void Init(int spinCount, float autoCloseDelay, CloseCallback onCloseCallback = {});
  void OnButtonStart() { Close(); }

 private:
  Style GetStyle() const override {
    return {.intro = "start", .loop = "", .onSpace = SpaceAction::None};
  }
};

// The run's total as "$1,234", or "$" alone for none, written once its intro has played; then
// share for a player who is no guest and won the total bet or more, collect for a win, OK for
// none. Space shares from then on where sharing is offered, and otherwise closes.
class Slot102_FreeResultPopup final : public ResultPopup {
 public:
  static constexpr float kIntroSeconds = 1.2f;  // Of "TotalWin_In".

  void Bind(Binder& b) override;
  void OnButtonStart() { Close(); }

 private:
  Style GetStyle() const override {
    return {.intro = "TotalWin_In",
            .loop = "Loof",
            .lockedFor = kIntroSeconds,
            .buttonsShownAfter = kIntroSeconds,
            .spaceAfter = kIntroSeconds,
            .amount = Amount::Written,
            .onSpace = SpaceAction::Share,
            .amountAfter = kIntroSeconds,
            .buttons = ButtonRule::ByWin,
            .amountFormat = {.prefix = "$", .digits = AmountFormat::Digits::GroupedOrBlank}};
  }
};

// The wild chance's announcement, played once over the spinning reels, without a dim or buttons.
class Slot102_NormalWildPopup final : public GamePopup {
 private:
  Style GetStyle() const override {
    return {.intro = "wildchance", .loop = "", .onSpace = SpaceAction::None};
  }
};

// Free spins added to a run: "More" plays once.
class Slot102_ExtraPopup final : public GamePopup {
 private:
  Style GetStyle() const override {
    return {.intro = "More", .loop = "", .onSpace = SpaceAction::None};
  }
};

}  // namespace lumora
