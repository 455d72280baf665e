#pragma once

#include <functional>

#include "slot/app/machines/step_skip_slot_machine.h"
#include "slot/kit/board/open_paylines.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {

// Orchard Doubles: wilds that multiply, and free spins for scatters in a line. What lands on the
// inner rows is announced by its own sound.
class Slot4 : public StepSkipSlotMachine {
 public:
  Slot4() : StepSkipSlotMachine(kBriefWinDisplay, WinDisplay::HitsOnly) {}

 protected:
  void OnSlotMachineEnter() override;
  void OnReelSlowdownEndHandler(int reelIndex, Reel& reel) override;
  Routine ResultState() override;
  void LoadSymbols() override;
  RunPopups GetRunPopups() const override;

 private:
  // Takes note of what the reel shows. Not set when there is nothing to announce.
  SFXAudioClipInfo LandingSound(const Reel& reel);
  SFXAudioClipInfo NextWildSound();

  std::function<bool(int)> m_isScatter;
  std::function<bool(int)> m_isWild;
  int wildCount = 0;  // For the first wild of a spin, the second, and so on.
  OpenPaylines scatterPaylines;
};

// The high-roller edition, which plays as the game does.
class Slot1004 final : public Slot4 {};

}  // namespace lumora
