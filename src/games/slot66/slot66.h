#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/pools/object_pool.h"
#include "slot/app/machines/vesk_slot_machine.h"
#include "slot/engine/model/payline_hit_info.h"
#include "slot/kit/board/prize_symbol.h"

namespace lumora {

class Animator;
class Button;
class ParticleEmitter;
class Skeleton;
class Sprite;
class Slot66_ClockUI;
class Slot66_CoinRespinReel;
class Slot66_JackpotUI;
class Slot66_WheelMinigame;

// Clockwork Mint: five reels with three features that the server decides. Three bells start free
// spins (freekind 1), which extra-spin keys lengthen; wilds may grow over their reels and hold them
// for a respin. Six coins move play to a board of fifteen one-cell reels (freekind 2), where coins
// stay put while the empty cells spin again, until the board is paid: mysteries first opened by
// the player, then coins, jackpots, multipliers and retriggers cell by cell. Every wild that lands
// winds the clock, whose full gauge turns the prize wheel.
class Slot66 : public VeskSlotMachine, public PrizeSymbolListener {
 public:
  static constexpr int SYMBOL_INDEX_WILD = 1024;
  static constexpr int SYMBOL_INDEX_SCATTER = 2048;
  static constexpr int SYMBOL_INDEX_BUCKS_PRICE = 4096;
  static constexpr int SYMBOL_INDEX_BLANK = 8192;
  static constexpr int SYMBOL_INDEX_BUCKS_GRAND = 16384;
  static constexpr int SYMBOL_INDEX_BUCKS_MAJOR = 32768;
  static constexpr int SYMBOL_INDEX_BUCKS_MINOR = 65536;
  static constexpr int SYMBOL_INDEX_BUCKS_MINI = 131072;
  static constexpr int SYMBOL_INDEX_MYSTERY = 262144;
  static constexpr int SYMBOL_INDEX_MYSTERY_MULTIPLYER = 524288;
  static constexpr int SYMBOL_INDEX_MYSTERY_RETRIGGER = 1048576;
  static constexpr int SYMBOL_INDEX_EXTRA_MORE1 = 2097152;
  static constexpr int SYMBOL_INDEX_BUCKS_JACKPOT = 0x3C000;
  static constexpr int SYMBOL_INDEX_BUCKS = 0x3D000;
  static constexpr int SYMBOL_INDEX_COINRESPIN_BUCKS = 0x7D000;
  static constexpr int SYMBOL_INDEX_SCATTERS = 2099200;

  static constexpr int kColumns = 5;
  static constexpr int kCells = 15;
  static constexpr int kValuesStart = 15;  // Entry 15 + cell of `extras` is the cell's value.
  static constexpr int kMysteryMask = 30;  // The entry whose bit c marks cell c as a mystery.

  enum class FEATURE_TYPE { NORMAL = 0, FREE_SPIN = 1, COIN_RESPIN = 2, CLOCK_SPIN = 3 };
  enum class JACKPOT_TYPE { NONE = -1, GRAND = 0, MAJOR = 1, MINOR = 2, MINI = 3 };

  // A landing of the wheel: the segment that a line -4 pay names by its "pos", and the pay.
  struct Slot66_WheelHitInfo {
    int number = 0;
    PaylineHitInfo wheelHitInfo;
  };

  // The wheel's segments in order, by segment number from 1: a prize, a jackpot (-1 MINI to -4
  // GRAND) or a feature (-5, -6).
  static constexpr int WheelSegList[] = {30, -1, 15, -2, 8, -3, 3, -4, 5, -5, 25, -6};
  // Decoy prizes, in halves of the total bet.
  static constexpr int kDecoyHalves[] = {1, 2, 3, 4, 6, 8, 10, 20};

  static constexpr char SLOT_BETGUIDE_POPUP_ID[] = "Slot66BetguidePopup";
  static constexpr char SLOT_BONUSPIN_POPUP_ID[] = "Slot66BonuspinPopup";
  static constexpr char SLOT_BONUSPINRESULT_POPUP_ID[] = "Slot66BonuspinResultPopup";
  static constexpr char SLOT_JACKPOT_POPUP_ID[] = "Slot66JackpotPopup";
  static constexpr char SLOT_RESPIN_POPUP_ID[] = "Slot66RespinPopup";

  // The segment value of a segment number, 0 for one that the wheel does not have.
  static int SegmentValue(int number);
  // Which landings the wheel turns to: the ordinary ones in answer order, and the last negative
  // one, which ends the wheel; none without such a landing.
  struct WheelPlan {
    std::vector<Slot66_WheelHitInfo> ordinary;
    std::optional<Slot66_WheelHitInfo> final;
  };
  static WheelPlan PlanWheel(const std::vector<Slot66_WheelHitInfo>& landings);
  // One multiplier's addition to a board that holds `board` of which `base` came before any
  // multiplier: the first adds base x (k - 1), each later one base x k.
  static Coins MultiplierGain(Coins base, Coins board, int64_t k);
  // The reels that the two expanded-wild overlays cover for a respin's held reels; -1 for none.
  static std::pair<int, int> OverlayReels(const Extras& extras);

  void Bind(Binder& b) override;
  void Init(BaseSlotModel& slotModel, ISlotHandler& handler,
            const Ref<ISlotUiHandler>& uiHandler) override;

  using VeskSlotMachine::Spin;
  void Spin(SpinOptions options) override;

  // For the game's components.
  void OnAppearSymbol(Symbol& symbol);
  void OnChangeSymbolReel(Symbol& symbol, int reelIndex);
  void OnPrizeSymbolPlaced(PrizeSymbol& prize, Symbol& symbol, int reelIndex) override;
  void OnPickButtonClick(int cell);
  // `prize` in line bets.
  void SetSymbolBet(Symbol* symbol, Prize prize, bool bPlayTrans);
  void UpdateSymbolBet(Symbol* symbol, bool bRefresh);
  // A decoy multiple of the total bet.
  static float GetRandomBetMultiply();
  // The coins that the server gives a cell, as line bets.
  Prize PrizeOf(int64_t coins) const;

  // What the game knows of its own play as an answer comes.
  struct AnswerContext {
    bool coinBoard = false;        // The coin board spun.
    bool runGoesOn = false;        // A run of free spins or coin respins was under way.
    std::optional<Coins> carried;  // The run's win before this answer.
  };
  // Whether an answer can be played from there; one that cannot fails as a lost answer does.
  static bool AnswerFits(const Json& answer, const AnswerContext& context);
  // Whether the cells' entries of `extras` are coins that the coin board shows, and its mystery
  // entry names cells of the board.
  static bool IsCoinBoard(const Extras& extras);

  // Whether an id or a mask entry has any bit of `mask`.
  static bool HasBit(int64_t id, int mask) { return (id & mask) != 0; }

  bool IsCoinRespin() const;
  bool IsFreeSpin() const;
  bool IsProtoNext() const;
  int GetSymbolCount(int reelIndex, int symbolID) const;
  int GetScatterCount() const;

  const Ref<Slot66_CoinRespinReel>& coinRespinReel() const { return CoinRespinReel; }
  const Ref<ReelController>& normalReelController() const { return m_NormalReelController; }
  bool completeIntro() const { return m_bCompleteIntro; }
  bool retriggerCoinRespin() const { return retriggerCoinRespin_; }
  const std::vector<bool>& pickOnData() const { return PickOnData; }

 protected:
  void OnSlotMachineEnter() override;
  void OnSlotMachineExit() override;
  Routine EnterState() override;
  Routine SpinState() override;
  Routine ResultState() override;

  void HandlingReentryFreespins() override;
  void HandlingReentryRespin() override;
  void SpinHandler(const Json& jsonData, Callback<bool> onCompleteCallback) override;
  void OnReelSlowdownEndHandler(int reelIndex, Reel& reel) override;

  Routine HitSymbolsAndDrawPaylinesCoroutine(SpinResult spinData) override;
  void HitSymbols(const RowsByReel& hitIndexList, bool showHighlightSymbols, int stateIndex,
                  int otherIndex, bool ignoreStickySymbols) override;
  void ResetSymbols(bool hideHighlightSymbols) override;
  void OnBetChange(Coins value) override;
  void OnChangeMode(const std::string& mode) override;
  void PlayFreespinBGM() override;
  void SetFreespins(bool active, int cnt, int totalCnt) override;

  Routine FreespinCoroutine(SpinResult spinData) override;
  Routine ShowExtraSymbols() override;
  Routine RespinCoroutine(SpinResult spinData) override;
  Routine ShowStickySymbolsForRespin(Extras extras, int startIndex,
                                     bool showHighlightPanel) override;

  using VeskSlotMachine::OpenFreespinsResultPopup;
  Routine OpenFreespinsResultPopup() override;
  Routine OpenFreeGamePopup() override;
  Routine OpenRespinPopup() override;
  // The pays behind a big-win popup stop with it, also as a run starts or ends.
  bool KeepsBigWinLoop() const override { return false; }
  void StopBigwinLoopHitSymbolsAndDrawPaylines() override;

 private:
  // ---- Entering, the mode, the counters
  Routine OpenBetguidePopup();
  void RestoreCoinBoard(const Extras& extras);
  void ChangeReel(bool coinRespin);
  void ChangeBG(bool freespin, bool free_respin);
  Ref<Reel> FindReelOf(const Symbol& symbol) const;

  // ---- The spin
  ReelFlags HeldCoinMask(ReelFlags given);
  ReelFlags HeldWildReels(ReelFlags given) const;
  const Extras* HeldSource(int entry) const;
  void SetStopDelays(ReelController& reels, ReelFlags spinning, float first, float next) const;
  void SetCoinBoardStrips();
  void ReadAnswerKeys(const Json& jsonData);
  void NoteLastWild();
  void PlayLandingSounds(const Reel& reel);
  void Anticipate(int reelIndex);
  void LightLandedScatters(Reel& reel);
  void ShowReelAccEffectFreeSpin(int reelIndex);
  void ShowReelAccEffectCoinRespin(int reelIndex);
  void ShowReelAccEffect(const Ref<Node>& effect, const Ref<Skeleton>& skeleton, float delay,
                         int reelIndex);
  void HideReelAccEffect();

  // ---- The result
  Routine PlayWinSFXCoroutineNS();
  Routine WaitUntilSkip(float targetT);
  Routine JackpotCoroutine(int jackpotIndex, Coins jackpotCoin, Coins winCoins,
                           Coins respinWinCoins);
  Routine IntroduceFeature(FEATURE_TYPE type);
  Routine OpenBonusPopup(FEATURE_TYPE type);
  Routine OpenCoinRespinPopup();
  Routine OpenRetriggerPopup();
  Routine OpenBonuspinsResultPopup(Coins earn, FEATURE_TYPE type);
  Routine OpenCoinRespinResultPopup(Coins winCoin);
  using VeskSlotMachine::OpenJackpotPopup;
  Routine OpenJackpotPopup(int jackpotIndex, Coins jackpot);
  Routine PlaySkeleton(Ref<Skeleton> skeleton, std::string aniName);
  static void FadeOutAndHide(const Ref<Skeleton>& skeleton);
  // Plays `state` from its start, on an animator switched off and on again.
  static void Restart(const Ref<Animator>& animator, std::string_view state);
  bool IsBoardCovered() const;

  // ---- Free spins and expanding wilds
  void HideExpandWild();
  void PlaceExpandWild(const Ref<Skeleton>& overlay, int reel);

  // ---- The coin respin
  Routine CoinRespinCoroutine(SpinResult spinData);
  Routine ShowBucksSymbols();
  Routine CoinRespinResultCoroutine(SpinResult spinData);
  Routine MystersyBucksCoroutine(SpinResult spinData);
  Routine OpenMystery(int cell, SpinResult spinData);
  Symbol* BoardSymbol(int cell) const;

  // ---- The clock and the wheel
  Routine MoveWildFX(Ref<Symbol> symbol, float to_x, float to_y);
  Routine StartMinigame(SpinResult spinData);

  Ref<Slot66_JackpotUI> JackpotHUD;
  Ref<Slot66_ClockUI> ClockHUD;
  Ref<Node> FloatingFXRoot;
  Ref<Skeleton> FreeSpinIntro;
  Ref<Skeleton> CoinRespinIntro;
  Ref<Skeleton> ExpandWild_1;
  Ref<Skeleton> ExpandWild_2;
  Ref<Sprite> FreespinBG;
  Ref<Node> ReelAccEffectFreeSpin;
  Ref<Skeleton> ReelAccFreeSpinSkel;
  Ref<Node> ReelAccEffectCoinRespin;
  Ref<Skeleton> ReelAccCoinRespinSkel;
  float reelAccDelayTimeFreeSpin = 2.5f;
  float reelAccDelayTimeCoinRespin = 2.5f;
  Ref<Slot66_CoinRespinReel> CoinRespinReel;
  Ref<Node> PickRoot;
  std::vector<Ref<Button>> PickButtons;
  Ref<Animator> ClockSpinIntro;
  Ref<Slot66_WheelMinigame> WheelMinigame;
  Ref<Animator> BonusEnding;
  float EndingDelay = 1.1f;
  Ref<ParticleEmitter> PopCoinPS;

  bool m_bCompleteEntry = false;
  bool m_bCompleteIntro = false;
  Ref<ReelController> m_NormalReelController;
  std::optional<ObjectPool<Skeleton>> m_FloatingObjectPool;
  Extras enterExtras;
  std::string Slot66_spinProto;
  Coins Slot66_totalWinCoinExceptNotExistLine = 0;
  bool retriggerCoinRespin_ = false;
  std::vector<bool> PickOnData;
  Vec2 expandWildPos;
  int lastWildReel = -1;
  int lastWildIndex = -1;
  bool bAllWildEXComplete = false;
  float firstReelStopDelayMain = 0.3f;
  float nextReelStopDelayMain = 0.1f;
  float firstReelStopDelayCoinRespin = 0.3f;
  float nextReelStopDelayCoinRespin = 0.1f;
  std::vector<Slot66_WheelHitInfo> Slot66_wheelHitDataList;
  // The win that the coin respin has come to, by the answers played: what the next one must
  // carry.
  std::optional<Coins> m_coinRunWon;
  // Re-entry found a run that the game cannot play, so it can only be left.
  bool m_unreadableRun = false;
  bool m_unreadableRunReported = false;
};

}  // namespace lumora
