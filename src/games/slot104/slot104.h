#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/geometry.h"
#include "slot/app/machines/vesk_slot_machine.h"
#include "slot/kit/board/tall_pieces.h"
#include "slot/kit/runs/intro_gate.h"

namespace lumora {

class Button;
class Skeleton;
class Slider;

// Amber Caravan Trail: five reels of three rows. The two high symbols stand as tall pieces over
// one, two or three rows. Every coin that lands flies into the gauge above the reels, which fills
// the stretch of the trail towards the next of five oases on the map; a full stretch moves play to
// a board of fifteen one-cell reels that collects one symbol kind while the others respin. Three
// compasses start free spins.
class Slot104 : public VeskSlotMachine {
 public:
  static constexpr int H1SYBOL_ID = 256;
  static constexpr int H2SYBOL_ID = 512;
  static constexpr int EMPTY_SYMBOL_ID = 4096;
  static constexpr int COIN_SYMBOL_ID = 8192;
  static constexpr int kReels = 5;
  static constexpr int kRows = 3;
  static constexpr int kCells = kReels * kRows;
  static constexpr int kStations = 5;

  // ---- Rules, for the game and its tests

  // The rows of a reel's strip that a result column fills are 0 (bottom) to 2 (top). The high
  // symbols among them become the pieces of one tall symbol: H + 2 at its foot, H at its head.
  static void WriteTallPieces(ReelStrips& strip);
  static const TallSymbol kTallSymbols;
  // What stands beside the visible rows: stray pieces become low symbols (`lowOf` draws 0..7 for
  // 2^r), and a tall symbol cut by the top or bottom row is completed above or below it.
  static void CompleteTallPieces(ReelStrips& strip, const SharedList<int>& column,
                                 const std::function<int()>& lowOf);
  static bool IsPiece(int id) {
    return (id >= H1SYBOL_ID && id <= H1SYBOL_ID + 2) || (id >= H2SYBOL_ID && id <= H2SYBOL_ID + 2);
  }
  // The result column is one whole tall symbol.
  static bool IsWholeTallSymbol(const SharedList<int>& column);
  // The respin board's reel of a server cell (column + 5 x row from the top).
  static int RespinReelOfCell(int cell) { return (cell % kReels) * kRows + cell / kReels; }
  // The slider's value of a server gauge (0..1000): 64 empty, 1000 full.
  static float GaugeSliderValue(int64_t gauge) {
    return static_cast<float>(gauge) / 1000.0f * 936.0f + 64.0f;
  }
  // The icon (1..5) of the station being filled, extras[0] (0..4); a station out of range shows
  // the nearest.
  static int StationIconOf(int64_t station) {
    return static_cast<int>(std::clamp<int64_t>(station, 0, kStations - 1)) + 1;
  }
  // The station that a respin start has completed: extras[0], or 5 when it is 0.
  static int CompletedStation(int64_t station) {
    return station == 0 ? kStations : static_cast<int>(std::clamp<int64_t>(station, 1, kStations));
  }
  // The ten points of the coins' path.
  static std::array<Vec3, 10> bezierCurve(Vec3 start, Vec3 control, Vec3 end);
  // Which of the five end sounds a collected kind plays.
  static int EndSoundIndexOf(int symbolId);

  void Bind(Binder& b) override;

  using VeskSlotMachine::Spin;
  void Spin() override;
  void Spin(SpinOptions options) override;
  void HitSymbols(const RowsByReel& hitIndexList, bool showHighlightSymbols = true,
                  int stateIndex = 0, int otherIndex = 0,
                  bool ignoreStickySymbols = false) override;
  void OnBetChange(Coins value) override;

  // Bound to the gauge's button: the map of the player's progress.
  void showMapPopup();
  // Bound to the anticipation effect.
  void OnStartReelAccHandler();
  void setBG(bool isNormal);

  // For the tests.
  bool IsSlotIntro() const { return _isSlotIntro.IsOpen(); }
  bool IsReSpin() const { return isReSpin; }
  Coins RespinWinCoin() const { return _respinWinCoin; }
  int ReSpinSymbolID() const { return reSpinSymbolID; }
  const std::array<bool, kReels>& BigSymbolReels() const { return isBigSymbol; }
  bool IsRespinBoardShown() const;
  // The station and gauge that the map shows: the newer of the last result's and the bet's.
  std::pair<int, int> MapProgress() const;

 protected:
  void OnSlotMachineEnter() override;
  void SpinHandler(const Json& jsonData, Callback<bool> onCompleteCallback) override;
  ReelStrips OnSpinHandler(int reelIndex, ReelStrips reelStrips) override;
  Routine ResultState() override;
  Routine StartFreeSpins() override;
  void CloseFreeSpinRun() override;
  Routine RespinCoroutine(SpinResult spinData) override;
  void HandlingReentryRespin() override;
  Routine HitSymbolsAndDrawPaylinesCoroutine(SpinResult spinData) override;
  void DoSkipHitAllSymbols() override;
  // At the end of a respin run the replay shows each pay's win boxes in place of its line.
  void OnReplayTurn(const PaylineHitInfo& pay, bool isFirstRound) override;
  bool DrawsLinesInReplay() const override { return !IsRespinEndResult(); }
  Routine ShowScatterSymbols() override;
  void OnReelSlowdownEndHandler(int reelIndex, Reel& reel) override;
  Routine OpenFreeGamePopup() override;
  Routine OpenExtraPopup() override;
  Routine FreeSpinsResultPopupCoroutine(Coins winCoins) override;
  using VeskSlotMachine::FreeSpinsResultPopupCoroutine;

 private:
  // ---- The machine (slot104.cpp)
  Routine introAni();
  // The win of the spin that starts a respin run, as the win display counts it.
  Coins WinAmountOf(const SpinResult& result) const;
  // A respin run of the base game, though free spins may have been won with its start.
  bool IsBaseGameRespin() const { return !model->isFreeSpin.Get() || model->isRespinMain(); }

  // ---- Tall symbols, win display and cell effects (slot104_tall.cpp)
  void addExtraBigSymol(int reelIndex, ReelStrips& strip) const;
  void setBigSymbolReel();
  void highSymbolHitAni(const RowsByReel& rows);
  void HitBigSymbolAni(const std::vector<int>& reels);
  Routine extendSymbolAni();
  RowsByReel HitListOf(const SpinResult& result) const;
  void initWinbox();
  void showWinBox(const PaylineHitInfo* pay);
  void reSetWinbox();
  void showReelStopEffect(int index);
  bool IsRespinEndResult() const;

  // ---- The gauge and the coins (slot104_gauge.cpp)
  void setTopGauge(int64_t gaugeValue, int64_t iconIdex);
  Routine updateTopGauge(float gaugeValue);
  Routine reSetTopGauge();
  bool isMoveCoin() const;
  Routine moveCoin();
  void removeCoinMoveLayer();
  void PlayTopIcon(int station, const char* suffix);

  // ---- The respin board (slot104_respin.cpp)
  void InitRespinReel();
  void initReSpinReel1();
  void setRespinCnt(int value);
  Routine delayRespinCount();
  void OnReelSlowdownStartHandler1(int reelIndex, Reel& reel);
  void OnReelSlowdownEndHandler1(int reelIndex, Reel& reel);
  void OnReelEndHandler1(int reelIndex, Reel& reel);
  void showRespinReelStopSymbolEffect(int reelIndex, Reel* reel);
  void changeNormalReel();
  void playReSpinEndSymbolSFX();
  void ShowRespinBoard();
  Routine RespinPopupCoroutine(bool isRespinStart);
  Routine MapPopupCoroutine(bool isRespinStart);

  // ---- Objects of the template
  Ref<ReelController> _reelControllerNormal;
  Ref<ReelController> _reelControllerRespin;
  Ref<Node> CoinMoveLayer;
  Ref<Skeleton> TopIcon;
  Ref<Skeleton> TopCoin;
  Ref<Node> topGauge;
  Ref<Button> TopGaugeButton;
  Ref<Node> reSpinCountObject;
  Ref<Node> WinBoxLayer;
  Ref<Node> normalBG;
  Ref<Node> freeBG;
  Ref<Skeleton> m_Intro;  // The machine's intro, which stands still until it plays.
  Ref<Node> m_WinBoxTemplate;
  Ref<Node> m_ReelEffTemplate;
  Ref<Node> m_WinEffTemplate;
  Ref<Node> m_CoinTemplate;

  // ---- State
  // Closed from entering until the intro has played: `Spin()` alone waits for it.
  IntroGate _isSlotIntro{IntroGate::Holding::NoArgumentSpins};
  bool isReSpin = false;
  Coins _respinWinCoin = 0;
  bool m_respinPaysItsStart = false;  // The run's end credits `_respinWinCoin`.
  int reSpinSymbolID = 0;
  std::array<bool, kReels> isBigSymbol{};
  std::array<bool, kReels> isPlayStopSFX{};
  std::array<bool, kReels> isPlayHighSFX{};
  std::array<Ref<Node>, kCells> respinWinBox;
  std::array<Ref<Node>, kCells> ReelStopEff;
  std::array<Ref<Node>, kCells> respinStopSymolEff;
  struct moveCoinInfo {
    Ref<Node> go;
    std::array<Vec3, 10> movePoint;
  };
  std::vector<moveCoinInfo> CoinMoveObject;
  // Whether the bet's progress came after the last result's, as it does after a bet change.
  bool m_betProgressIsNewer = true;
  Subscription m_respinSlowdownStart;
  Subscription m_respinSlowdownEnd;
  Subscription m_respinEnd;
};

}  // namespace lumora
