#pragma once

#include "slot/kit/displays/dropping_instant_win_hud.h"
#include "slot/kit/popups/announcement_popup.h"
#include "slot/kit/popups/game_popup.h"
#include "slot/kit/popups/result_popup.h"

namespace lumora {

// Shown on every entry to the game, before the first spin, at rest; Space closes it at once.
class Slot33_BetguidePopup final : public GamePopup {
 protected:
  Style GetStyle() const override { return {.intro = "", .loop = ""}; }
};

// The start of a run waits for its button or Space once its opening is over; extra spins show
// "+ " and the count, and close by themselves.
class Slot33_FreespinsPopup final : public AnnouncementPopup {
 public:
  using AnnouncementPopup::Init;
  // The start of a run of one spin.
  void Init(float autoCloseDelay, CloseCallback onCloseCallback = {}) override;

 protected:
  Style GetStyle() const override;
};

// The run's win with thousands separators, or the panel of a run without a win. Only a win of
// the total bet or more may be shared.
class Slot33_FreespinsResultPopup final : public ResultPopup {
 protected:
  Style GetStyle() const override;
};

// The win over the reels. It pops in with a count, or pulses at each multiplier step, rests, and
// then hops and drops away.
class Slot33_InstantWinCoinHUD final : public DroppingInstantWinHUD {
 public:
  void ShowInstantWinCoins2(Coins coins, float durationTime);

 protected:
  Style GetStyle() const override;
};

}  // namespace lumora
