#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/geometry.h"
#include "slot/app/machines/vesk_slot_machine.h"
#include "slot/kit/board/tall_pieces.h"
#include "slot/kit/reels/stop_gate.h"
#include "slot/kit/runs/intro_gate.h"

namespace lumora {

class Camera;
class Slot102_InstantWinCoinHUD;
class Slot102_Payline;
class Symbol;

// Torvane Firepeaks: five reels of four rows under a volcano. A stack of wilds stands as one wild
// four cells tall that reaches beyond the window; the embers (256) turn into wilds on the reels of
// a line win, and on every reel in free spins. In the base game a wild chance drops wilds onto
// cells while the reels still spin. In free spins the wilds stay, fly to new cells at every spin
// and carry multipliers that grow where they meet; a multiplied win is told in two steps, the
// multiplied lines in red.
class Slot102 final : public VeskSlotMachine {
 public:
  static constexpr int WildID = 1024;
  static constexpr int kTopPiece = 4096;  // The tall wild's pieces double from its top cell down.
  static constexpr int kBottomPiece = 32768;
  static constexpr int kPieceAbove = 2048;  // Any id above is a piece, for the landing sound.
  static constexpr int kReels = 5;
  static constexpr int kRows = 4;
  static constexpr int kCells = kReels * kRows;
  static constexpr int kExtraPositions = 3;  // On each side of a reel's window.
  // Where each block of cells begins in `extras` and `enterExtras`.
  static constexpr int kDropBlock = 0;         // Above 0: a wild chance drops a wild there.
  static constexpr int kMultiplierBlock = 20;  // The multiplier of the wild on the cell.
  static constexpr int kWildBlock = 40;  // Above 0: a wild stands there; bits name its sources.

  // One wild on the board after a free spin.
  struct wildStartIndex {
    int startIndex = 0;
    int startMul = 0;
  };
  // One wild's move at the next free spin.
  struct wildMovePos {
    int startIndex = 0;
    Vec3 endPos;
    int startMul = 0;
    int endMul = 0;  // 0 for a wild that leaves the board.
    Ref<Node> go;
    int endIndex = 0;  // -1: it leaves the board.
    int cnt = 0;       // The how-manieth move into its target, from 0; -1 for one that leaves.
  };

  // The tall wild's pieces, from the server's wilds.
  static const TallSymbol& TallWild();
  // The pieces of the tall wild below (k > 0) a bottom row that shows `bottom`, or above a top row
  // that shows `top`; 0 where the wild does not go on.
  static int PieceBelow(int bottom, int k) { return bottom << k; }
  static int PieceAbove(int top) { return top / 2; }
  // The moves into cell `index` of the wilds recorded at `recorded`, by the bits of `movePos`.
  // Positions are left for the caller; the first move into a cell has `cnt` 0.
  static std::vector<wildMovePos> MovesInto(int64_t movePos, int index,
                                            const std::vector<wildStartIndex>& recorded,
                                            int endMul);
  // The wilds that a result's (or the enter answer's) `extras` leave on the board, cell by cell.
  // The list is read only as far as it goes, and no further than the board's cells.
  static std::vector<wildStartIndex> WildsOn(const Extras& extras);
  // The multiplied part of a result: pay less pay before the multiplier, of the pays with a
  // multiplier of 2 or more.
  static Coins MulWinCoinOf(const SpinResult& result);

  void Bind(Binder& b) override;

  using VeskSlotMachine::Spin;
  void Spin() override;
  void Spin(SpinOptions options) override;
  using VeskSlotMachine::StopSpin;
  void StopSpin(bool forceStop) override;
  void StopSpin(ReelStop stop) override;

  // Called by the anticipation effect of the template.
  void OnStartReelAccHandler();
  void OnReelAccStart(int reelIndex);

  // For the tests.
  bool isSlotIntroPopup() const { return m_intro.IsOpen(); }
  bool isSlotStop() const { return m_stopGate.Admits(); }
  const std::vector<wildStartIndex>& WildMoveStartInfo() const { return wildMoveStartInfo; }
  const std::vector<wildMovePos>& WildMoveObject() const { return wildMoveObject; }
  const std::array<int, kCells>& LongWildIndex() const { return longWildIndex; }
  Coins MulWinCoins() const { return mulWinCoins; }
  Coins WinCoins() const { return winCoins; }
  Coins OriWinCoins() const { return oriWinCoins; }

 protected:
  void OnSlotMachineEnter() override;
  void OnSlotMachineExit() override;
  void HandlingReentryFreespins() override;
  void OnChangeMode(const std::string& mode) override;

  Routine SpinState() override;
  Routine ResultState() override;
  void SpinHandler(const Json& jsonData, Callback<bool> onCompleteCallback) override;
  ReelStrips OnSpinHandler(int reelIndex, ReelStrips reelStrips) override;

  void OnReelSlowdownStartHandler(int reelIndex, Reel& reel) override;
  void OnReelSlowdownReachedStopLine(Reel& reel) override;
  void OnReelSlowdownEndHandler(int reelIndex, Reel& reel) override;
  void OnReelEndHandler(int reelIndex, Reel& reel) override;

  Routine HitSymbolsAndDrawPaylinesCoroutine(SpinResult spinData) override;
  Routine MultiplySymbolsCoroutine(SpinResult spinData) override;
  void DoSkipHitAllSymbols() override;
  void HitSymbols(const RowsByReel& hitIndexList, bool showHighlightSymbols = true,
                  int stateIndex = 0, int otherIndex = 0,
                  bool ignoreStickySymbols = false) override;
  void ResetSymbols(bool hideHighlightSymbols = true) override;
  void DrawPaylinesAll() override;
  Routine HitSymbolsAndDrawPaylinesSequence(float delay, bool ignoreNotExistLines,
                                            bool showHighlightPanel) override;
  void StartLoopHitSymbolsAndDrawPaylines() override;

  Routine FreespinCoroutine(SpinResult spinData) override;
  using VeskSlotMachine::FreeSpinsResultPopupCoroutine;
  Routine FreeSpinsResultPopupCoroutine(Coins winCoins) override;
  Routine OpenFreeGamePopup() override;
  Routine OpenExtraPopup() override;

  void PlayNormalBGM() override;
  void PlayFreespinBGM() override;
  void PlayWinSFX() override;
  void StopWinSFX() override;

 private:
  // The intro.
  Routine slotIntroAniPlay();
  void SetDimReel(int index);
  Routine fadeOutBGM(std::string mode);
  Routine AwaitStopGate();
  void SetBackgrounds(bool freeSpins);

  // Cells: column + 5 x row from the top; the engine's rows count from the bottom. The places of
  // the cells, and of two rows below the board, are taken on entering, while the reels stand
  // still: the wilds of free spins fly while they turn.
  void initSymbolPosition();
  Vec3 CellPosition(int cell) const;
  static int WildCellsIn(const Extras& extras);
  Symbol& SymbolOfCell(int cell) const;

  // Wild objects and their labels.
  static void initMultMoveWildSymbol(Node& go);
  static void resetMulObjext(Node& go);
  static void ShowMulLabel(Node& go, int mul);
  static void PlayMulHit(Node& go, int mul);
  void wildMulObjectReset();

  // Tall wilds and the embers' conversion.
  int getWildCnt(const Reel& reel) const;
  void searchHitWinIndex();
  Routine changeWildSymbol(bool isBigSym);
  void initParticleBG();
  void removeParticleBG();
  void ShowParticle(int cell, bool shown);

  // Wild chance.
  void initNormalWildList();
  void normalWildAdd();
  Routine OpenNormalWildPopup();
  Routine ShowNormalWildAni();
  void LetWildsAppear();  // Once a popup.

  // Moving wilds.
  void setWildSartIndex();
  Routine setMoveWild();
  void setWildMoveObejct(int64_t movePos, int index);
  void setReelOutwildMoveObject();
  Routine endMoveWild();
  void removeWildMoveFrame();
  Ref<Node> NewMovingWild(Vec3 at);

  // The win display.
  Coins getMulWinCoin() const;
  void SetWinDuration(bool isMul);
  void MulWinCountSkip();
  void DrawPaylinesAllMul();
  Ref<Slot102_Payline> Payline() const;

  // Set in the template.
  Ref<Node> normalBG;
  Ref<Node> freeBG;
  Ref<Node> wildMoveFrame;
  Ref<Node> particleFrame;
  Ref<Node> normalWildFrame;
  Ref<Node> slotIntorAni;
  Ref<Node> slotBG;
  Ref<Node> mainCamera;
  std::vector<Ref<Node>> dimReel;
  Ref<Node> freeAceel;
  Curve aniCurve = Ease::InOutSine;
  Ref<Slot102_InstantWinCoinHUD> winCoinHud;

  IntroGate m_intro{IntroGate::Holding::SpinsWithoutAnswer};
  StopGate m_stopGate;
  bool m_wildsAppear = false;  // The wild chance's wilds have begun to appear.
  bool _isMulCount = false;
  bool isMoveWild = false;
  Coins winCoins = 0;
  Coins oriWinCoins = 0;
  Coins mulWinCoins = 0;
  std::array<int, kCells> longWildIndex{};  // By reel + 5 x row from the bottom.
  std::array<Vec3, kCells + 2 * kReels> initSymbolPos{};
  std::vector<Ref<Node>> particleBG;
  std::array<bool, kReels> isHitWinIndexArray{};
  std::vector<wildMovePos> wildMoveObject;
  std::vector<wildStartIndex> wildMoveStartInfo;
  std::vector<Ref<Symbol>> normalWildList;  // By cell.
};

}  // namespace lumora
