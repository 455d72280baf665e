#pragma once

#include "slot/app/machines/vesk_slot_machine.h"
#include "slot/kit/board/landing_cue.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {

// Sunstone Mesa: line pays and a run of free spins. Suns light one after another over the
// first three reels, and the best high symbol on the winning lines picks the win's sound.
class Slot24 final : public VeskSlotMachine {
 public:
  // The high symbols, from the lowest; each has a sound of its own.
  static constexpr int kHighSymbols[] = {4, 8, 16};

  void Bind(Binder& b) override;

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
  RunPopups GetRunPopups() const override;
  void OnRunPopupClosed(RunPopupKind kind) override;

 private:
  std::function<bool(int)> m_isScatter;
  std::function<bool(int)> m_isWild;
  // A sun on an inner row lights while every reel before it, from the first, lit one. Driven by
  // hand: it lands as each reel comes to rest, with the sound of that reel.
  LandingCue m_scatters;
};

}  // namespace lumora
