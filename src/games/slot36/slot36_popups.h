#pragma once

#include "slot/kit/popups/result_popup.h"

namespace lumora {

class Text;

// The start of free spins and the spins added look the same: the counter beside the reels tells
// the spins, and the popup closes by itself three seconds after it opens, whatever its timer says.
class Slot36_FreespinPopup final : public GamePopup {
 public:
  static constexpr float kClosesAfter = 3;

  using GamePopup::Init;
  void Init(int spinCount, bool isStart, float autoCloseDelay, CloseCallback onCloseCallback = {});
  void OpenForRun(const RunPopupFacts& facts) override {
    Init(facts.spins, facts.kind == RunPopupKind::Start, facts.closeAfter);
  }

 protected:
  Style GetStyle() const override {
    return {.intro = "win", .loop = "", .onSpace = SpaceAction::None, .closesAfter = kClosesAfter};
  }
};

// The run's win as "$1,234" ("$" alone for nothing). It closes by its button or Space; a player
// who is not a guest may share a win of the total bet or more, and the share closes it.
class Slot36_FreespinResultPopup final : public ResultPopup {
 protected:
  Style GetStyle() const override {
    return {.intro = "",
            .loop = "",
            .fadeIn = 1,
            .amount = Amount::Written,
            .onSpace = SpaceAction::Close,
            .buttons = ButtonRule::ByWin,
            .amountFormat = {.prefix = "$", .digits = AmountFormat::Digits::GroupedOrBlank}};
  }
};

// A jackpot of the game's own, which it does not open: the common one shows its jackpots.
class Slot36_JackpotPopup final : public JackpotWinPopup {
 public:
  using JackpotWinPopup::Init;
  void Init(Coins coins, float autoCloseDelay, CloseCallback onCloseCallback = {});

 protected:
  Style GetStyle() const override {
    return {.intro = "win",
            .loop = "",
            .fadeIn = 1,
            .amount = Amount::Written,
            .buttons = ButtonRule::ByPopupType,
            .amountFormat = {.prefix = "$", .digits = AmountFormat::Digits::GroupedOrBlank}};
  }
};

// The wheel's prize: the value counted up beside the line bet it multiplies ("X 1,000"), or for
// the jackpot segment the bonus pay as "$1,234". No button and no Space: it closes by its timer.
class Slot36_WheelWinPopup final : public GamePopup {
 public:
  static constexpr int kJackpotValue = -1;

  void Bind(Binder& b) override;

  using GamePopup::Init;
  void Init(int multiply, Coins linebet, Coins jackpotPay, float autoCloseDelay,
            CloseCallback onCloseCallback = {});

 protected:
  Style GetStyle() const override {
    return {.intro = "", .loop = "", .fadeIn = 1, .onSpace = SpaceAction::None};
  }

 private:
  Ref<AnimatedNumberCount> _multiplyText;
  Ref<Text> _linebetText;
  Ref<Text> _jackpotText;
};

}  // namespace lumora
