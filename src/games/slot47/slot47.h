#pragma once

#include <optional>
#include <string>

#include "platform/base/json.h"
#include "slot/app/machines/vesk_slot_machine.h"
#include "slot/kit/board/landing_cue.h"

namespace lumora {

// Skyward Kites: scatters light up only while free spins can still be had, and at the start of
// free spins the player picks one of two kinds, each on strips of its own. In the second kind a
// result may set a sticky lantern in the middle of any reel. A pick that brings more spins than
// were won announces them after the first free spin, whose answer is the pick's.
class Slot47 final : public VeskSlotMachine {
 public:
  static constexpr char SLOT_FREESPIN_POPUP_ID[] = "Slot47_FreespinChoicePopup";
  static constexpr char SLOT_FREESPIN_EXTRA_POPUP_ID[] = "Slot47_FreespinExtraPopup";
  static constexpr char SLOT_FREESPIN_RESULT_POPUP_ID[] = "Slot47_FreespinResultPopup";
  // The kinds that the choice sends, each the index of its strips in the model's list.
  static constexpr int kFirstKind = 1;
  static constexpr int kLastKind = 2;
  static constexpr int kStickyKind = 2;

  void Bind(Binder& b) override;

  // The field resets of entering.
  void InitData();
  void StopBGM();
  // Every visible symbol that is neither wild nor scatter goes back to `NORMAL`.
  void ResetSymbolsExceptSomething();

  // The id that a sticky cell value shows: 2048 and 8192 have looks of their own.
  static int StickyIdOf(int value);

 protected:
  void OnSlotMachineEnter() override;
  void OnSlotMachineExit() override;
  Routine EnterState() override;
  void HandlingReentryFreespins() override;
  void OnChangeMode(const std::string& mode) override;

  Routine SpinState() override;
  ReelStrips OnSpinHandler(int reelIndex, ReelStrips reelStrips) override;

  Routine ResultState() override;
  void RestoreSymbolsAfterFreeSpins() override;
  Routine OpenFreeGamePopup() override;
  RunPopups GetRunPopups() const override;
  Routine FreeSpinsResultPopupCoroutine(Coins winCoins) override;

  void PlayFreespinBGM() override;
  void PlayIntroSFX() override;
  void PlaySpinSFX() override;
  void PlayWinSFX() override;
  void StopWinSFX() override;

 private:
  void PrepareData();
  // Sets the sticky lanterns that the result's bottom row of `extras` names.
  Routine AddStickySymbol(SpinResult result);
  void StopSpinBGM();
  void StopFreespinBGM();
  bool InStickyKind() const;
  bool IsKind(int kind) const;

  int _norWinSndIdx = 0;
  int _spinBGMIdx = 0;
  bool _pauseFreespinBGM = true;
  bool _hasExtraFSAfterFSChoice = false;
  int _extraFSCount = 0;
  std::optional<Json> _freespinChoiceData;
  LandingCue m_scatters;
};

}  // namespace lumora
