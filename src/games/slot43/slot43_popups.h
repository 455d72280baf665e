#pragma once

#include "slot/kit/board/symbol_relay.h"
#include "slot/kit/displays/jackpot_hud.h"
#include "slot/kit/popups/announcement_popup.h"
#include "slot/kit/popups/result_popup.h"

namespace lumora {

class Skeleton;
class Slot43;

// The popups loop their animation, and Space comes alive a second after they open.
inline constexpr float kSlot43SpaceAfter = 1;

// The start of a run, without its count: the board beside the reels counts.
class Slot43_FreeSpinPopup final : public AnnouncementPopup {
 protected:
  Style GetStyle() const override {
    return {.intro = "",
            .loop = "pop_freegame",
            .spaceAfter = kSlot43SpaceAfter,
            .onSpace = SpaceAction::Close};
  }
};

// "$" and the run's total, written at once, nothing at all for 0. Share for a win of the total bet
// by a player who is not a guest, collect for any win, OK for none. Space shares the run of any
// player who is not a guest, the share button shown or not, and closes a guest's at once.
class Slot43_FreeSpinResultPopup : public ResultPopup {
 public:
  void onSpaceInput() override;

 protected:
  Style GetStyle() const override {
    return {.intro = "",
            .loop = "pop_cong",
            .spaceAfter = kSlot43SpaceAfter,
            .amount = Amount::Written,
            .onSpace = SpaceAction::Share,
            .buttons = ButtonRule::ByWin,
            .amountFormat = {.prefix = "$", .digits = AmountFormat::Digits::GroupedOrBlank}};
  }
};

// Built for the game, which opens the shared jackpot popup instead.
class Slot43_JackpotPopup final : public AnnouncementPopup {
 protected:
  Style GetStyle() const override {
    return {.intro = "",
            .loop = "pop_jackkpot",
            .spaceAfter = kSlot43SpaceAfter,
            .onSpace = SpaceAction::Close};
  }
};

// The progressive amounts: the first at once, later ones counted to.
class Slot43_JackpotHUD final : public JackpotHUD {};

// On the wild's template: as the wild is lit for a win, a cell value of 2 to 5 plays its
// multiplier, "win2x" to "win5x", on `Ani`. The value is the wild's own cell's.
class Slot43_WildSymbolTrigger final : public SymbolStateSender<Slot43> {
 public:
  static constexpr int64_t kLeastMultiplier = 2;
  static constexpr int64_t kMostMultiplier = 5;

  Slot43_WildSymbolTrigger() { state = SymbolState::HIT; }
  void Bind(Binder& b) override;

 protected:
  void Send(Slot43& machine, Symbol& symbol, SymbolParam param) override;

 private:
  Ref<Skeleton> Ani;
};

}  // namespace lumora
