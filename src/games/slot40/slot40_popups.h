#pragma once

#include "slot/engine/model/spin_result.h"
#include "slot/kit/popups/announcement_popup.h"
#include "slot/kit/popups/result_popup.h"

namespace lumora {

class Text;

// The game's popups fade in over a second and write their amounts as "$##,###", which leaves the
// dollar sign alone for 0. Space closes them at once, the fade-in included. Only the free-spin
// popup plays an animation; the others stand still.
inline constexpr float kSlot40FadeIn = 1;
inline constexpr AmountFormat kSlot40Amount = {.prefix = "$",
                                               .digits = AmountFormat::Digits::GroupedOrBlank};

// The start of a run, with its button, or the spins added, which close by their timer or Space.
// Its animation plays "win" once, and a second after it opens loops "loop".
class Slot40_FreespinPopup final : public AnnouncementPopup {
 public:
  using GamePopup::Init;
  void Init(int64_t spinCount, bool isStart, float autoCloseDelay,
            CloseCallback onCloseCallback = {});
  void OpenForRun(const RunPopupFacts& facts) override {
    Init(facts.spins, /*isStart=*/!facts.IsExtra(), facts.closeAfter);
  }

 private:
  Style GetStyle() const override {
    return {.intro = "win", .loopAfter = kLoopAfter, .fadeIn = kSlot40FadeIn};
  }
  static constexpr float kLoopAfter = 1;
};

// Shares a win of the total bet or more with a player who is not a guest, and otherwise offers OK.
class Slot40_FreespinResultPopup final : public ResultPopup {
  Style GetStyle() const override {
    return {.intro = "",
            .loop = "",
            .fadeIn = kSlot40FadeIn,
            .amount = Amount::Written,
            .buttons = ButtonRule::ShareElseOK,
            .amountFormat = kSlot40Amount};
  }
};

// The bonus game's win, with the sum of the values that made it; an OK button and no share.
class Slot40_MinigameResultPopup final : public ResultPopup {
 public:
  void Bind(Binder& b) override;

  using ResultPopup::Init;
  void Init(const SpinResult& spinData, float autoCloseDelay, CloseCallback onCloseCallback = {});

 private:
  Style GetStyle() const override {
    return {.intro = "",
            .loop = "",
            .fadeIn = kSlot40FadeIn,
            .amount = Amount::Written,
            .buttons = ButtonRule::ByPopupType,
            .amountFormat = kSlot40Amount};
  }

  Ref<Text> _lineBet;
};

// Nothing of the game opens it: the bonus game's jackpot is the slot screen's common popup. It
// has a close button alone, and no Space action.
class Slot40_JackpotPopup final : public JackpotWinPopup {
  Style GetStyle() const override {
    return {.intro = "",
            .loop = "",
            .fadeIn = kSlot40FadeIn,
            .amount = Amount::Written,
            .onSpace = SpaceAction::None,
            .buttons = ButtonRule::ByPopupType,
            .amountFormat = kSlot40Amount};
  }
};

}  // namespace lumora
