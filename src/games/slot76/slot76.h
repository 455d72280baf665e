#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/tweens/curve.h"
#include "slot/app/machines/vesk_slot_machine.h"
#include "slot/kit/board/landing_cue.h"
#include "slot/kit/board/scatter_loop.h"
#include "slot/kit/reels/held_cells.h"
#include "slot/kit/runs/run_board.h"

namespace lumora {

class Animator;
class ParticleEmitter;
class Skeleton;
class Slot76_HighlightPanel;
class Slot76_InstantWinCoinHUD;
class Slot76_JackpotHUD;
class Text;
class WorldText;

// Lantern Tide: five reels of four rows. Three moons start free games, in which a wild that the
// server marks stays in its cell for the rest of the run. Bonus lanterns move play to a board of
// twenty one-cell reels, where every coin that lands locks with its value; a region of the board
// filled with coins awards a multiplier of the bonus or the jackpot wheel, and the coins are paid
// at the end of the respins.
class Slot76 : public SetsRunBoardAside<VeskSlotMachine> {
 public:
  static constexpr int SYMBOL_INDEX_HIGH = 1024;
  static constexpr int SYMBOL_INDEX_WILD = 8192;
  static constexpr int SYMBOL_INDEX_BONUS = 16384;
  static constexpr int SYMBOL_INDEX_SCATTER = 32768;
  static constexpr int SYMBOL_INDEX_RESPIN_CON = 65536;  // A coin on the board.
  static constexpr int SYMBOL_INDEX_RESPIN_BLK = 131072;

  static constexpr int kColumns = 5;
  static constexpr int MAX_REEL_COUNT = 20;  // Cells of the board, column + 5 x row from the top.
  // Where a coin's value lies in a respin's `extras`: entry 20 + cell.
  static constexpr int COIN_VALUE_INDEX = 20;

  // The values that a pay's jackpot field carries; there is no kind 8.
  static constexpr int JACKPOT_TYPE_MINI = 5;
  static constexpr int JACKPOT_TYPE_MINOR = 6;
  static constexpr int JACKPOT_TYPE_MAJOR = 7;
  static constexpr int JACKPOT_TYPE_GRAND = 9;
  static constexpr float JACKPOT_SOUND_PLAY_TIME = 12.8f;

  static constexpr char ID_POPUP_FREEGAME_START[] = "Slot76FreeGameStartPopup";
  static constexpr char ID_POPUP_FREEGAME_RESULT[] = "Slot76FreeGameResultPopup";
  static constexpr char ID_POPUP_FREEGAME_COMPLETE[] = "Slot76FreeGameCompletePopup";
  static constexpr char ID_POPUP_JACKPOT[] = "Slot76JackpotPopup";

  // The intro's skeleton, and how the camera then moves to the reels.
  struct IntroAnimation {
    float reelMoveDuration = 1;
    float reelMoveDelay = 0;  // Before the skeleton's end.
    Curve reelMoveCurve = Ease::OutQuad;
    Ref<Node> slotIntroAnimation;
    void Bind(Binder& b);
  };

  // A coin that landed in the current respin.
  struct BonusHitObject {
    Ref<Node> reelBG;
    Ref<Symbol> symbol;
    int reelIndex = 0;
  };
  // A coin shown with its value, waiting to be paid.
  struct SymbolsCoinObject {
    Ref<WorldText> text;
    Coins coin = 0;
  };

  // What the result that ends the bonus pays, read in list order.
  struct BonusPays {
    Coins totalCoins = 0;     // The pays: the result popup's amount.
    Coins totalOriCoins = 0;  // Before multipliers: what the awards multiply.
    Coins jackpotOriCoins = 0;
    bool multiply2 = false;
    bool multiply3 = false;
    bool multiply5 = false;
    bool jackpot = false;
    int jackpotKind = 0;
  };

  // ---- Rules, for the sequences and their tests

  // The cell of visible symbol `row` of `reel`, counted from the bottom of a reel of `rows`.
  static int CellOf(int reel, int row, int rows) { return reel + kColumns * (rows - 1 - row); }
  static BonusPays ReadBonusPays(const SharedList<PaylineHitInfo>& pays);
  // The look of a coin's value by whole total bets: 1 up to one, 2 for two or three, 3 from four.
  static int AwardLevelOf(Coins coin, Coins totalBet);
  // "GRAND", "MAJOR", "MINOR" or "MINI" for kinds 9, 7, 6 and 5; empty for another.
  static std::string_view JackpotName(int kind);
  // The board's regions: multiplier 3 over cells 0 to 2, multiplier 2 over 3 and 4, the jackpot
  // over columns 0 to 2 below them, multiplier 5 over columns 3 and 4 below them.
  static std::span<const int> RegionCells(int region);
  static constexpr int REGION_MULTIPLY3 = 0;
  static constexpr int REGION_MULTIPLY2 = 1;
  static constexpr int REGION_JACKPOT = 2;
  static constexpr int REGION_MULTIPLY5 = 3;
  // Whether every cell of the region holds a coin in `extras`.
  static bool IsCovered(int region, const Extras& extras);

  Slot76();
  void Bind(Binder& b) override;
  void Init(BaseSlotModel& slotModel, ISlotHandler& handler,
            const Ref<ISlotUiHandler>& uiHandler) override;

  using VeskSlotMachine::Spin;
  void Spin() override;
  void Spin(SpinOptions options) override;
  void HitSymbols(const RowsByReel& hitIndexList, bool showHighlightSymbols = true,
                  int stateIndex = 0, int otherIndex = 0,
                  bool ignoreStickySymbols = false) override;

  void StopBGM();
  void PlayBonusBGM();
  void PlayBonusJackpotBGM();
  void PlaySFX(std::string_view sound, float delay = 0);
  void StopSFX(std::string_view sound);
  // Offered for the template's animations: every symbol's skeleton half see-through, and back.
  void ShowOpacityPanel();
  void HideOpacityPanel();

  // For the displays and the tests.
  bool IsRespinReel() const { return isRespinReel; }
  bool IsIntroAnimationComplete() const { return isIntroAnimationComplete; }
  const std::array<bool, MAX_REEL_COUNT>& StickyWildCells() const { return isStickyWildIndex; }
  const std::map<int, SymbolsCoinObject>& SymbolCoins() const { return symbolCoinList; }
  const std::vector<int64_t>& PrevExtraData() const { return prevExtraData; }

  float opacityValue = 0.5f;

 protected:
  void OnSlotMachineEnter() override;
  void OnSlotMachineExit() override;
  void OnChangeMode(const std::string& mode) override;

  Routine EnterState() override;
  Routine EndSpinState() override;
  Routine ResultState() override;
  Routine EndResultState() override;

  void SpinHandler(const Json& jsonData, Callback<bool> onCompleteCallback) override;
  void OnReelsStarted(ReelFlags reelIndexFlag) override;
  void OnReelSlowdownEndHandler(int reelIndex, Reel& reel) override;
  void OnReelReadyHandler(int reelIndex, Reel& reel) override;
  void ResetSymbols(bool hideHighlightSymbols = true) override;

  RunPopups GetRunPopups() const override;
  Routine FreespinCoroutine(SpinResult spinData) override;
  Routine OpenFreespinsResultPopup() override;
  Routine ShowScatterSymbols() override;
  Routine ShowScatterSymbolsMute() override;
  void RemoveAllStickySymbols() override;
  void LoadSymbols() override;
  void HandlingReentryFreespins() override;
  void HandlingReentryRespin() override;

 private:
  // ---- The machine (slot76.cpp)
  // A symbol's second child carries the skeleton of its waiting look.
  static Ref<Skeleton> WaitingSkeletonOf(const Symbol& symbol);
  // The label of a panel's count: its child "Count", or else its first text.
  static Ref<Text> CountTextOf(const Ref<Node>& panel);
  void AddPopups();
  Routine SlotIntroAnimation();
  Routine ChangeNormalModeAnimation();
  Routine ChangeFreeModeAnimation();
  void ShowFreeSpinsLeft(bool shown);
  bool IsHighSymbolStacked(int reel) const;
  void ChangeHIGHSymbolReel(int reel);
  bool IsHighSymbolBigWin(const SpinResult& result);
  Routine HitHighSymbolWaitAnimation(SpinResult result);
  // The answer's symbols on reels 0 to `lastReel` that share a bit with `symbolId`.
  int GetResultSymbolCount(int lastReel, int symbolId) const;
  void CheckScatterWaitAnimation(int reelIndex, Reel& reel);
  void CheckBonusWaitAnimation(int reelIndex, Reel& reel);
  RowsByReel RowsOf(const std::function<bool(const Symbol&)>& matches) const;
  void LightRows(const RowsByReel& rows);
  Routine ShowBonusSymbols();
  Routine ShowBonusSymbolsMute();
  void StartMuteLoop(RowsByReel rows);
  void StopMuteLoop();

  // ---- Free games with sticky wilds (slot76_free_games.cpp)
  Routine StickySymbolAnimation(int reelIndex);
  void setStickySymbolLayer();
  void CheckWildWaitAnimation(int reelIndex, Reel& reel);
  bool IsSticky() const;
  Routine ReentryFreespinsStickySymbol();
  bool LayStickyWild(Reel& reel, int row, int cell);

  // ---- The respin board (slot76_bonus.cpp)
  void InitRespinBonusReel();
  void RemoveRespinHandler();
  void InitRespinBonus();
  void RespinReelStripsInit();
  Routine ShowRespinBonus();
  Routine ReentryRespinShow();
  void OnRespinReelSlowdownEnd(int reelIndex, Reel& reel);
  void BonusWaitAnimation(int reelIndex, Reel& reel);
  Routine BonusHitAnimation(Ref<Symbol> symbol, Ref<Node> reelBG, int reelIndex);
  void SetRespinCount(int count);
  Routine CheckMultiply3Collect() { return CheckRegionCollect(REGION_MULTIPLY3); }
  Routine CheckMultiply2Collect() { return CheckRegionCollect(REGION_MULTIPLY2); }
  Routine CheckJackpotCollect() { return CheckRegionCollect(REGION_JACKPOT); }
  Routine CheckMultiply5Collect() { return CheckRegionCollect(REGION_MULTIPLY5); }
  // The four are alike: a region's picture shows once a bonus, when its cells first hold coins.
  Routine CheckRegionCollect(int region);
  bool& CollectedFlagOf(int region);
  Routine BonusReelDownEnd();
  Reel* CellReel(int cell) const;
  // The symbol, while the cell's reel still shows it: pooled symbols move on once a reel turns.
  Symbol* StillShown(const Ref<Symbol>& symbol, int cell) const;

  // ---- The end of the bonus (slot76_bonus_end.cpp)
  Routine HideSymbolCoin();
  std::optional<Coins> TakeSymbolCoin(int cell);
  Routine CountCollectedCoins(Coins total);
  void TextMeshFadeOut(const Ref<WorldText>& text, float duration);
  Routine MultiplyAnimation(Ref<Skeleton> award, int multiply, bool on);
  Routine JackpotAnimation(int kind, bool on);
  Routine SpinJackpotWheel(int kind);
  void JackpotWinHUDAnimation(int kind, bool on);
  using VeskSlotMachine::OpenJackpotPopup;
  Routine OpenJackpotPopup(int kind, Coins coins);
  Routine OpenBonusResultPopup(Coins coins);
  Routine HideRespinBonus();
  Ref<Skeleton> AwardOf(int region) const;

  // ---- Objects of the template
  Ref<Node> mainCamera;
  IntroAnimation introAnimation;
  Ref<ReelController> normalReelController;
  Ref<ReelController> respinBonusReelController;
  Ref<Node> reelNormalBG;
  Ref<Node> reelFreeBG;
  Ref<Node> slotTitle;
  Ref<Animator> slotTitleAnimation;
  Ref<Node> freespinCount;
  Ref<Node> respinCount;
  Ref<Node> respinBonusBoard;
  Ref<Node> respinBonusIntro;
  Ref<Node> respinBonusBG;
  Ref<Node> respinBonusReelBG;
  Ref<Skeleton> multiply2;
  Ref<Skeleton> multiply3;
  Ref<Skeleton> multiply5;
  Ref<Skeleton> jackpotWheel;
  Ref<ParticleEmitter> jackpotCoinParticle;
  Ref<Animator> jackpotWinHUD;
  Ref<Slot76_InstantWinCoinHUD> instantWinCoinHUD;
  Ref<Slot76_JackpotHUD> jackpotHUD;
  Ref<Slot76_HighlightPanel> blackHighlightPanel;

  // ---- State
  bool isSlotIntro = true;
  bool isIntroAnimationComplete = false;
  std::optional<SpinResult> saveSpinResult;
  std::array<bool, MAX_REEL_COUNT> isStickyWildIndex{};
  bool isAddSticky = false;
  int m_readyReels = 0;  // Of the spin under way.
  bool isRespinReel = false;
  bool isCompleteEntry = false;
  ScatterLoop loopHitSymbolCoroutine{{.others = SymbolState::NORMAL}};
  bool isWildWinSFXPlay = false;
  bool isHigh1WinSFXPlay = false;
  Subscription m_readyHandler;
  Subscription m_respinSlowdownHandler;
  Subscription m_freeSpinsLeft;  // While the count is shown.
  LandingCue m_scatterCue;
  LandingCue m_bonusCue;

  std::vector<int64_t> prevExtraData;
  std::vector<BonusHitObject> bonusHitList;
  std::map<int, SymbolsCoinObject> symbolCoinList;
  HeldCells m_lockedCoins;
  bool isMultiply3Collect = false;
  bool isMultiply2Collect = false;
  bool isJackpotCollect = false;
  bool isMultiply5Collect = false;
  Coins jackpotOriCoins = 0;
  Coins totalOriCoins = 0;
  Coins totalCoins = 0;
  Coins sumCoins = 0;
};

}  // namespace lumora
