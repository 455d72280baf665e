#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "games/slot20/slot20_minigame.h"
#include "slot/app/machines/vesk_slot_machine.h"

namespace lumora {

class Text;

// Moonlit Meadow: free spins that collect the wilds on the board. At exactly 10, 25 and 50 of
// them a board of boxes reveals symbols that are wild for the rest of the run. The server keeps
// the count and the symbols made wild (`extras`: count, mask); the client counts along, and reads
// the server's values as the run starts and as each board opens.
class Slot20 : public VeskSlotMachine {
 public:
  static constexpr int SYMBOL_WILD_SUFIX = Slot20_Minigame::kWildFormOffset;
  static constexpr float kPickBoardAutoClose = 600;

  void Bind(Binder& b) override;

  using SlotMachine::StopSpin;
  void StopSpin(bool forceStop) override;

  void ResetFreespinWildData();
  void SetFreespinCollectedWild(bool fromEnter);
  void ShowCollectedWildGoal(int64_t count);
  static bool IsWildSymbol(int id) { return id - SYMBOL_WILD_SUFIX > 0; }
  // The count that a board opens at: exactly 10, 25 or 50.
  static bool IsPickGameCount(int64_t count);
  // The id that a strip entry shows while `mask` is wild.
  static int WildFormOf(int id, int64_t mask);

  // Bound on the template.
  void Skip() { _skipable = true; }
  void OnSlowDownEnd(int reelIndex, int symbolId);
  void OnStartReelAcc(int reelIndex);
  void OnEndReelAcc(int reelIndex);

  int64_t wildCollectedCount() const { return _wildCollectedCount; }
  int64_t wildCollectedSymbol() const { return _wildCollectedSymbol; }
  const Slot20_RevealQueue& revealQueue() const { return *_wildCollectedAddNewList; }

 protected:
  void OnSlotMachineEnter() override;
  Routine SpinState() override;
  Routine EndSpinState() override;
  ReelStrips OnSpinHandler(int reelIndex, ReelStrips reelStrips) override;
  void PlaySpinSFX() override;
  void SetFreespins(bool active, int cnt, int totalCnt) override;

  Routine StartFreeSpins() override;
  Routine AddFreeSpins() override;
  void CloseFreeSpinRun() override;
  void RestoreSymbolsAfterFreeSpins() override;
  RunPopups GetRunPopups() const override;
  void OnRunPopupClosed(RunPopupKind kind) override;

 private:
  Routine ShowWildCollectAni();
  Routine MinigameStart();
  void ShowCollectedCount();

  Ref<Node> _freespinStatus;
  Ref<Text> _freespinCurNum;
  Ref<Text> _freespinTotalNum;
  Ref<Node> _wildGoalCenter;
  Ref<Node> _wildGoal10;
  Ref<Node> _wildGoal25;
  Ref<Node> _wildGoal50;
  Ref<Text> _wildCollectedNum;
  Ref<Slot20_Minigame> _miniGameBoard;

  int64_t _wildCollectedCount = 0;
  int64_t _wildCollectedSymbol = 0;
  std::vector<int64_t> _wildCollectedAddList;
  std::shared_ptr<Slot20_RevealQueue> _wildCollectedAddNewList =
      std::make_shared<Slot20_RevealQueue>();
  int64_t _pickGameWildCount = 0;
  int _reelSpinIndex = 0;
  bool _forceStop = false;
  bool _skipable = false;
};

}  // namespace lumora
