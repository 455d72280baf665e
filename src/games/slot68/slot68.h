#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/geometry.h"
#include "slot/app/machines/vesk_slot_machine.h"
#include "slot/kit/board/landing_cue.h"
#include "slot/kit/board/prize_symbol.h"
#include "slot/kit/reels/held_cells.h"

namespace lumora {

class Animator;
class Skeleton;
class Slot68_BucksSymbol;
class Slot68_Top;
class VeskScene;
class WorldText;

// Velvet Vault Heist: five reels of three rows, and in their place during a hold-and-spin a board
// of fifteen one-cell reels, three under each column. Money bags carry coin prizes and four
// jewels the progressive jackpots; while respins last every landed bag and jewel holds its cell
// and only the empty cells spin, and at the end each one is collected into the board's total. A
// full board of the grand jewel pays the grand jackpot. Three alarms start free spins, and on a
// marked spin the thief's wild sweep holds the reels for a moment.
class Slot68 : public VeskSlotMachine, public PrizeSymbolListener {
 public:
  static constexpr int BUCKS_SYMBOL_ID = 2048;
  static constexpr int BUCKS_SYMBOL_MYSTERY = 4096;  // Stands for a bag or a jewel.
  static constexpr int BLANK_SYMBOL_ID = 8192;       // An empty cell of the board.
  static constexpr int BUCKS_SYMBOL_MAJOR = 16384;
  static constexpr int BUCKS_SYMBOL_MINOR = 32768;
  static constexpr int BUCKS_SYMBOL_MINI = 65536;
  static constexpr int BUCKS_SYMBOL_GRAND = 131072;

  // What a bag shows, in total bets, while its real prize is not known.
  static constexpr std::array<int64_t, 12> MULTIPLIER_ARRAY{1, 2, 3, 4, 5, 6, 7, 8, 13, 15, 20, 25};
  // Where the coin values begin in `extras` and `enterExtras`: entry 15 + cell.
  static constexpr int BUCKS_VALUE_INDEX = 15;
  static constexpr float TIME_WAIT_PARTICLE = 0.7f;
  static constexpr float TIME_MOVE_PARTICLE = 0.5f;

  static constexpr char POPUP_FREE_START[] = "Slot68_FreeSpinStartPopup";
  static constexpr char POPUP_FREE_END[] = "Slot68_FreeSpinEndPopup";
  static constexpr char POPUP_FREE_RETRIGGER[] = "Slot68_FreeSpinRetriggerPopup";
  static constexpr char POPUP_JACKPOT[] = "Slot68_JackpotPopup";
  static constexpr char POPUP_RESPIN[] = "Slot68_RespinPopup";

  static constexpr int kColumns = 5;
  static constexpr int kRows = 3;
  static constexpr int kCells = kColumns * kRows;

  // Also the index of the jackpot's amount in `progs`.
  enum class JackpotType { NONE = -1, GRAND = 0, MAJOR = 1, MINOR = 2, MINI = 3 };

  // A cell of the server's board (column + 5 x row, rows from the top) and the cell reel that
  // shows it (row + 3 x column), both ways.
  static int CellReelOf(int cell) { return cell / kColumns + kRows * (cell % kColumns); }
  static int CellOfCellReel(int reel) { return reel / kRows + kColumns * (reel % kRows); }
  // A bag or one of the four jewels.
  static bool IsHeldType(int id) { return id == BUCKS_SYMBOL_ID || id >= BUCKS_SYMBOL_MAJOR; }
  static JackpotType GetJackpotTypeOfSymbol(int symbolID);
  // A bag's multiplier of the total bet that a landing sounds high for.
  static constexpr int64_t kHighMultiplier = 5;
  // The landing sound of a reel's visible ids: 2 high, 1 a bag, 0 none.
  static int BucksGrade(const std::vector<int>& ids, const std::vector<int64_t>& multipliers);
  // What the win meter shows during the collection: the collected coins with the run's total,
  // less this answer's own pays and the last paid spin's "totwin". Never below nothing.
  static Coins BottomWinCoin(Coins winCoin, Coins runTotal, Coins resultWin, Coins resultJackpot,
                             Coins prevWin);
  static int64_t GetRandomMultiplierValue();
  // Ten points on the quadratic curve from `start` through `control` to `end`.
  static std::vector<Vec3> GetPathBezierCurve(Vec3 start, Vec3 control, Vec3 end);

  Slot68();
  void Bind(Binder& b) override;
  void Init(BaseSlotModel& slotModel, ISlotHandler& handler,
            const Ref<ISlotUiHandler>& uiHandler) override;

  using VeskSlotMachine::Spin;
  void Spin(SpinOptions options) override;

  // For the game's components.
  const Ref<WorldText>& GetHighFont() const { return _highPrizeFont; }
  const Ref<WorldText>& GetLowFont() const { return _lowPrizeFont; }
  bool IsRespinSection() const { return _isRespinSection; }
  void OnPrizeSymbolPlaced(PrizeSymbol& prize, Symbol& symbol, int reelIndex) override;
  // Gives a bag that a reel has just taken the server's prize when it rests in the reel's
  // window, and a random multiplier otherwise.
  void OnChangeSymbolReel(Symbol& symbol, int reelIndex);
  void UpdateSymbolPrize(Symbol& symbol);
  // The server's coins on a bag, exactly.
  void SetServerPrize(Symbol& symbol, int64_t coins);

  // The jackpot of the current result, by its pay on line -2; and a jackpot's amount.
  JackpotType GetJackpotType() const;
  Coins GetJackpotCoin(JackpotType jackpotType) const;

  // The two boards.
  void ChangeRespinReel();
  void ChangeNormalReel();
  void UpdateBottomWinCoin(Coins winCoin, float duration);
  void SetTotalRespinCoin();
  void MoveParticle(int reelIndex);
  void ClearParticleMoveLayer();
  void ClearWildMoveLayer();
  void StartLoopHitBucks();
  void StopLoopHitBucks();
  void StartLoopRespinBucks();
  void StopLoopRespinBucks();
  // Offered for the template's animation events; nothing in the game starts them.
  Routine MoveParticles();
  Routine MoveWildSymbols();

  void DevDebugFunc_0() override;

  Coins totalRespinCoin = 0;

  // A particle of the collection and the points of its way.
  struct ParticleMoveInfo {
    Ref<Node> particle;
    std::vector<Vec3> path;
  };

 protected:
  void OnSlotMachineEnter() override;
  void OnSlotMachineExit() override;
  void OnFrame() override;

  Routine SpinState() override;
  Routine ResultState() override;
  void SpinHandler(const Json& jsonData, Callback<bool> onCompleteCallback) override;
  ReelStrips OnSpinHandler(int reelIndex, ReelStrips reelStrips) override;
  void OnReelSlowdownEndHandler(int reelIndex, Reel& reel) override;
  void OnBetChange(Coins value) override;
  void OnChangeMode(const std::string& mode) override;
  void SaveSymbols() override;
  void OnResultSkip() override;

  void HandlingReentryFreespins() override;
  void HandlingReentryRespin() override;

  RunPopups GetRunPopups() const override;
  void OnRunPopupOpening(RunPopupKind kind) override;

  Routine RespinCoroutine(SpinResult spinData) override;
  Routine OpenRespinPopup() override;
  Routine ShowStickySymbolsForRespin(Extras extras, int startIndex,
                                     bool showHighlightPanel) override;

 private:
  // ---- Entering and the intro
  void InitRespinReel();
  Routine DelayToAnimationCoroutine();
  void SkipIntro();
  void DisableIntroAnimation();
  void PlayRespinBGM();
  void ShowReels(bool respin);

  // ---- The spin
  // Whether every cell's entry of the answer's `extras` is empty or a symbol of the game, and
  // names one for each mystery bag of the result.
  bool NamesKnownSymbols(const Json& answer) const;
  // Whether an answer inside respins carries the win that the run has come to.
  bool CarriesTheRunsWin(const Json& answer) const;
  Routine ShowWildSymbolsIntro();
  // The ids that the cell reels show, held copies first, by cell reel.
  Extras CellReelIds() const;

  // ---- The hold and spin
  Routine AddedStickyCoroutine();
  Routine RespinEndCoroutine(SpinResult spinData);
  Routine LoopRespinBucksCoroutine();
  Routine LoopHitBucksCoroutine();
  Reel* CellReel(int reelIndex) const;
  std::optional<ParticleMoveInfo> MakeParticle(int reelIndex, float depth) const;
  static void FlyParticle(const ParticleMoveInfo& flight);

  // ---- Jackpots
  Routine JackpotCoroutine();
  Routine ChangeBucksSymbolState(SymbolState state, float delay);
  using VeskSlotMachine::OpenJackpotPopup;
  Routine OpenJackpotPopup(JackpotType jackpotType, Coins winCoin);

  Ref<ReelController> _reelControllerNormal;
  Ref<ReelController> _reelControllerRespin;
  Ref<Slot68_Top> _topBoard;
  Ref<Node> _particleLayer;
  Ref<Node> _wildMoveLayer;
  Ref<Skeleton> _wildSkel;
  Ref<WorldText> _highPrizeFont;
  Ref<WorldText> _lowPrizeFont;
  float _addWildAnimateTime = 3;

  bool _isRespinSection = false;
  bool _isWait = false;
  bool _isIntro = false;
  Coins _prevWinCoin = 0;
  std::vector<Ref<Symbol>> _loopSymolList;
  std::vector<ParticleMoveInfo> _particleMoveList;
  std::vector<Ref<Node>> _wildMoveObjectList;
  Ref<Animator> _animator;
  Ref<VeskScene> _scene;
  RoutineHandle _delayAnimCoroutine;
  RoutineHandle _winBucksCoroutine;
  RoutineHandle _respinBucksCoroutine;

  HeldCells m_held;  // By cell reel.
  LandingCue m_scatter;
};

}  // namespace lumora
