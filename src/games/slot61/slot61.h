#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/events/observable.h"
#include "slot/app/machines/vesk_slot_machine.h"
#include "slot/kit/reels/held_cells.h"
#include "slot/kit/reels/respin_grid.h"

namespace lumora {

class Skeleton;
class Text;

// Empress of Twin Tides: five reels of four rows. A winning stack of one high symbol is covered
// by one big animated symbol. When the server starts a respin run, the first reel is covered by
// a four-row symbol and the board turns into twenty one-cell reels, of which only those without
// the respin symbol spin again. Free spins open with a pick of three cards whose outcome the
// server has fixed. Wins are framed cell by cell instead of drawn as lines.
class Slot61 : public VeskSlotMachine {
 public:
  static constexpr int WOMANSYMBOL_ID = 512;
  static constexpr int WILDSYMBOL_ID = 1024;
  // Any id from the first to the second can form a big symbol.
  static constexpr int kLowestBigSymbol = 128;
  static constexpr int kHighestBigSymbol = 1024;
  // A bottom-row symbol up to this id runs as its own teaser.
  static constexpr int kHighestOwnTeaser = 512;
  // The look of 512 in cells that a big symbol covers, and beside respin cells.
  static constexpr int kWomanUnderCover = 513;
  // On the answer that starts a respin run, shown as the wild.
  static constexpr int kRespinStartWild = 2048;
  // What the respin cells without the respin symbol show when the run starts.
  static constexpr int kRespinFiller = 4096;

  static constexpr int kColumns = 5;
  static constexpr int kRows = 4;
  static constexpr int kCells = kColumns * kRows;

  // A big symbol found in the current result.
  struct bigSymbolInfo {
    int bigSymbolID = 0;
    int ReelIndex = 0;
    int AniStartPos = 0;  // The reel row of the stack's bottom cell.
    std::string AniName;  // Its intro.
  };
  // The big symbol shown on a reel, and its loop.
  struct bigSymbolWinAniInfo {
    Ref<Node> go;
    std::string AniName;
  };

  void Bind(Binder& b) override;

  using VeskSlotMachine::Spin;
  void Spin(SpinOptions options) override;

  // The anticipation's start and end, bound on the template.
  void OnStartReelAccHandler(int reelIndex);
  void OnEndReelAccHandler(int reelIndex);

  Routine OpenFreeGamePopup() override;

  // The normal grid, as it was at enter, and the grid of twenty cells.
  const Ref<ReelController>& normalReels() const { return _reelControllerNormal; }
  const Ref<ReelController>& respinReels() const { return _reelControllerRespin; }
  bool IsRespinGridInUse() const { return isChangeReel; }
  int respinSymbol() const { return reSpinSymbolID; }
  const std::vector<bigSymbolInfo>& bigSymbols() const { return bigSymbolInfoList; }
  // The big symbol shown on a reel; none where there is none.
  Ref<Node> BigSymbolOn(int reel) const;
  int currentRespinCount() const { return cureentRespinCnt.Get(); }
  int totalRespinCount() const { return totalRespinCnt.Get(); }

  // Respin reel numbers run down each column: 4 x column + row from the top.
  static int RespinReelOf(int column, int rowFromTop) { return column * kRows + rowFromTop; }
  // Cell numbers run along each row: column + 5 x row from the top.
  static int CellOf(int column, int rowFromTop) { return column + kColumns * rowFromTop; }

  // Records the normal grid and builds the respin grid, as the enter does.
  void InitializeReelControllers();

 protected:
  void OnSlotMachineEnter() override;
  void OnSlotMachineExit() override;

  void SpinHandler(const Json& jsonData, Callback<bool> onCompleteCallback) override;
  void OnReelSlowdownEndHandler(int reelIndex, Reel& reel) override;
  void OnReelSlowdownStartHandler(int reelIndex, Reel& reel) override;
  Routine EndSpinState() override;

  Routine ResultState() override;
  Routine HitSymbolsAndDrawPaylinesCoroutine(SpinResult spinData) override;
  Routine ReplayPay(PaylineHitInfo pay, float delay, bool showHighlightPanel) override;
  bool DrawsLinesInReplay() const override { return false; }
  void StopLoopHitSymbolsAndDrawPaylines() override;
  void HitSymbols(const RowsByReel& hitIndexList, bool showHighlightSymbols, int stateIndex,
                  int otherIndex, bool ignoreStickySymbols) override;

  Routine StartFreeSpins() override;
  void SetFreespins(bool active, int cnt, int totalCnt) override;
  RunPopups GetRunPopups() const override;
  void OnRunPopupClosed(RunPopupKind kind) override;

  void HandlingReentryRespin() override;

  // The big symbol's intro starts from the skeleton's set-up pose.
  virtual bool ResetsBigSymbolPose() const { return true; }

 private:
  // ---- Set-up
  void setDimmedReel(int reel);
  void setTitleObject(bool normal);
  void initWinbox();
  void reSetWinbox();

  // ---- The spin
  ReelStrips OnSpinHandler1(int reelIndex, ReelStrips strip);
  void MarkTeaser(int reelIndex) const;
  static void FillFrom(ReelStrips& strip, int from, int id);

  // ---- Big symbols and win boxes
  void showWinBox(const PaylineHitInfo* pay);
  void ShowWinBoxesOf(const PaylineHitInfo& pay);
  void removeBigSymbol();
  void searchHitWinIndex();
  void initBigSymbolWinAni();
  bool serchBigSymbol(int reel);
  void setBigSymbolWinIndex(int reel, int startRow, int count);
  Routine showBigSymbol();
  Routine playBigSymbolSound();
  void hitBigSymbolAni(const std::vector<int>& reels);
  void reSetHitBigSymbolAni();
  static std::string getBigSymbolAniName(std::string_view name);
  static std::string getNormalBigSymbolName(std::string_view name);
  // Makes "Symbol_" + id over a reel and plays its intro on "Hit" at that sorting order.
  Ref<Node> PlaceBigSymbol(int id, int reel, int row, std::string_view intro, int sortingOrder);
  Routine ShowScatterIntroSymbols();

  // ---- The respin grid
  void InitRespinReel();
  void initReSpinCnt();
  void PrepareRespin(SpinOptions& options);
  void RespinStartAnswer(const ReelStripsHelper& strips);
  // An answer without a respin symbol, such as a run's last without `extras`, keeps the last one.
  void RespinAnswer(ReelStripsHelper& strips, int lastRespinSymbol);
  void UseRespinSymbol(ReelStripsHelper& strips, int id);
  Routine changeRespinReel();
  void changeNormalReel();
  void OnReelSlowdownStartHandler1(int reelIndex, Reel& reel);
  void OnReelSlowdownEndHandler1(int reelIndex, Reel& reel);
  void OnReelSpinHandler1(int reelIndex, Reel& reel);
  Routine setRespinFxAni(int column, bool isDelay);
  Routine showReSpinAni();
  Routine reSpinAppearSymbolAni(int reelIndex);
  void ShowGrid(bool normal);
  // The respin grid's cells held by the respin symbol, by cell number, in these values.
  ReelFlags HeldIn(const Extras& grid) const { return m_held.MaskOf(grid); }

  // Set on the template.
  Ref<ReelController> _reelControllerRespin;
  Ref<Node> bigSymLayer;
  Ref<Node> winBoxLayer;
  Ref<Node> respinIntro;
  Ref<Node> respinStart;
  Ref<Text> CurrentRespinCount;
  Ref<Text> TotalRespinCount;
  Ref<Node> RespinBG;
  std::vector<Ref<Node>> ReSpinFXAni;  // By column.
  std::vector<Ref<Node>> TitleObject;  // The normal title, then the respin title.
  std::vector<Ref<Node>> DimmedReel;   // By reel.

  // At run time.
  Ref<ReelController> _reelControllerNormal;
  std::array<float, kRows> yPosArray{};           // Of reel 0's rows, by reel row.
  std::vector<Ref<Node>> winBox;                  // By column + 5 x reel row.
  std::vector<Ref<Node>> lightBox;                // By respin reel.
  std::array<bool, kCells> isHitWinIndexArray{};  // By cell number.
  std::array<std::array<bool, kRows>, kColumns> bigSymbolWinIndex{};  // By reel and reel row.
  std::vector<bigSymbolInfo> bigSymbolInfoList;
  std::array<bigSymbolWinAniInfo, kColumns> addBigSymbolObject;
  bool isBigSymbol = false;
  bool isChangeReel = false;
  int reSpinSymbolID = 0;
  Observable<int> cureentRespinCnt;
  Observable<int> totalRespinCnt;
  std::array<bool, kColumns> isPlayStopSFX{};
  RoutineHandle m_respinSFSeq;
  RoutineHandle m_handOver;
  static constexpr std::array<int, 3> ranSym = {128, 256, 512};

  // A cell of the respin grid is held while it shows the run's respin symbol.
  HeldCells m_held{{.cellCount = kCells, .holds = [this](int64_t entry) {
                      return reSpinSymbolID != 0 && entry == reSpinSymbolID;
                    }}};
};

// The high-roller edition: its big symbols start their intro from the pose they have.
class Slot1061 final : public Slot61 {
 protected:
  bool ResetsBigSymbolPose() const override { return false; }
};

// A component for the respin grid's template: its strips of the mode "respin", from a random
// position. The machine itself treats the grid as a plain reel controller.
class Slot61_ReelController final : public RespinGridReelController {};

// Places the reels of the controller beside it column by column, `column` reels to a column from
// the top down. It centres the grid as if it had `column` columns.
class Slot61_ReelLayout final : public ColumnGridLayout {
 public:
  Slot61_ReelLayout() {
    reelWidth = 1.68f;
    reelHeight = 1.23f;
    spaceX = 0.04f;
    spaceY = 0.02f;
  }
};

}  // namespace lumora
