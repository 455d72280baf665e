#pragma once

#include "slot/app/machines/step_skip_slot_machine.h"
#include "slot/kit/board/open_paylines.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {

// Orchard Doubles: wilds that multiply, and free spins for scatters in a line. What lands on the
// inner rows is announced by its own sound.
class Slot4 : public StepSkipSlotMachine {
 public:
  static constexpr int WILD2X_SYMBOL_INDEX = 16;
  static constexpr int WILD3X_SYMBOL_INDEX = 32;
  static constexpr int WILD_SYMBOL_INDEX = WILD2X_SYMBOL_INDEX | WILD3X_SYMBOL_INDEX;
  static constexpr int SCATTER_SYMBOL_INDEX = 64;

  static constexpr char SLOT_FREESPINS_POPUP_ID[] = "Slot4FreespinsPopup";
  static constexpr char SLOT_FREESPINSRESULT_POPUP_ID[] = "Slot4FreespinsResultPopup";

  Slot4() : StepSkipSlotMachine(kBriefWinDisplay, WinDisplay::HitsOnly) {}
  void Bind(Binder& b) override;

  Routine OpenFreeGamePopup() override;
  Routine OpenExtraPopup() override;
  Routine OpenFreespinsResultPopup() override;
  using SlotMachine::OpenFreespinsResultPopup;

 protected:
  void OnSlotMachineEnter() override;
  void OnReelSlowdownEndHandler(int reelIndex, Reel& reel) override;
  Routine ResultState() override;
  void LoadSymbols() override;

 private:
  // Takes note of what the reel shows. Not set when there is nothing to announce.
  SFXAudioClipInfo LandingSound(const Reel& reel);
  SFXAudioClipInfo NextWildSound();
  Routine AnnounceSpins(bool isExtra, float autoCloseDelay);

  SFXAudioClipInfo ScatterWaitSFX;
  SFXAudioClipInfo FreespinAlarmSFX;  // Never played.
  SFXAudioClipInfo FreespinPopupSFX;
  SFXAudioClipInfo FreespinWinSFX;
  SFXAudioClipInfo FreespinEndSFX;
  SoundList WildSFXList;  // For the first wild of a spin, the second, and so on.

  int wildCount = 0;
  OpenPaylines scatterPaylines;
};

// The high-roller edition.
class Slot1004 final : public Slot4 {};

}  // namespace lumora
