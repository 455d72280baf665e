#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "slot/app/machines/vesk_slot_machine.h"
#include "slot/kit/board/landing_cue.h"
#include "slot/kit/board/prize_symbol.h"
#include "slot/kit/board/scatter_loop.h"
#include "slot/kit/board/visible_symbols.h"
#include "slot/kit/reels/held_cells.h"
#include "slot/kit/reels/linked_stop_reel_controller.h"
#include "slot/kit/runs/intro_gate.h"

namespace lumora {

class Animator;
class CanvasGroup;
class NumberCount;
class ParticleEmitter;
class Skeleton;
class SortingGroup;

// Copperwing Caverns: five reels of five rows, of which the top row is covered until the server
// marks a spin as expanded. Six coins or jackpot lanterns move play to a board of twenty-five
// one-cell reels, where each of them holds its cell while the others spin again; at the end every
// prize is counted, a jackpot lantern with its popup. Three keys start free games, before which the
// board is saved with its prizes, and after which it is put back.
class Slot88 : public VeskSlotMachine, public PrizeSymbolListener {
 public:
  static constexpr int kColumns = 5;
  static constexpr int kCells = 25;
  static constexpr int kCellIdsStart = 1;      // `extras` [1 + n]: the id standing in cell n.
  static constexpr int kCellPrizesStart = 26;  // `extras` [26 + n]: the prize of cell n, in coins.
  static constexpr int kFullExtras = 51;

  const int SYMBOL_ID_ZERO = 0;
  const int SYMBOL_ID_HIGH = 512;
  const int SYMBOL_ID_SCATTER = 2048;
  const int SYMBOL_ID_JACKPOT_GRAND = 8192;
  const int SYMBOL_ID_JACKPOT_MAJOR = 16384;
  const int SYMBOL_ID_JACKPOT_MINOR = 32768;
  const int SYMBOL_ID_JACKPOT_MINI = 65536;
  const int SYMBOL_ID_COIN = 131072;
  const int SYMBOL_ID_BLANK = 262144;

  const float reelAccEffectTime = 3;
  const float reelAddDelayTime = 0.1f;
  const float reelResetDelayTime = 0.1f;
  const float COIN_WIN_PLAY_TIME = 1;
  const float JACKPOT_WIN_PLAY_TIME = 12.8f;
  const float BONUS_WIN_PLAY_TIME = 2;
  const float DEFAULT_PLAY_TIME = 0.5f;
  const float AUTOCLOSE_FREEGAME_MORE_POPUP = 2;

  static constexpr std::string_view ID_POPUP_FREEGAME_START = "Slot88_FreeGameStartPopup";
  static constexpr std::string_view ID_POPUP_FREEGAME_CONGRATS = "Slot88_FreeGameCongratsPopup";
  static constexpr std::string_view ID_POPUP_FREEGAME_MORE = "Slot88_FreeGameMorePopup";
  static constexpr std::string_view ID_POPUP_RESPIN = "Slot88_RespinPopup";
  static constexpr std::string_view ID_POPUP_JACKPOT = "Slot88_JackpotPopup";

  static constexpr std::string_view RESPIN_COUNT3 = "Respin3";
  static constexpr std::string_view RESPIN_COUNT2 = "Respin2";
  static constexpr std::string_view RESPIN_COUNT1 = "Respin1";
  static constexpr std::string_view RESPIN_COMPLETE = "Complete";
  // The name of the routines that grow and shrink the board.
  static constexpr std::string_view kReelAddRoutine = "ReelAddAnimation";

  // ---- Rules, for the sequences and their tests

  // A coin or one of the four jackpot lanterns: the range of ids, not single bits.
  const IdRange bonusIds{.first = SYMBOL_ID_JACKPOT_GRAND, .last = SYMBOL_ID_COIN};
  bool IsBonusId(int64_t id) const { return id >= bonusIds.first && id <= bonusIds.last; }
  // The counter's animation for a respin count: 1 to 3, else "Complete".
  static std::string_view RespinCountAnimation(int respin);
  // GRAND 0 to MINI 3 for a jackpot lantern; -1 for another id.
  int JackpotKindOf(int id) const;
  // The cell of visible row `row` (from the bottom) of normal reel `reel`.
  static int CellOf(int reel, int row, int rows) { return reel + kColumns * (rows - 1 - row); }

  void Bind(Binder& b) override;
  void Init(BaseSlotModel& slotModel, ISlotHandler& handler,
            const Ref<ISlotUiHandler>& uiHandler) override;

  using VeskSlotMachine::Spin;
  void Spin() override;
  void Spin(SpinOptions options) override;

  void OnPrizeSymbolPlaced(PrizeSymbol& prize, Symbol& symbol, int reelIndex) override;

  // ---- For the game's components and its tests
  bool IsReelExpand() const;
  bool IsRespinReel() const { return isRespinReel; }
  bool IsIntroDone() const { return isCompleteEntry && isIntroAnimation.IsOpen(); }
  const Ref<ReelController>& RespinReels() const { return respinReelController; }
  const Ref<ReelController>& NormalReels() const { return normalReelController; }
  Coins TotalEarn() const { return totalEarn; }
  Coins SavedPrize(int reel, int row) const;

  void PlaySFX(std::string_view sound, float delay = 0);
  void StopBGM();
  void PlayFreeGameBGM();
  void PlayRespinBGM();
  void PlayJacktpotWinBGM();

  // The prize labels of coins.
  static float GetRandomBetMultiply();
  void OnChangeSymbolReel(Symbol& symbol, int reelIndex);
  // `multiple` line bets, kept exact as coins over the line bet.
  void SetSymbolBet(Symbol* symbol, Prize multiple);
  void SetSymbolBet(Symbol* symbol, Coins prize);
  void UpdateSymbolBet(Symbol* symbol);

 protected:
  void OnSlotMachineEnter() override;
  void OnSlotMachineExit() override;
  void OnChangeMode(const std::string& mode) override;
  void OnBetChange(Coins totalBet) override;

  Routine EnterState() override;
  Routine ResultState() override;
  Routine FreespinCoroutine(SpinResult spinData) override;
  Routine RespinCoroutine(SpinResult spinData) override;
  Routine ShowScatterSymbolsMute() override;
  Routine HitSymbolsAndDrawPaylinesSequence(float delay, bool ignoreNotExistLines,
                                            bool showHighlightPanel) override;
  void OnReelSlowdownEndHandler(int reelIndex, Reel& reel) override;
  void HandlingReentryFreespins() override;
  void HandlingReentryRespin() override;
  void SpinHandler(const Json& jsonData, Callback<bool> onCompleteCallback) override;
  void SaveSymbols() override;
  void LoadSymbols() override;
  void ShowHighlightPanel() override;

  RunPopups GetRunPopups() const override;
  using VeskSlotMachine::OpenFreespinsResultPopup;
  Routine OpenFreespinsResultPopup() override;
  Routine OpenExtraPopup() override;
  Routine OpenFreeGamePopup() override;
  void OnRunPopupClosed(RunPopupKind kind) override;

 private:
  // ---- The machine (slot88.cpp)
  Routine IntroAnimation();
  void ReelLineSortingGroup(bool on);
  void SetNormalStrips();
  void StopScatterLoop();

  // ---- The expanding board (slot88_board.cpp)
  Routine ReelAddAnimation(bool isOn);

  // ---- The respin board (slot88_respin.cpp)
  void InitRespinReel();
  void InitRespinBonus();
  void ResetReelStop();
  void RemoveRespinHandler();
  ReelStrips CreateRespinReelStrips(int reelIndex, SharedList<int> ids) const;
  void SetRespinStrips();
  void SetSymbolMatchRespinReel(const ReelController& normalController);
  void SetSymbolMatchNormalReel(ReelController& normalController);
  void OnRespinReelSlowdownEnd(int reelIndex, Reel& reel);
  void OnRespinReelEnd(int reelIndex, Reel& reel);
  ReelFlags HoldRespinCells();
  Routine ShowRespinReel();
  Routine HideRespinReel();
  Routine ShowRecentryRespinReel();
  Routine RecentryRespinCoroutine();
  Routine ChangeBonusSymbol();
  Routine SwitchToRespinBoard();

  // ---- Its presentation (slot88_respin.cpp)
  Routine RespinReelDownEnd();
  Routine ShowRespinUI();
  Routine RespinUICount();
  Routine HideRespinUI();
  Routine BonusStickyAnimation(bool isEnd);
  Routine BonusWinAnimation();
  Routine TotalWinAnimation();
  // Counts for `seconds`, or less once a stop has come after `DEFAULT_PLAY_TIME`.
  Routine TimedCount(float seconds);

  // ---- Free games and the saved board (slot88_free_games.cpp)
  void ResetSaveSymbolPrize();

  // ---- Reel-stop cues (slot88_cues.cpp)
  void MakeReelStopCues();
  bool CheckScatterWaitAnimation(int reelIndex, Reel& reel);
  void CheckBucksWaitSound(int reelIndex, Reel& reel, bool soundPlay);
  void CheckHigh1WaitSound(int reelIndex, Reel& reel);
  void CheckReelEffect(int reelIndex);
  void ShowReelAccEffect(int reelIndex);
  void HideReelAccEffect();
  int GetResultSymbolCount(int reelIndex, int symbolId) const;
  int GetBonusSymbolCount(int reelIndex) const;

  // ---- Popups (slot88_popups.cpp)
  void AddPopups();
  Routine OpenRespinIntroPopup();
  Routine OpenJackpotPopup(int kind, Coins coins);
  using VeskSlotMachine::OpenJackpotPopup;

  // ---- Objects of the template
  Ref<ReelController> normalReelController;
  Ref<ReelController> respinReelController;
  Ref<Node> slotMachine;
  Ref<CanvasGroup> jackpotHUD;
  Ref<Node> reelAcc;
  Ref<Skeleton> reelAccSkel;
  Ref<Animator> reelAddAnimation;
  Ref<Skeleton> reelAddLighning;
  Ref<Node> normalReelBG;
  Ref<Node> respinReelBG;
  Ref<Node> normalMaskTop;
  Ref<Node> respinMaskTop;
  Ref<Node> respinHighlightPanelTop;
  Ref<SortingGroup> reelLine;
  Ref<Skeleton> skelRespinUI;
  Ref<NumberCount> winEarnCoin;
  Ref<ParticleEmitter> jackpotCoinParticle;

  // ---- State
  bool isRespinReel = false;
  Coins totalEarn = 0;
  std::array<bool, kColumns> respinReelStopArray{};
  ReelStripsHelper respinReelStripsHelper;
  Extras enterExtras;
  bool isCompleteEntry = false;
  // Spins wait for the intro: every spin that asks the server, the spin button's too.
  IntroGate isIntroAnimation;
  bool isFeartureCoincide = false;
  std::vector<std::vector<Coins>> saveSymbolPrize;  // By reel and visible row.
  ScatterLoop loopHitSymbolCoroutine{{.others = SymbolState::NORMAL}};
  // A cell is held by a lantern's id, where the answer also gives its prize.
  HeldCells m_held{{.cellCount = kCells,
                    .extrasStartIndex = kCellIdsStart,
                    .pairedStartIndex = kCellPrizesStart,
                    .holds = [this](int64_t id) { return IsBonusId(id); }}};
  Subscription m_respinSlowdown;
  Subscription m_respinEnd;
  LandingCue m_scatterWait;
  LandingCue m_bucksWait;
  LandingCue m_highWait;
  bool m_bucksQuiet = false;  // The coins of the reel that lands are not heard.
};

// The respin board's reels: stopped column by column, each stop starting its whole column.
class Slot88_IndvReelController final : public LinkedStopReelController {
 public:
  Slot88_IndvReelController() { linkedStops = 4; }
};

// A coin's prize, written on it in the short unit form.
class Slot88_BuckSymbol final : public PrizeSymbol {
 public:
  // In coins: the multiple follows from the coins at the line bet.
  void SetSymbolPrize(Coins prize, Coins lineBet);
  // `amount` line bets at `lineBet`.
  void SetSymbolPrize(Prize amount, Coins lineBet) { SetPrize(amount, lineBet); }
  void SetTotalBet(Coins lineBet) { SetBet(lineBet); }
  // The coins that it shows.
  Coins PrizeCoins() const { return prize().At(m_shownBet); }

 private:
  void OnPrizeShown(Coins bet) override { m_shownBet = bet; }

  Coins m_shownBet = 0;
};

}  // namespace lumora
