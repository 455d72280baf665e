#pragma once

#include <optional>

#include "framework/pools/object_pool.h"
#include "slot/app/machines/vesk_slot_machine.h"

namespace lumora {

class Popup;
class Skeleton;
class Slot2_FreespinHUD;
class Slot2_VolcanoHUD;

// Ember Isle: volcanoes that grow with the bet and rain wilds on the reels, a multiplier for the
// whole win, and free spins. In `extras`, the wild's id marks a cell on which one falls, and any
// other positive number is the multiplier.
class Slot2 final : public VeskSlotMachine {
 public:
  void Bind(Binder& b) override;

  // Ignored until the intro is over. The spin button does not come this way.
  void Spin() override;
  using SlotMachine::Spin;

  Routine OpenBigwinPopup(Coins coins) override;
  Routine OpenFreespinsResultPopup() override;
  using SlotMachine::OpenFreespinsResultPopup;

 protected:
  void OnSlotMachineEnter() override;
  void OnSlotMachineExit() override;
  void OnChangeMode(const std::string& mode) override;

  bool SpinIfDue() override;
  ReelStrips OnSpinHandler(int reelIndex, ReelStrips reelStrips) override;
  void OnReelSlowdownReachedStopLine(Reel& reel) override;
  void OnReelSlowdownEndHandler(int reelIndex, Reel& reel) override;
  Routine EndSpinState() override;
  Routine ResultState() override;

  Routine ShowScatterSymbols() override;
  Routine StartFreeSpins() override;
  Routine AddFreeSpins() override;
  void RestoreSymbolsAfterFreeSpins() override;
  RunPopups GetRunPopups() const override;
  void OnRunPopupClosed(RunPopupKind kind) override;

 private:
  // A wild that has yet to take its cell.
  struct RainingWild {
    int reel = 0;
    int row = 0;
    Ref<Skeleton> rainingSymbol;
    bool isThrown = false;
    int list = 0;  // The spin's: the lists cleared before it.
  };

  Routine IntroPopup();
  Routine VolcanoUpStart();
  void OnOpenPopup(Popup& popup);
  void OnClosePopup(Popup& popup);
  void OnStartReelAcc();
  void OnEndReelAcc();
  void ShowFreeSpinLook(bool shown);

  Routine ShowMultiplierPhase(SpinResult result);
  Routine ShowHitSymbolAndPaylines(SpinResult result);
  Routine ShowMultiplierOriWinCoins(SpinResult result);
  Routine MultiplyWinPopup();

  // The falling wilds, in slot2_wilds.cpp.
  void PrepareWilds();
  void ReadExtras(const Extras& extras);
  void ChooseWhenWildsFall();
  void OnRainingWild(SymbolCoord cell);
  bool IsWildSymbolIndex(int reel, int row) const;
  // Whether the wild has yet to take its cell, in the list of the spin that it fell in.
  bool IsStillFalling(const RainingWild& wild) const;
  void RemoveWildSymbolIndex(int reel, int row);
  void ClearAllWildSymbolList();
  Routine RainingWildAni();
  std::vector<RainingWild> TakeNextGroup(int size);
  Routine VolcanoAniStart(std::vector<RainingWild> group);
  Routine DropWild(RainingWild wild);
  void TurnWild(int reel, int row);

  Ref<Node> _title;
  Ref<Slot2_FreespinHUD> _freespinHUD;
  Ref<Slot2_VolcanoHUD> _volcanoHUD;
  Ref<Node> _normalBG;
  Ref<Node> _freeBG;

  std::vector<RainingWild> m_WildSymbolList;
  std::optional<ObjectPool<Skeleton>> m_WildObjectPool;
  std::vector<std::vector<Vec3>> m_SymbolPos;  // By reel and row, within the reel.
  // The wild lists cleared so far. A fall that the result phase overtakes plays on, and leaves the
  // next spin's list alone.
  int m_clearedWildLists = 0;
  // The data file's wild and scatter.
  int m_wild = 0;
  int m_scatter = 0;
  int64_t m_multiPlier = 0;
  bool m_SwapWildPostType = true;  // The wilds fall after the reels have stopped.
  bool _isCloseIntroPopup = false;
};

}  // namespace lumora
