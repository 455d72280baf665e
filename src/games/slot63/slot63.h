#pragma once

#include <array>
#include <vector>

#include "slot/engine/machine/slot_machine.h"
#include "slot/kit/board/prize_symbol.h"
#include "slot/kit/board/symbol_relay.h"
#include "slot/kit/reels/held_cells.h"
#include "slot/kit/runs/jackpot_celebration.h"

namespace lumora {

class IPaylines;
class ParticleEmitter;
class Skeleton;
class Slot63_InstantWinCoinHUD;
class Slot63_JackpotHUD;

// Nugget Hollow: fifteen one-cell reels. Golden nuggets carry a coin value or a jackpot; while
// respins run the landed nuggets hold their cells and only the empty cells spin, and when the
// respins end every nugget is paid, one after another.
class Slot63 : public SlotMachine, public PrizeSymbolListener, public SymbolStateListener {
 public:
  static constexpr int WILD_SYMBOL_ID = 128;
  static constexpr int GOLDEN_NUGGET_SYMBOL_ID = 256;
  // The ids under which the popups are cached.
  static constexpr char SLOT_RESPIN_POPUP_ID[] = "Slot63RespinPopup";
  static constexpr char SLOT_JACKPOT_POPUP_ID[] = "Slot63JackpotPopup";

  // Also the index of the jackpot's amount in `progs`.
  enum class JACKPOT_TYPE { NONE = -1, GRAND = 0, MAJOR = 1, MINOR = 2, MINI = 3 };

  // What a nugget that passes by as the reels turn shows. The last entry is never drawn.
  static constexpr std::array<int, 34> kDecoyTable{1, 1, 1, 2,  2,  2,  3,  3,  3,  4, 4, 4,
                                                   5, 5, 5, 6,  6,  6,  7,  7,  7,  8, 8, 8,
                                                   9, 9, 9, 15, 20, 25, -1, -2, -3, -4};
  // The entry that shows the top jackpot's face; as a cell it pays the mini jackpot.
  static constexpr int kTopFaceEntry = -4;

  struct RespinReelItem {
    Ref<Node> RespinBG;
    Ref<Skeleton> RespinFrame;
    void Bind(Binder& b);
  };

  void Bind(Binder& b) override;
  void Init(BaseSlotModel& slotModel, ISlotHandler& handler,
            const Ref<ISlotUiHandler>& uiHandler) override;

  using SlotMachine::Spin;
  void Spin(SpinOptions options) override;
  using SlotMachine::StopSpin;
  void StopSpin(bool forceStop) override;
  void OnBetChange(Coins value) override;
  Routine OpenRespinPopup() override;

  // The symbols' events.
  void OnPrizeSymbolPlaced(PrizeSymbol& prize, Symbol& symbol, int reelIndex) override;
  void OnSymbolState(Symbol& symbol, SymbolParam param) override;

  // Nugget values: a cell's entry, and a decoy.
  void SetSymbolBet(Symbol& symbol, int extra);
  static int GetRandomBetMultiply();
  void UpdateSymbolBet(Symbol& symbol);

  // The box drawn around a held cell, and around every cell of the grand jackpot; -1 all.
  void ClearBoxFX(int index);
  void SetRespinBoxFX(int reelIndex);
  void SetGrandJackpotBoxFX(int reelIndex);

  // The reel that waits for the anticipation after `curReelIndex` has slowed down, or -1.
  int GetReelAccEffect(int curReelIndex) const;
  void ShowReelAccEffect(int reelIndex, bool bAccRespin);
  void HideReelAccEffect();

  // The jackpot of a cell's negative entry.
  static JACKPOT_TYPE JackpotOfEntry(int64_t entry);

 protected:
  void OnSlotMachineEnter() override;
  void OnSlotMachineExit() override;
  Routine EnterState() override;
  Routine SpinState() override;
  bool EnterAnswerFits(const Json& answer) const override;
  void SpinHandler(const Json& jsonData, Callback<bool> onCompleteCallback) override;
  ReelStrips OnSpinHandler(int reelIndex, ReelStrips reelStrips) override;
  void OnReelSlowdownEndHandler(int reelIndex, Reel& reel) override;
  void OnReelEndHandler(int reelIndex, Reel& reel) override;
  void OnChangeMode(const std::string& mode) override;

  // The result (slot63_result.cpp).
  Routine ResultState() override;
  Routine HitSymbolsAndDrawPaylinesCoroutine(SpinResult spinData) override;
  Routine MultiplySymbolsCoroutine(SpinResult spinData) override;
  Routine PlayWinSFXCoroutine() override;
  void DrawPaylinesAll() override;
  void ClearPaylines() override;
  void OnResultSkip() override;
  // A multiplied win is replayed behind its big-win popup at once.
  float BigWinLoopDelay() const override { return m_bMultiplyWin ? 0 : symbolAnimationTime; }
  void StartLoopHitSymbolsAndDrawPaylines() override;

  // Hold and spin (slot63_respins.cpp).
  Routine RespinCoroutine(SpinResult spinData) override;
  Routine ShowStickySymbolsForRespin(Extras extras, int startIndex,
                                     bool showHighlightPanel) override;
  Routine RespinWinCoroutine(SpinResult spinData);
  Routine JackpotCoroutine(int jackpotIndex, Coins jackpotCoin, Coins winCoins);
  using SlotMachine::OpenJackpotPopup;
  Routine OpenJackpotPopup(int jackpotIndex, Coins jackpot);
  Routine GrandJackpotCoroutine(SpinResult spinData);

 private:
  void PlayRespinBGM();
  void SetReelStopDelay();
  // The lines through the cells of multiplied symbols, once for each matching cell.
  std::vector<int> Slot63CalculationHitPayLine(const std::vector<Ref<Symbol>>& hitData);
  void OnStartMultiplyEffect(const MultiplyHitData& hitData);
  void OnEndMultiplyEffect(const MultiplyHitData& hitData);
  void Slot63_ShowInstantWinCoins(Coins coins, float duration, float hideDelay = 0);
  void Slot63_ShowInstantMultiflyCoins(Coins coins, float duration);
  // The extras of the board that the next respin holds: the last result's, or on re-entry those
  // that the run was entered with.
  Extras HeldBoard() const;
  ReelFlags EmptyCellsOf(const Extras& extras) const;
  bool CellsFit(const Json& answer) const;
  Coins RespinWin() const { return Slot63_totalRespinWinCoinExceptNotExistLine; }
  Coins ProgAt(const SpinResult& result, int jackpotIndex) const;
  JackpotCelebration Celebration(int fanfarePlays);
  void HighlightJackpot(int jackpotIndex, bool loop);
  Coins WinOfResult(const SpinResult& result) const;

  Ref<IPaylines> multiplyPaylines;
  float multiplyDurationTime = 0.75f;
  Ref<Node> Slot63ReelAccEffect;
  float reelAccNormalDelayTime = 2;
  float reelAccRespinDelayTime = 3;
  std::vector<RespinReelItem> m_RespinReelItems;
  Ref<::lumora::Slot63_InstantWinCoinHUD> Slot63_InstantWinCoinHUD;
  Ref<ParticleEmitter> PopCoinPS;
  Ref<Slot63_JackpotHUD> JackpotHUD;

  bool m_bCompleteEntry = false;
  bool m_bIsBigWin = false;
  bool m_bMultiplyWin = false;
  int m_NuggetAppearCount = 0;
  float firstReelStopDelay = 0.6f;
  float nextReelStopDelay = 0.05f;
  Coins Slot63_totalRespinWinCoinExceptNotExistLine = 0;
  bool m_bSkipAni = false;
  double m_WinStartT = 0;
  Coins m_SpinWinCoin = 0;
  Coins m_EarnCoin = 0;
  std::vector<int> m_Slot63_HitPayLineList;
  std::vector<SymbolCoord> m_Slot63_HitSymCoord;
  HeldCells m_held{{}};  // Of the board's cells, from entering.
};

// The high-roller edition, which plays as the game does.
class Slot1063 final : public Slot63 {};

}  // namespace lumora
