#pragma once

#include "slot/app/machines/vesk_slot_machine.h"
#include "slot/kit/board/landing_cue.h"
#include "slot/kit/displays/free_spin_info.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {

class JackpotCountHUD;

// Saffron Caravan: urns, rings and crowns count towards three jackpots, for five, six and seven
// in one spin; a jackpot takes the place of the whole win display. Moons on reels 1, 3 and 5
// start free spins.
class Slot28 : public VeskSlotMachine {
 public:
  static constexpr char SLOT_JACKPOT_POPUP_ID[] = "Slot28JackpotPopup";

  // The least count of a jackpot pay that is presented as a jackpot.
  static constexpr int kLeastJackpotBucks = 5;

  void Bind(Binder& b) override;

  // Bound to the anticipation effect's `onStartReelAcc`.
  void OnStartReelAccHandler(int reelIndex);
  // The amount of the spin's last jackpot pay, which also sets `_jackpotBucks`; 0 for none.
  Coins GetJackpotCoin();

  Routine OpenJackpotPopup(Coins winCoins) override;
  // Its sound starts before the music stops.
  Routine OpenFreespinsResultPopup() override;
  using SlotMachine::OpenFreespinsResultPopup;

  // The reel on which the next moon lights: 0, 2, then 4.
  int scatterSymbolCount() const;

 protected:
  void OnSlotMachineEnter() override;
  void HandlingReentryFreespins() override;

  Routine SpinState() override;
  ReelStrips OnSpinHandler(int reelIndex, ReelStrips reelStrips) override;

  RunPopups GetRunPopups() const override;

  Routine ResultState() override;

 private:
  void AddCachedAllSound();

  Ref<JackpotCountHUD> jackpotHUD;
  FreeSpinInfo m_info;

  int _jackpotBucks = 0;  // The count of the spin's jackpot pay.
  // Moons light on reels 1, 3 and 5 in turn, each only after the one before.
  LandingCue m_scatters;
};

}  // namespace lumora
