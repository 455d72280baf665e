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
  static constexpr int JACKPOT_1_SYMBOL_INDEX = 256;
  static constexpr int JACKPOT_2_SYMBOL_INDEX = 512;
  static constexpr int JACKPOT_3_SYMBOL_INDEX = 1024;
  static constexpr int SCATTER_SYMBOL_INDEX = 2048;
  static constexpr int JACKPOT_SYMBOL_INDEX = 1792;
  static constexpr int JS_SYMBOL_INDEX = 3840;
  static constexpr float SLOT_EXTRA_POPUP_AUTOCLOSE_TIME = 3;

  static constexpr char SLOT_FREESPINS_POPUP_ID[] = "Slot28FreespinsPopup";
  static constexpr char SLOT_FREESPINSRESULT_POPUP_ID[] = "Slot28FreespinsResultPopup";
  static constexpr char SLOT_JACKPOT_POPUP_ID[] = "Slot28JackpotPopup";

  // The least count of a jackpot pay that is presented as a jackpot.
  static constexpr int kLeastJackpotBucks = 5;

  void Bind(Binder& b) override;

  // Bound to the anticipation effect's `onStartReelAcc`.
  void OnStartReelAccHandler(int reelIndex);
  // The amount of the spin's last jackpot pay, which also sets `_jackpotBucks`; 0 for none.
  Coins GetJackpotCoin();

  Routine OpenJackpotPopup(Coins winCoins) override;
  Routine OpenFreespinsResultPopup() override;
  using SlotMachine::OpenFreespinsResultPopup;
  Routine OpenExtraPopup() override;
  Routine OpenFreeGamePopup() override;

  int scatterSymbolCount() const { return _scatterSymbolCount; }

 protected:
  void OnSlotMachineEnter() override;
  void HandlingReentryFreespins() override;

  Routine SpinState() override;
  ReelStrips OnSpinHandler(int reelIndex, ReelStrips reelStrips) override;
  void OnReelSlowdownEndHandler(int reelIndex, Reel& reel) override;

  Routine ResultState() override;

 private:
  void AddCachedAllSound();

  Ref<JackpotCountHUD> jackpotHUD;
  FreeSpinInfo m_info;

  SFXAudioClipInfo ExtraPopup;
  SFXAudioClipInfo FreegameStep1;
  SFXAudioClipInfo FreegameStep2;
  SFXAudioClipInfo ReelAcc;
  SFXAudioClipInfo ReelSpinOn;
  SFXAudioClipInfo TotalPopupSFX;
  SFXAudioClipInfo JakcpotPopupSFX;
  SFXAudioClipInfo JackpotWinBgmSFX;
  SFXAudioClipInfo JackpotWinCountingSFX;
  SoundList JackpotSymbolSFX;
  SoundList ScatterSymbolSFX;

  int _jackpotBucks = 0;        // The count of the spin's jackpot pay.
  int _scatterSymbolCount = 0;  // The reel on which the next moon lights: 0, 2, then 4.
  // Moons light on reels 1, 3 and 5 in turn, each only after the one before.
  LandingCue m_scatters;
};

}  // namespace lumora
