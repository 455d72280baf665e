#pragma once

#include <optional>
#include <string>
#include <vector>

#include "slot/app/machines/vesk_slot_machine.h"
#include "slot/kit/board/landing_cue.h"

namespace lumora {

class Skeleton;

// Featherpine Grove: three moons on the first, third and fifth reels start free spins, which open
// on a window full of owls. In the run every wild that the answer marks stays on its cell as a
// sticky wild from the next spin on, until the run ends. One popup opens and closes the run.
class Slot50 final : public VeskSlotMachine {
 public:
  static constexpr int H1_SYMBOL_INDEX = 1024;
  static constexpr int WILD_SYMBOL_INDEX = 4096;  // Also the mark of a sticky cell in `extras`.
  static constexpr int FREESPIN_WAITING_SYMBOL_INDEX = H1_SYMBOL_INDEX | WILD_SYMBOL_INDEX;
  static constexpr int SCATTER_SYMBOL_INDEX = 8192;
  static constexpr int STICKY_SYMBOL_INDEX = 16384;

  static constexpr int kColumns = 5;
  static constexpr int kCells = 20;

  void Bind(Binder& b) override;

  using SlotMachine::Spin;
  void Spin(SpinOptions options) override;

  // The answer on show marks a cell that holds no sticky wild yet.
  bool IsSticky() const;
  const std::vector<bool>& stickyWildIndex() const { return isStickyWildIndex; }
  int spinSoundIndex() const { return spinStartSfxIndex; }

 protected:
  void OnSlotMachineEnter() override;
  void OnSlotMachineExit() override;

  Routine SpinState() override;
  void PlaySpinSFX() override;
  void OnReelSpinHandler(int reelIndex, Reel& reel) override;
  void OnReelSlowdownEndHandler(int reelIndex, Reel& reel) override;
  Routine EndSpinState() override;

  Routine HitSymbolsAndDrawPaylinesCoroutine(SpinResult spinData) override;
  void ResetSymbolsForReplay() override { ResetSymbols1(false); }
  Routine ShowScatterSymbols() override;
  void RemoveAllStickySymbols() override;

  RunPopups GetRunPopups() const override;
  Routine OpenFreeGamePopup() override;
  using SlotMachine::OpenFreespinsResultPopup;
  Routine OpenFreespinsResultPopup() override;
  Routine EndFreeSpins() override;
  void HandlingReentryFreespins() override;
  void PlayNormalBGM() override;

 private:
  // The server's cell of a reel's visible row.
  static int CellOf(int reelIndex, int row, int rows) {
    return reelIndex + kColumns * (rows - 1 - row);
  }
  static bool Marks(const Extras& extras, int cell) {
    return (extras.Get(cell, 0) & WILD_SYMBOL_INDEX) != 0;
  }

  Routine FeatherTimer();
  void FeatherAnimation();
  void setStickySymbolLayer(int reelIndex, Reel& reel);
  Routine StickySymbol(int reelIndex);
  // Lays a sticky wild on each cell that `extras` marks and that has none yet; tells whether it
  // laid any.
  bool LayStickyWilds(const Extras& extras, int reelIndex);
  Routine ForceRemoveAllStickySymbols();
  Routine LoadHISymbols();
  Routine ReentryFreespinsStickySymbol();
  Routine ShowStacked();
  void ResetSymbols1(bool hideHighlightSymbols);

  Ref<Skeleton> leftNomalFeather;
  Ref<Skeleton> rightNomalFeather;
  Ref<Skeleton> leftFreespinFeather;
  Ref<Skeleton> rightFreespinFeather;

  int spinStartSfxIndex = 0;
  LandingCue m_moons;
  std::optional<SpinResult> SaveSpinResult;  // Of the last spin that ended.
  bool _isAddSticky = false;
  std::vector<bool> isStickyWildIndex;  // By cell: made sticky in this run.
  RoutineHandle m_featherTimer;
};

}  // namespace lumora
