#pragma once

#include <array>
#include <string>
#include <vector>

#include "slot/app/machines/vesk_slot_machine.h"
#include "slot/kit/board/scatter_loop.h"

namespace lumora {

class Animator;
class Skeleton;
class Slot80_JackpotUI;
class Slot80_PickHighlightPanel;
class Slot80_ReelController;
class Slot80_TopUI;

// Lucky Lanterns Twin: a board of nine one-cell reels, three by three, and beside it during free
// spins a second board of nine more, each with the same paylines. Landed coins are tapped for a
// prize when the server grants the pick; six to twelve lanterns win one of seven jackpots.
class Slot80 final : public VeskSlotMachine {
 public:
  static constexpr int NORMAL_COLUMN = 9;
  static constexpr int FREE_COLUMN = 18;
  static constexpr char POPUP_FREE_START[] = "Slot80_FreeStartPopup";
  static constexpr char POPUP_FREE_END[] = "Slot80_FreeEndPopup";
  static constexpr char POPUP_JACKPOT[] = "Slot80_JackpotPopup";

  // Pays off the lines.
  static constexpr int kScatterLine = -1;
  static constexpr int kBucksLine = -2;
  static constexpr int kBonusLine = -3;
  // Cells of the free-spin board are those of the base board plus this.
  static constexpr int kFreeBoardOffset = 9;
  static constexpr int kLeastJackpotBucks = 6;
  static constexpr int kMostJackpotBucks = 12;

  // The bonus and bucks pays of one answer.
  struct BonusInfo {
    // A decoy prize is the total bet times the entry of its prize index; 0 is never drawn.
    static constexpr std::array<int, 10> BONUS_MULTIPLIER{-1, 0, 2, 5, 0, 10, 0, 30, 0, 50};

    bool HasBonus = false;
    int BonusIndex = -1;
    Coins BonusPay = 0;
    bool HasBucks = false;
    int BucksCount = 0;
    Coins BucksPay = 0;
    bool IsJackpot = false;

    // From the answer's "pays"; the defaults without them.
    static BonusInfo FromPays(const Json& pays);
    // A prize index outside the table, or one that gives a negative multiple, is no prize.
    static Coins GetBonusPayByIndex(int index, Coins bet);
  };

  // The win steps of a win, by the total bet.
  struct WinStep {
    int step = 0;
    float duration = 2;
  };
  static WinStep Slot80WinStep(Coins win, Coins totalBet, bool hasResult);

  // `paylines` with a copy of each line on the free-spin board appended, as a new list. A list
  // that already reaches the free-spin board is returned as it is.
  static PaylineList WithFreeBoardPaylines(const PaylineList& paylines);
  // What a jackpot spin shows on the win box: every pay of the spin (the jackpot among them) less
  // the pick's, never below nothing. Its popups show the jackpot alone.
  static Coins JackpotSpinWinOf(const SpinResult& result, Coins bonusPay) {
    return CoinsLess(result.totalEarnCoin, bonusPay);
  }
  // What the win box shows once the pick's win is counted.
  Coins BonusSpinWinOf(const SpinResult& result) const {
    return ShownInBox(result, result.totalEarnCoin);
  }
  // Whether the count of scatters on reels 0 to `reel`, with one on `reel`, calls for anticipation.
  static bool CallsForScatterWait(int reel, int count);

  Slot80();
  void Bind(Binder& b) override;
  void Init(BaseSlotModel& slotModel, ISlotHandler& handler,
            const Ref<ISlotUiHandler>& uiHandler) override;

  using VeskSlotMachine::Spin;
  void Spin() override;
  void Spin(SpinOptions options) override;

  // Read by the reel controller: from a spin request until its answer is read.
  bool IsSpinBefore() const { return _isSpinBefore; }
  bool IsCompleteIntro() const { return _isCompleteIntro; }
  bool IsCompleteReEntryCheck() const { return _isCompleteReEntryCheck; }
  const BonusInfo& GetBonusInfo() const { return _bonusInfo; }

  // ---- The pick
  void OnClickScatterSymbol(Symbol& symbol);
  void DimmedOff();
  bool IsWaitingChoice() const { return _isWaitingChoice; }
  bool IsChoosing() const { return _isCompleteChoice; }

  // The hooks of the developer panel do nothing in this game.
  void DevDebugFunc_0() override {}
  void DevDebugFunc_1() override {}

 protected:
  void OnCreate() override;
  void InitPayliens() override;
  void OnSlotMachineEnter() override;
  void OnSlotMachineExit() override;
  void OnChangeMode(const std::string& mode) override;
  void HandlingReentryFreespins() override;

  Routine EnterState() override;
  Routine ResultState() override;
  void SpinHandler(const Json& jsonData, Callback<bool> onCompleteCallback) override;
  void OnReelSlowdownReachedStopLine(Reel& reel) override;
  void OnReelSlowdownEndHandler(int reelIndex, Reel& reel) override;

  Routine HitSymbolsAndDrawPaylinesCoroutine(SpinResult spinData) override;
  Routine BucksCoroutine(SpinResult spinData) override;
  Routine FreespinCoroutine(SpinResult spinData) override;
  void PlayWinSFX() override;
  void StopWinSFX() override;
  WinTiming WinTimingFor() const override;
  void StartLoopHitSymbolsAndDrawPaylines() override;
  Routine HitSymbolsAndDrawPaylinesSequence(float delay, bool ignoreNotExistLines,
                                            bool showHighlightPanel) override;

  Routine OpenFreeGamePopup() override;
  Routine OpenBucksPopup(int bucks) override;
  Routine FreeSpinsResultPopupCoroutine(Coins winCoins) override;
  Routine ShowScatterSymbolsMute() override;

 private:
  // ---- The machine (entering, the intro, the spin)
  void PlayTransitionAnim();
  void ResetTransitionAnim();
  Routine ReentryCoroutine();
  void UpdatePaylineInfo(const Json& json);
  void CheckScatter(int reelIndex);
  void CheckBucks(int reelIndex);
  int CountedReels() const;

  // ---- The result
  void SetWinDuration(Coins win);
  Routine HoldWin(float seconds);
  Routine ShowBonusWin();

  // ---- The pick
  Routine PickCoroutine();
  void ChoiceStartCoroutine();
  Routine ChoiceEndCoroutine(Ref<Symbol> symbol);
  void UpdateChoiceResult(const Symbol& selected);
  Ref<Symbol> GetRandomScatterSymbol() const;
  void EnableScatterButtons();
  void CheckCount(int count);
  // The symbol of row 0 of each counted reel that shows the scatter, in reel order.
  std::vector<Ref<Symbol>> ScatterSymbols() const;

  // ---- Jackpots
  void UpdateJackpotProgressNumber();

  int SYMBOL_SCATTER = 0;
  int SYMBOL_BUCKS = 0;
  float CHOICE_AUTO_CLOSE_TIME = 0;

  Ref<Slot80_TopUI> _topUI;
  Ref<Slot80_JackpotUI> _jackpotUI;
  Ref<Node> _transitionObj;
  Ref<Skeleton> _skelTransition;
  Ref<Animator> _introAnimator;
  Ref<Skeleton> _skelIntro;
  std::vector<Ref<Slot80_PickHighlightPanel>> _dimmed;
  Ref<Slot80_ReelController> _reelController;

  bool _isCompleteIntro = false;
  bool _isCompleteReEntryCheck = false;
  bool _isCompleteEntry = false;
  bool _isSpinBefore = false;
  bool _isCompleteChoice = false;
  bool _isWaitingChoice = false;
  std::vector<int> _bonusResultList;
  BonusInfo _bonusInfo;
  int _scatterCount = 0;
  float _slotWinDurationTime = 0;
  int _sfxCurrentWinCount = 0;        // The win step whose count sound plays.
  ScatterLoop _loopScatterCoroutine;  // The coins lit again and again after a run.
};

}  // namespace lumora
