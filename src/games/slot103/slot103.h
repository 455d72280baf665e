#pragma once

#include <optional>
#include <vector>

#include "slot/engine/machine/slot_machine.h"
#include "slot/kit/popups/common_freespin_result_popup.h"

namespace lumora {

class Slot103;

// The second, colossal set of reels, whose symbols are large versions of the main ones. Its first
// strips come from the mode "colossal"; each spin's come from the machine.
class Slot103_ColossalReelController final : public ReelController {
 public:
  using ReelController::Init;
  void Init(Slot103& slot);

 private:
  Ref<Slot103> m_Slot;
  ReelStripsHelper m_ReelStripsHelper;
};

// Stonewake Giants: five reels of four rows, and beside them three colossal reels that show the
// same symbols carved large. One answer fills both sets: its first twenty "syms" are the main
// board, the rest the colossal reels. A run of a tall statue down a column stands in one cell and
// leaves the others blank. The colossal reels stop once the main reels have, and only then does
// the result begin, which is the engine's own.
class Slot103 final : public SlotMachine {
 public:
  static constexpr int TALL_SYMBOL_A = 256;
  static constexpr int TALL_SYMBOL_B = 512;
  static constexpr int BLANK_SYMBOL = 99999;
  static constexpr int COLOSSAL_ID_OFFSET = 10000;
  static constexpr int MAIN_CELL_COUNT = 20;  // The first "syms" of an answer.

  void Bind(Binder& b) override;

  // The colossal version of a main symbol: id + 10000 for the twelve single-bit ids 1 to 2048,
  // any other id as it is.
  static int ColossalIdOf(int id);
  // A run of a tall symbol keeps one entry and the rest become the blank: a run that ends inside
  // the list keeps its first entry, one that reaches the end keeps its last.
  static void ChangeSymbol(std::vector<int>& ids);
  static void ChangeSymbol(SharedList<SharedList<int>>& columns);
  static void ChangeSymbol(int reelIndex, ReelStrips& strip);
  // Every entry of a strip as its colossal version.
  static void ConvertToColossal(ReelStrips& strip);
  // The answer's ids from `first` on, entry k to list k mod `columns`; `listCount` lists.
  static SharedList<SharedList<int>> ColumnsOf(const std::vector<int>& syms, int first, int last,
                                               int columns, int listCount);

  using SlotMachine::StopSpin;
  void StopSpin(bool forceStop) override;

 protected:
  void OnSlotMachineEnter() override;
  Routine SpinState() override;
  Routine EndSpinState() override;
  void SpinHandler(const Json& jsonData, Callback<bool> onCompleteCallback) override;
  // The colossal reels start with an accepted spin only: a refused one leaves them at rest.
  void OnReelsStarted(ReelFlags reelIndexFlag) override;
  void OnForceStopHandler() override;
  // A run ends with the kit's common result popup.
  RunPopups GetRunPopups() const override { return {.result = kCommonFreespinResultPopup}; }

 private:
  // The strips of each set for the answer's "syms", not yet given to the reels; none when a reel
  // would land on a symbol that the game lacks.
  std::optional<std::vector<ReelStrips>> MainSpinHandler(const std::vector<int>& syms);
  std::optional<std::vector<ReelStrips>> ColossalSpinHandler(const std::vector<int>& syms);
  Routine ColossalReelStopCourotine();

  Ref<Slot103_ColossalReelController> _colossalReel;
  bool _isForceStop = false;
};

}  // namespace lumora
