#pragma once

#include "framework/counting/instant_win_coin_hud.h"
#include "slot/kit/displays/jackpot_hud.h"
#include "slot/kit/popups/announcement_popup.h"
#include "slot/kit/popups/paged_paytable_popup.h"
#include "slot/kit/popups/result_popup.h"

namespace lumora {

// Free spins begin: its animations loop until its button or its timer closes it. Space does
// nothing here.
class Slot39_FreeSpinPopup final : public AnnouncementPopup {
 protected:
  Style GetStyle() const override {
    return {.intro = "", .loop = "animation", .onSpace = SpaceAction::None};
  }
};

// The run's win as "$" and its digits, "$" alone for none. Sharing where the win reaches the bet,
// for a player who is not a guest; collect for any win, OK for none; Space shares, or closes where
// sharing is not offered, from 1 s on.
class Slot39_FreeSpinResultPopup final : public ResultPopup {
 protected:
  Style GetStyle() const override {
    return {.intro = "",
            .loop = "animation",
            .spaceAfter = 1,
            .amount = Amount::Written,
            .onSpace = SpaceAction::Share,
            .buttons = ButtonRule::ByWin,
            .amountFormat = {.prefix = "$", .digits = AmountFormat::Digits::GroupedOrBlank}};
  }
};

// The jackpot as "$" and its digits ("$" alone for none); both of its buttons close it, and so
// does Space from 1 s on.
// No step of the game opens it: the machine's jackpot popup shows the jackpot.
class Slot39_JackpotPopup final : public JackpotWinPopup {
 protected:
  Style GetStyle() const override {
    return {.intro = "animation",
            .loop = "loop",
            .spaceAfter = 1,
            .amount = Amount::Written,
            .buttons = ButtonRule::ShareElseOK,
            .amountFormat = {.prefix = "$", .digits = AmountFormat::Digits::GroupedOrBlank}};
  }
};

class Slot39_PaytablePopup final : public PagedPaytablePopup {};

// Pops in with a win. In multiplier mode, while the line win waits for the scatter pay, it
// neither pops in nor goes away; the multiplied amount then swells in and goes after its time.
class Slot39_InstantWinCoinHUD final : public InstantWinCoinHUD {
 public:
  void Bind(Binder& b) override;

  void ShowInstantWinCoins(Coins coins, float durationTime) override;
  void ShowInstantMulWinCoins(Coins coins, float durationTime);

  bool isMul = true;

 private:
  Routine ShowAnimation(float durationTime);
  Routine ShowMulAnimation(float durationTime);
};

// The first jackpot amount, a point smaller from 100,000,000,000 and four from
// 1,000,000,000,000.
class Slot39_JackpotHud final : public JackpotHUD {
 public:
  Slot39_JackpotHud() {
    fontSteps = {{.atLeast = 100'000'000'000, .by = 1}, {.atLeast = 1'000'000'000'000, .by = 4}};
  }
};

}  // namespace lumora
