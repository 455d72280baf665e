#pragma once

#include "games/slot63/slot63.h"
#include "slot/kit/popups/result_popup.h"

namespace lumora {

// A won jackpot, on the art of its tier, which stays still. It rises into place and is locked for
// its first second; a signed-in player may share it, a guest collects it, and Space shares where
// sharing is offered.
class Slot63_JackpotPopup final : public JackpotWinPopup {
 public:
  using JackpotWinPopup::Init;
  void Init(Slot63::JACKPOT_TYPE type, Coins coins, float autoCloseDelay,
            CloseCallback onCloseCallback = {});
  // The mini jackpot's art, without an amount.
  void Init(float autoCloseDelay, CloseCallback onCloseCallback = {}) override;

 private:
  Style GetStyle() const override {
    return {.intro = "",
            .loop = "",
            .fadeIn = 0.5f,
            .lockedFor = 1,
            .amount = Amount::Written,
            .onSpace = SpaceAction::Share,
            .slideIn = 0.7f,
            .slideEase = Ease::OutBack,
            .buttons = ButtonRule::ShareElseCollect};
  }
};

// Plays its animation once over the board, and closes by its timer: Space does nothing on it.
class Slot63_RespinPopup final : public GamePopup {
 public:
  void InitPopup(float autoCloseDelay, CloseCallback onCloseCallback = {}) {
    Init(autoCloseDelay, std::move(onCloseCallback));
  }

 private:
  Style GetStyle() const override {
    return {.intro = "respin", .loop = "", .fadeInAfter = 0.1f, .onSpace = SpaceAction::None};
  }
};

}  // namespace lumora
