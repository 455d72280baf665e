#pragma once

#include "slot/kit/popups/announcement_popup.h"
#include "slot/kit/popups/result_popup.h"

namespace lumora {

// The start of a run, or the spins a run adds. Space presses its start button. The frame is at
// rest: none of the game's popups plays anything on it.
class Slot55_FreespinPopup final : public AnnouncementPopup {
 public:
  using AnnouncementPopup::Init;
  void Init(int64_t spinCount, bool isStart, float autoCloseDelay,
            CloseCallback onCloseCallback = {});
  void OpenForRun(const RunPopupFacts& facts) override;

 protected:
  Style GetStyle() const override { return {.intro = "", .loop = ""}; }
  void OnDestroy() override;
};

// The run's win as "$##,###": share and collect for a win of the bet or more by a player who is
// not a guest, collect for a smaller win, OK alone for none. Space collects.
class Slot55_FreespinResultPopup final : public ResultPopup {
 public:
  void Bind(Binder& b) override;

  using ResultPopup::Init;
  void Init(Coins coinValue, Coins totalBet, float autoCloseDelay,
            CloseCallback onCloseCallback = {});
  void OpenForRun(const RunPopupFacts& facts) override;

 protected:
  Style GetStyle() const override {
    return {.intro = "",
            .loop = "",
            .amount = Amount::Written,
            .onSpace = SpaceAction::Close,
            .buttons = ButtonRule::ByWin,
            .amountFormat = {.prefix = "$", .digits = AmountFormat::Digits::GroupedOrBlank}};
  }
  // The close button goes with the coins.
  void OfferButtons(const OfferedButtons& buttons) override;
  void OnDestroy() override;

 private:
  Ref<Node> m_closeButton;
};

// The rung that was won and its coins: share for a player who is not a guest, OK for a guest, and
// a close button beside. Space closes.
class Slot55_JackpotPopup final : public JackpotWinPopup {
 public:
  using JackpotWinPopup::Init;
  void Init(int64_t bucks, Coins coin, float autoCloseDelay, CloseCallback onCloseCallback = {});

 protected:
  Style GetStyle() const override {
    return {.intro = "",
            .loop = "",
            .amount = Amount::Written,
            .onSpace = SpaceAction::Close,
            .buttons = ButtonRule::ShareElseOK,
            .amountFormat = {.prefix = "$", .digits = AmountFormat::Digits::GroupedOrBlank}};
  }
  void OnDestroy() override;
};

// The game's big-win popup has nothing of its own.
class Slot55_BigwinPopup final : public AutoClosePopup {};

}  // namespace lumora
