#pragma once

#include <functional>
#include <string>

#include "platform/base/json.h"
#include "slot/app/machines/vesk_slot_machine.h"
#include "slot/kit/board/landing_cue.h"

namespace lumora {

class Slot51_FreespinPopup;
class Slot51_MultiplyBox;

// Rainbow Paint Pots: bonus pots on unbroken reels from the left start free spins with a choice of
// four colours, each a number of spins and up to three multipliers; the fourth is a mystery. The
// answer to the choice is shown in its popup and is at the same time the run's first spin. During
// the run the chosen colour paints the placeholder on the strips, and a pay's multiplier lights its
// box. A golden pot adds spins and may take multipliers away in the popup's reveal.
class Slot51 : public VeskSlotMachine {
 public:
  // Ids that the game's code gives a meaning; the symbols themselves are data.
  static constexpr int kColourPlaceholder = 2048;
  static constexpr int kMysteryPlaceholder = 16384;
  static constexpr int kGoldenBonus = 8192;
  // The colour symbol of each free-spin kind, 1 to 4 (green, yellow, red, violet).
  static constexpr int kColourOfKind[] = {262144, 131072, 65536, 32768};
  // What a mystery placeholder turns into, each as likely.
  static constexpr int kMysteryIds[] = {1, 2, 4, 8, 16, 32};
  // A choice answer names the golden flag, three multipliers, the spins a golden pot adds and the
  // count after the choice.
  static constexpr int kChoiceExtras = 6;

  static constexpr char SLOT_FREESPIN_POPUP_ID[] = "Slot51_FreespinPopup";
  static constexpr char SLOT_FREESPIN_EXTRA_POPUP_ID[] = "Slot51_FreespinExtraPopup";
  static constexpr char SLOT_FREESPIN_RESULT_POPUP_ID[] = "Slot51_FreespinResultPopup";

  void Bind(Binder& b) override;

  using VeskSlotMachine::Spin;
  // A kept choice answer is played as this spin's answer, before any that is passed in. Unlike the
  // engine's, a spin is not refused while the machine enters: a choice left open is made there.
  void Spin(SpinOptions options) override;

  // Sets the boxes from a list laid out as the choice answer's `extras`.
  void SetMultiplyBox(const Extras& extras);

  Routine OpenFreeGamePopup() override;

 protected:
  void OnSlotMachineEnter() override;
  Routine EnterState() override;
  Routine ResultState() override;
  Routine EndResultState() override;

  Routine HitSymbolsAndDrawPaylinesCoroutine(SpinResult spinData) override;
  Routine StartFreeSpins() override;
  Routine AddFreeSpins() override;
  void RestoreSymbolsAfterFreeSpins() override;
  RowsByReel ScatterCells() const override;
  RunPopups GetRunPopups() const override;
  void OnRunPopupClosed(RunPopupKind kind) override;

  void HandlingReentryFreespins() override;
  ReelStrips OnSpinHandler(int reelIndex, ReelStrips reelStrips) override;

  void PlaySpinSFX() override;
  void PlayScatterHitSFX() override;

 private:
  // The colour symbol of the run under way; the placeholder itself outside a run and on the spin
  // that starts one.
  int ColourId() const;
  // Paints the placeholders of a strip, and fills its mysteries.
  ReelStrips Painted(ReelStrips strip, int colour) const;
  // Which box a pay's multiplier lit: the first, the second, or else the third.
  int BoxOfMultiplier(int multiply, const Extras& extras) const;

  // The steps of the choice: the answer is taken, kept for the next spin and revealed.
  Routine AnswerChoice(int choice);

  Ref<Slot51_MultiplyBox> _multiplyBox;
  Ref<Node> _objNormalTitla;
  Ref<Node> _objReelBG;  // Kept for the template; nothing moves it.

  LandingCue m_bonusPots;
  std::function<bool(int)> m_isScatter;
  bool _isGoldenBonus = false;
  bool _hasExtraFSAfterFSChoice = false;
  int _extraFSCount = 0;
  Json _freespinChoiceData;  // Null while there is none.

  // The choice of one opening of its popup, and what it gave.
  struct ChoiceContext {
    bool done = false;
    int freeindx = -1;
    int afterCount = -1;
    Extras extras;
  };
  ChoiceContext m_choice;
  Ref<Slot51_FreespinPopup> m_choicePopup;
};

}  // namespace lumora
