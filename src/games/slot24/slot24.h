#pragma once

#include "slot/app/machines/vesk_slot_machine.h"
#include "slot/kit/board/landing_cue.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {

// Sunstone Mesa: line pays and a run of free spins. Suns light one after another over the
// first three reels, and the best high symbol on the winning lines picks the win's sound.
class Slot24 final : public VeskSlotMachine {
 public:
  static constexpr int WILD_SYMBOL_INDEX = 32;
  static constexpr int SCATTER_SYMBOL_INDEX = 64;
  static constexpr char POPUP_FREESPIN_START_ID[] = "Slot24_FreeSpinStartPopup";
  static constexpr char POPUP_FREESPIN_RESULT_ID[] = "Slot24_FreeSpinResultPopup";
  // The high symbols, from the lowest; each has a sound of its own.
  static constexpr int kHighSymbols[] = {4, 8, 16};

  void Bind(Binder& b) override;
  void Init(BaseSlotModel& slotModel, ISlotHandler& handler,
            const Ref<ISlotUiHandler>& uiHandler) override;

  void AddCachedAllSound();
  void ResetExpectArr();
  // The reel row, from the bottom, of the first sun among the inner rows of that reel's column in
  // the result; -1 for none.
  int FindScatter(int reelIndex) const;
  // The best high symbol that leads a winning line, wilds passed over; -1 for none.
  int BestHighSymbol(const RowsByReel& hits) const;

 protected:
  void OnSlotMachineEnter() override;
  Routine SpinState() override;
  void OnReelEndHandler(int reelIndex, Reel& reel) override;

  // The win display's sound, and after it the high symbol's.
  void PlayWinAndStopSFXSequence() override;

  Routine StartFreeSpins() override;
  void RestoreSymbolsAfterFreeSpins() override;
  void LoadSymbols() override;
  Routine OpenFreeGamePopup() override;
  using SlotMachine::FreeSpinsResultPopupCoroutine;
  Routine FreeSpinsResultPopupCoroutine(Coins winCoins) override;

 private:
  Routine ShowFreeGamePopup();
  Routine ShowResultPopup();

  SFXAudioClipInfo _sfxPopupFreeGame;
  SFXAudioClipInfo _sfxPopupTotalWin;
  SFXAudioClipInfo ScatterSymbolSFX;
  SFXAudioClipInfo High_1_SFX;
  SFXAudioClipInfo High_2_SFX;
  SFXAudioClipInfo High_3_SFX;
  SFXAudioClipInfo WildSymbolSFX;
  SoundList _sfxScatterArr;  // For the first, second and third reel.

  // A sun on an inner row lights while every reel before it, from the first, lit one.
  LandingCue m_scatters;  // Set up with its sounds by `Init`.
};

}  // namespace lumora
