#pragma once

#include <vector>

#include "slot/app/machines/vesk_slot_machine.h"
#include "slot/kit/board/landing_cue.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {

class Slot29_InstantWinCoinHUD;

// Gilded Oasis: gold wilds carry a multiplier each, which the win display adds one wild at a
// time after the plain win; scatters on the three middle reels bring free spins. The big-win
// popup follows the multipliers, with the pays replayed behind it.
class Slot29 : public VeskSlotMachine {
 public:
  static constexpr int WILDGOLD_SYMBOL_INDEX = 4096;  // The one that lands.

  // Each multiplier counts up over this long, on the win box and over the reels.
  static constexpr float kMultiplierCountUp = 0.3f;

  Slot29() : VeskSlotMachine(kBriefWinDisplay) {}

  void Bind(Binder& b) override;

  // The start and the extra stop the machine's scatter sound first.

  // The reels on which a gold wild that lands is lit: the first two whenever the spin pays on a
  // line, the others where a gold wild stands on a paying line. None when nothing pays on a line.
  void UpdateWildGoldWaitingList(const SpinResult& result);
  const std::vector<bool>& wildGoldWaitingList() const { return _wildGoldWaitingList; }

  // Marks the listed rows `ETC_3` and the rest `NO_HIT`. Nothing while the reels turn.
  virtual void ETC_3Symbols(const RowsByReel& hitIndexList, bool showHighlightSymbols = true,
                            int stateIndex = 0, int otherIndex = 0,
                            bool ignoreStickySymbols = false);

 protected:
  void OnSlotMachineEnter() override;
  void OnSlotMachineExit() override;
  void OnChangeMode(const std::string& mode) override;

  void PlaySpinSFX() override;
  void OnReelSlowdownStartHandler(int reelIndex, Reel& reel) override;

  RunPopups GetRunPopups() const override;
  void OnRunPopupClosed(RunPopupKind kind) override;

  Routine ResultState() override;
  Routine ShowScatterSymbols() override;
  void LoadSymbols() override;
  // Only the last free spin keeps the replay going behind the run's popup.
  bool KeepsBigWinLoop() const override { return model->isFreeSpinEnd.Get(); }

  // The win presentation, in slot29_wins.cpp.
  Routine HitSymbolsAndDrawPaylinesCoroutine(SpinResult spinData) override;
  using SlotMachine::ConvertMultiplyData;
  MultiplyGroups ConvertMultiplyData(const Extras& multiplyIndexArray) override;
  void ShowMultiplier(const MultiplyData& data, WinAmounts& amounts) override;
  Routine HoldMultiplyStep(std::vector<MultiplyData> lit) override;
  void PlayWinStopSFX() override;
  void OnReplayPayHit(const PaylineHitInfo& pay) override;
  void StartLoopHitSymbolsAndDrawPaylines() override;
  float BigWinLoopDelay() const override { return _isMultiplyWin ? 0 : symbolAnimationTime; }

  // Lights a multiplier's wild, then, after its animation, leaves it shining; its next `HIT` of
  // that look shows `ETC_3` instead.
  Routine SetSymbolMultiplyEnd(Ref<Symbol> symbol, int stateIndex);
  // The game's display pops with the multiplier; an amount of 0 hides every display first.
  void ShowInstantWinCoins_Multi(Coins coins, int multifly, float duration);

  bool _isMultiplyWin = false;  // A multiplier raised the win of the result on show.

 private:
  // The cells' multipliers, as the replay reads them for the looks of the wilds.
  int MultiplierAt(SymbolCoord cell) const;

  std::vector<bool> _wildGoldWaitingList;
  bool m_isLastMultiplier = false;  // The multiplier lit last brings the win to its total.

  Ref<Node> BGnormal;
  Ref<Node> BGfree;
  Ref<Slot29_InstantWinCoinHUD> Slot29InstantWinCoinHUD;

  // Scatters light in an unbroken run over the three middle reels; gold wilds where the spin's
  // line wins say so.
  LandingCue m_scatters;
  LandingCue m_goldWilds;
};

}  // namespace lumora
