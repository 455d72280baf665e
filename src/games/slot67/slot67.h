#pragma once

#include <array>
#include <string>
#include <vector>

#include "framework/sound/sfx_audio_clip_info.h"
#include "platform/base/geometry.h"
#include "slot/app/machines/vesk_slot_machine.h"
#include "slot/engine/model/payline_hit_info.h"
#include "slot/engine/model/spin_result.h"

namespace lumora {

class ParticleEmitter;
class Reel;
class Symbol;
class Skeleton;
class Slot67_JackpotUI;
class Slot67_Skyhall;
class Slot67_SuperRespin;

// Stormcrown Citadel: five reels of four rows that can grow to five or six. High symbols held on a
// board of single cells (the super respin) grow their grade through mysteries and end merged into
// tall columns; thunderbolts drop wilds on the spinning reels; scatters start free games whose
// count, and four jackpots, are won on the two reels of the Skyhall.
class Slot67 : public VeskSlotMachine {
 public:
  // ---- Symbols
  static constexpr int SYMBOL_INDEX_HIGH1 = 256;
  static constexpr int SYMBOL_INDEX_HIGH2 = 512;
  static constexpr int SYMBOL_INDEX_HIGH3 = 1024;
  static constexpr int SYMBOL_INDEX_HIGH4 = 2048;
  static constexpr int SYMBOL_INDEX_HIGH = 3840;  // The four high symbols.
  static constexpr int SYMBOL_INDEX_WILD = 4096;
  static constexpr int SYMBOL_INDEX_SCATTER = 8192;
  static constexpr int SYMBOL_INDEX_MYSTERY = 16384;
  static constexpr int SYMBOL_INDEX_STICKY = 20224;  // What the super respin holds.
  static constexpr int SYMBOL_INDEX_BLANK = 32768;

  // ---- The Skyhall's symbols
  static constexpr int SKHSYM_FREEGAME_8 = 65536;
  static constexpr int SKHSYM_FREEGAME_10 = 65537;
  static constexpr int SKHSYM_FREEGAME_12 = 65538;
  static constexpr int SKHSYM_FREEGAME_15 = 65539;
  static constexpr int SKHSYM_BONUS_WHEEL_MAJOR = 65541;
  static constexpr int SKHSYM_BONUS_WHEEL_MINOR = 65542;
  static constexpr int SKHSYM_BONUS_WHEEL_MINI = 65543;
  static constexpr int SKHSYM_GRAND = 65544;
  static constexpr int SKHSYM_MAJOR = 65545;
  static constexpr int SKHSYM_MINOR = 65546;
  static constexpr int SKHSYM_MINI = 65547;
  static constexpr int SKHSYM_MULTIPLY_X2 = 131072;
  static constexpr int SKHSYM_MULTIPLY_X3 = 131073;
  static constexpr int SKHSYM_MULTIPLY_X4 = 131074;
  static constexpr int SKHSYM_MULTIPLY_X5 = 131075;
  static constexpr int SKHSYM_MULTIPLY_X10 = 131076;

  // The main reel and the multiplier reel of the Skyhall; a position p is entry p - 1.
  static const std::array<int, 16> SKHReelStrip;
  static const std::array<int, 5> SKHSubReelStrip;

  enum class JACKPOT_TYPE { NONE = -1, GRAND = 0, MAJOR = 1, MINOR = 2, MINI = 3 };

  // ---- The layout of `extras`
  static constexpr int kCells = 30;
  static constexpr int kColumns = 5;
  static constexpr int kMysteryCountIndex = 30;
  static constexpr int kExpandIndex = 31;
  static constexpr int kGradeIndex = 32;
  static constexpr int kFirstMysteryIndex = 33;
  static constexpr int kBaseRows = 4;
  static constexpr int kWheelLine = -4;

  enum MysteryKind { kNoMystery = 0, kMysteryUp = 1, kMysteryThunder = 2, kMysteryPlus = 3 };

  static constexpr float EXPAND_DURATION = 1.0f;
  static constexpr float REDUCE_DURATION = 0.333f;

  static constexpr char SLOT_WHEELREADY_POPUP_ID[] = "Slot67WheelReadyPopup";
  static constexpr char SLOT_FREESPIN_POPUP_ID[] = "Slot67FreespinPopup";
  static constexpr char SLOT_EXTRASPIN_POPUP_ID[] = "Slot67ExtraspinPopup";
  static constexpr char SLOT_FREESPINRESULT_POPUP_ID[] = "Slot67FreespinResultPopup";
  static constexpr char SLOT_JACKPOT_POPUP_ID[] = "Slot67JackpotPopup";
  static constexpr char SLOT_IDENTITYOFMYSTERY_ID[] = "Slot67IdentityOfMystery";

  // A hit of the Skyhall's main reel: its 1-based position and the pay.
  struct Slot67_SKHReelHitInfo {
    int number = 0;
    PaylineHitInfo wheelHitInfo;
  };

  // ---- Pure rules
  static int GetHighSymbolID(int grade);
  static int GetHighIndex(int grade);
  // The kind of the mystery at a cell, 0 for none; a kind outside 1 to 3 is passed on as it is.
  static int GetMysteryType(int cell, const Extras& extras);
  // A kind as a display index: 1 to 3, else 0.
  static int MysteryLook(int kind) { return kind >= kMysteryUp && kind <= kMysteryPlus ? kind : 0; }
  // The grade after a "Thunder": one step up, or the answer's entry 32 at the top.
  static int ThunderGrade(int grade, const Extras& extras);
  // The jackpot of a wheel symbol, `JACKPOT_TYPE::NONE` for the free-game counts.
  static JACKPOT_TYPE JackpotOfWheelSymbol(int symbol);
  // The multiplier reel's position of a multiplier: 3 for one that the reel lacks.
  static int SubReelPositionOf(int multiplier);
  // The main reel's symbol at a 1-based position; 0 outside the strip.
  static int WheelSymbolAt(int position);
  // The cells in play for a grown-row count: 20, 25 or 30.
  static int CellsInPlay(int expand);
  // Each vertical run of occupied cells as its length in its top cell, the run's other cells 0.
  static std::vector<int> MergedRuns(std::vector<int> occupied, int expand);
  // The list with every negative cell value read as 0.
  static Extras WithoutDamagedCells(const Extras& extras);
  // The free neighbours of a cell, above, below, left and right: -1 where none.
  static std::array<int, 4> NeighboursOf(int cell);

  void Bind(Binder& b) override;
  void Init(BaseSlotModel& slotModel, ISlotHandler& handler,
            const Ref<ISlotUiHandler>& uiHandler) override;

  using VeskSlotMachine::Spin;
  void Spin(SpinOptions options) override;
  void StopSpin(bool forceStop) override;
  using VeskSlotMachine::StopSpin;

  bool IsSuperRespin() const;
  void PlayNormalAutoBGM();
  void StopNormalAutoBGM();
  void TransitionReel();
  // A symbol object has moved to a reel (its `Slot67_SymbolStateTrigger` tells).
  void OnChangeSymbolReel(Symbol& symbol, int reelIndex);

  // The change-over between the base-game reels and the super-respin board.
  void ChangeReel(bool superRespin, bool delayShowUI);
  void SuperRespinEffect();
  void ClearMergedHigh();
  void ChangeToHigh1();
  void UpdateHighSymbol(int from, int to, const Ref<Node>& mergedHigh, bool hit, bool loop);

  int expandReelCount() const { return m_ExpandReelCount; }
  int respinHighGrade() const { return m_RespinHighGrade; }
  const Extras& previousExtras() const { return prevExtras; }
  const std::vector<Ref<Node>>& mergedHigh() const { return m_MergedHigh; }
  const std::vector<bool>& mergedHighHitInfo() const { return m_MergedHighHitInfo; }
  const std::vector<Slot67_SKHReelHitInfo>& reelHitDataList() const {
    return Slot67_ReelHitDataList;
  }
  const Ref<ReelController>& normalReelController() const { return m_NormalReelController; }
  const Ref<Slot67_SuperRespin>& superRespin() const { return SuperRespin; }
  const Ref<Slot67_Skyhall>& skyhall() const { return Skyhall; }
  bool randomWildSpin() const { return m_bRandomWildSpin; }
  Coins runWinSoFar() const { return Slot67_totalWinCoinExceptNotExistLine; }

 protected:
  void OnSlotMachineEnter() override;
  void OnSlotMachineExit() override;

  Routine EnterState() override;
  Routine IdleState() override;
  Routine SpinState() override;
  Routine EndSpinState() override;
  Routine ResultState() override;

  void SpinHandler(const Json& jsonData, Callback<bool> onCompleteCallback) override;
  void OnReelSlowdownEndHandler(int reelIndex, Reel& reel) override;
  void OnReelEndHandler(int reelIndex, Reel& reel) override;
  void HandlingReentryRespin() override;

  Routine HitSymbolsAndDrawPaylinesCoroutine(SpinResult spinData) override;
  void StopBigwinLoopHitSymbolsAndDrawPaylines() override;

  Routine FreespinCoroutine(SpinResult spinData) override;
  // The scatters in the rows in play, sticky ones counted.
  RowsByReel ScatterCells() const override;
  Routine OpenFreeGamePopup() override;
  Routine OpenExtraPopup() override;
  Routine OpenFreespinsResultPopup() override;
  RunPopups GetRunPopups() const override;

  void PlayIntroSFX() override;
  void PlayWinSFX() override;
  void StopWinSFX() override;
  void ShowHighlightPanel() override;

 private:
  // ---- Spin
  ReelFlags BoardSpinFlags(ReelFlags flags);
  void SetBoardStopDelays(ReelFlags flags);
  void PickSpinSound();
  void StopPickedSpinSound();
  void GiveBoardStrips(const SpinResult& result);
  void GiveBaseStrips(const SpinResult& result, bool rewrite);
  void ShowReelAccEffect(int reelIndex);
  void HideReelAccEffect();
  int GetResultSymbolCount(int reelIndex, int symbolID) const;
  Routine ScatterTease(Ref<Symbol> symbol);
  Routine OpenBoardAfterDelay();
  bool FreeGamesRun() const;
  bool RespinRuns() const;
  bool IsRespinInFreeGames() const;

  // ---- Thunderbolt wilds
  Routine ThunderBoltCoroutine();
  void RandomStickyWildSymbol();

  // ---- The board
  Routine SuperRespinMysteryCoroutine(SpinResult spinData);
  Routine IdentityOfMysteryPopup(std::string mysteryType);
  Routine MysteryUp(Extras current);
  Routine MysteryThunder(Extras current);
  Routine MysteryPlus(std::vector<int> neighbours);
  Routine RespinHitSymbolCoroutine(SpinResult spinData);
  // An idle merged-high object, or a new one: the pool grows on demand.
  Ref<Node> TakeMergedHigh();
  Ref<Node> MakeMergedHigh() const;
  Symbol& BoardSymbol(int cell) const;
  void SetBoardCell(int cell, int id, SymbolState state, int index);

  // ---- Free games and the Skyhall
  Routine SkyhallCoroutine(std::vector<Slot67_SKHReelHitInfo> wheelData, SpinResult spinData);
  Routine JackpotCoroutine(int jackpotIndex, Coins jackpotCoin, Coins winCoins);
  using VeskSlotMachine::OpenJackpotPopup;
  Routine OpenJackpotPopup(int jackpotIndex, Coins jackpot);
  Routine WheelStartPopup();

  // ---- Template
  Ref<Node> ReelCamera;  // The view of the reels: its scale follows the rows in play.
  Ref<Node> ReelBG;
  Ref<Node> ReelWindow;  // What of the reels is seen.
  Ref<Node> ReelFrameLeft;
  Ref<Node> ReelFrameRight;
  Ref<Node> ReelOutFrame;
  Ref<Node> LineObjectL;
  Ref<Node> LineObjectR;
  float CameraSize_4 = 3.75f, ReelPosY_4 = -1.62f, ReelBGPosY_4 = 0, ReelFrameLeftPosX_4 = -4.56f,
        ReelFrameRightPosX_4 = 4.56f;
  float CameraSize_5 = 4.7f, ReelPosY_5 = -1.07f, ReelBGPosY_5 = 0.55f,
        ReelFrameLeftPosX_5 = -3.648f, ReelFrameRightPosX_5 = 3.648f;
  float CameraSize_6 = 5.69f, ReelPosY_6 = -0.48f, ReelBGPosY_6 = 1.14f,
        ReelFrameLeftPosX_6 = -3.04f, ReelFrameRightPosX_6 = 3.04f;
  std::vector<float> WindowHeights;  // Of `ReelWindow`, for four, five and six rows.
  Ref<Slot67_SuperRespin> SuperRespin;
  Ref<Skeleton> RespinEffect;
  std::vector<Ref<Node>> AddHighObject;
  Ref<Skeleton> Herald;
  Ref<Slot67_Skyhall> Skyhall;
  Ref<Slot67_JackpotUI> JackpotHUD;
  Ref<ParticleEmitter> PopCoinPS;
  Ref<Node> ReelAcc;
  Ref<Skeleton> ReelAccSkel;
  Ref<Node> MergedHighLayer;  // Where the merged high symbols stand over the board.
  float reelAccEffectTime = 3;
  float MergedHighStepY = 0.65f;  // How far a merged run's object stands below its top cell a row.

  // ---- State
  bool m_bCompleteEntry = false;
  Ref<ReelController> m_NormalReelController;
  RoutineHandle m_ThunderBoltCor;
  Coins Slot67_totalWinCoinExceptNotExistLine = 0;
  std::vector<Ref<Node>> m_MergedHighObjectPool;  // Idle objects.
  std::vector<Ref<Node>> m_MergedHigh;
  std::vector<bool> m_MergedHighHitInfo;
  Extras prevExtras;
  bool m_bTransing = false;
  bool m_bRespinInFreeGames = false;  // The super respin under way was won in free games.
  bool m_bRandomWild = false;
  bool m_bRandomWildSpin = false;
  std::vector<Vec2> m_SymbolPos;
  std::vector<Slot67_SKHReelHitInfo> Slot67_ReelHitDataList;
  int m_ExpandReelCount = 0;
  int m_RespinHighGrade = 0;
  float firstReelStopDelaySR = 0.3f;
  float nextReelStopDelaySR = 0.1f;
  int m_idxSpinSFX = -1;
  bool m_bPlayAutoBGM = false;
  bool m_autoSpinWatched = false;
};

// On every symbol: tells the machine when its symbol moves to a reel.
class Slot67_SymbolStateTrigger final : public Component {
 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  void OnChangeReel(int reelIndex);

  Ref<Slot67> m_machine;
  Ref<Symbol> m_symbol;
};

// On symbol objects: the sorting order of some renderers by the reel the symbol is on.
class Slot67_SymbolSortingOrder final : public Component {
 public:
  struct RendererInfo {
    Ref<Node> renderer;
    int additionalSortingOrder = 0;
    void Bind(Binder& b);
  };
  struct OrderInfo {
    int reelIndex = 0;
    int sortingOrder = 0;
    void Bind(Binder& b);
  };

  void Bind(Binder& b) override;
  void OnChnageReelHandler(int reelIndex);

  std::vector<RendererInfo> spriteRenderers;
  std::vector<OrderInfo> OrderInfoList;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  Ref<Symbol> m_Symbol;
};

}  // namespace lumora
