#include "games/slot54/slot54.h"

#include <algorithm>
#include <array>
#include <vector>

#include "games/slot54/slot54_popups.h"
#include "platform/animation/skeleton.h"
#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/canvas_group.h"
#include "slot/engine/reels/reel.h"
#include "slot/kit/board/cell_table.h"
#include "slot/kit/board/visible_symbols.h"
#include "slot/kit/displays/showing.h"
#include "slot/kit/popups/show_popup.h"

namespace lumora {
namespace {

constexpr float kSlot54PopupDim = 0.7f;
constexpr PopupEntry kPopups[] = {{"JackpotPopup", "JackpotPopup", kSlot54PopupDim},
                                  {"RandomFeaturePopup", "RandomFeaturePopup", kSlot54PopupDim}};

constexpr int kNormalAccStart = 3;    // Scatters before the anticipation starts, in the base game,
constexpr int kFreeSpinAccStart = 5;  // and in free spins.
constexpr int kFirstBallReel = 1;     // Balls come from the middle reels only.
constexpr int kLastBallReel = 3;
constexpr int kLastReel = 4;
constexpr int kFewScatters = 2;  // At most this many lit leave the board to the win display.

// A flight: 30 small jittered moves and a last one onto the target.
constexpr int kFlightSteps = 30;
constexpr float kJitter = 0.05f;
constexpr float kScatterFlightStep = 1.0f / 30;
constexpr float kFeatureFlightStep = 0.01f;

constexpr float kCollectAfter = 0.333f;
constexpr float kBallHiddenAfter = 1;
constexpr float kShineSeconds = 1;
constexpr float kLevelRise = 1;

constexpr float kBeforeFeaturePopup = 1;
constexpr float kFeatureHitAfter = 0.3f;
constexpr float kChangeAfter = 1;
constexpr float kColumnChangeAfter = 0.5f;
constexpr float kColumnFlight = 0.3f;
constexpr float kBetweenColumns = 0.5f;
constexpr float kAfterFeature = 1.5f;

constexpr float kMultiplyPause = 0.5f;
constexpr float kMultiplyShortening = 0.4f;
constexpr float kJackpotLineWinCount = 0.2f;

constexpr float kBeforeFreeSpinPopup = 1.5f;
constexpr float kJackpotHudOut = 0.1f;
constexpr float kJackpotHudIn = 0.3f;
constexpr float kReelsAwayY = -7;
constexpr float kReelsHomeY = -0.2f;
constexpr float kReelsMove = 1;
constexpr float kHeadDownAfter = 1;
constexpr float kHeadDown = 2.5f;

// Above each bound the level of the next row; from 1 to the first bound, level 1.
constexpr std::array<int64_t, Slot54::kLevels - 1> kLevelBounds = {285, 570, 855, 1140, 1425, 1710};

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }
std::string IdleOf(int level) { return "idle_" + TwoDigits(level); }
std::string RiseOf(int level) { return "up_" + TwoDigits(level); }

// Flies `node` in the world to `to`, wavering a little on the way.
void FlyJittering(Node& node, Vec3 to, float stepSeconds) {
  KillTweens(&node);
  const Vec3 from = node.WorldPosition();
  Sequence flight(&node);
  for (int k = 1; k <= kFlightSteps; ++k) {
    const float share = static_cast<float>(k) / kFlightSteps;
    const Vec3 step{from.x + (to.x - from.x) * share,
                    from.y + (to.y - from.y) * share + Random::Range(-kJitter, kJitter), from.z};
    flight.Append(MoveTo(&node, step, stepSeconds, Space::World).Ease(Ease::InSine));
  }
  flight.Append(MoveTo(&node, {to.x, to.y, from.z}, stepSeconds, Space::World).Ease(Ease::InSine));
}

Vec3 Place(const Node& node, Vec3 at) { return {at.x, at.y, node.WorldPosition().z}; }

}  // namespace

LUMORA_COMPONENT(Slot54);

int Slot54::PumpkinLevelOf(int64_t gauge) {
  if (gauge < 1) return 0;
  return 1 + static_cast<int>(std::ranges::count_if(
                 kLevelBounds, [gauge](int64_t bound) { return gauge > bound; }));
}

int Slot54::ChangeLookOf(int target) {
  switch (target) {
    case 32: return 1;
    case 64: return 2;
    case 128: return 3;
    case kWild: return 4;
    case 256: return 5;
    default: return 0;
  }
}

void Slot54::Bind(Binder& b) {
  VeskSlotMachine::Bind(b);
  b.Field("BG_FREE", BG_FREE);
  b.Field("BG_NORMAL", BG_NORMAL);
  b.Field("objReelControler", objReelControler);
  b.Field("objJackpotHUD", objJackpotHUD);
  b.Field("lightingBall1", lightingBall1);
  b.Field("lightingBall2", lightingBall2);
  b.Field("lightingBall3", lightingBall3);
  b.Field("PumpkinHead", PumpkinHead);
  b.Field("PumpkinShining", PumpkinShining);
  b.Field("nAutoCloseTimeForPopup", nAutoCloseTimeForPopup);
}

int Slot54::GetResultPopupType() const {
  return static_cast<int>(
      ResultButtonsFor(model->totalFreespinWinCoin.Get(), model->totalBet.Get()));
}

// ---- Entering and leaving

// The base enter comes back into a run, which changes the anticipation again.
void Slot54::OnSlotMachineEnter() {
  SetAccStartCount(kNormalAccStart);
  activeFreespinHudAfterPopup = true;
  VeskSlotMachine::OnSlotMachineEnter();
  CachePopups(*this, kPopups);
  HideBalls();
  if (PumpkinShining) PumpkinShining->GetNode().SetActive(false);
}

void Slot54::OnSlotMachineExit() {
  HideBalls();
  VeskSlotMachine::OnSlotMachineExit();
}

// Back in a run: the head stays full and the anticipation waits for five.
void Slot54::HandlingReentryFreespins() {
  VeskSlotMachine::HandlingReentryFreespins();
  SetAccStartCount(kFreeSpinAccStart);
  if (PumpkinHead) PumpkinHead->Loop(IdleOf(kLevels));
}

void Slot54::OnChangeMode(const std::string& mode) {
  VeskSlotMachine::OnChangeMode(mode);
  if (mode == normalMode) resetPumpkinHead();
  ShowEither(mode != normalMode, BG_FREE, BG_NORMAL);
}

void Slot54::resetPumpkinHead() {
  Pumpkin_Gauge = 0;
  if (PumpkinHead) PumpkinHead->Loop(IdleOf(0));
}

void Slot54::SetAccStartCount(int count) {
  const auto& rules = model->reelAccEffectInfoList();
  if (rules.Has(0)) rules[0].accStartCount = count;
}

Skeleton& Slot54::BallOfReel(int reel) const { return FeatureBall(reel - kFirstBallReel); }

Skeleton& Slot54::FeatureBall(int index) const {
  const std::array<const Ref<Skeleton>*, 3> balls = {&lightingBall1, &lightingBall2,
                                                     &lightingBall3};
  return **balls[index % balls.size()];
}

void Slot54::PutBallOnHead(Skeleton& ball) {
  KillTweens(&ball.GetNode());
  ball.GetNode().SetWorldPosition(Place(ball.GetNode(), PumpkinHead->GetNode().WorldPosition()));
  ball.GetNode().SetActive(true);
  ball.Play("shoot");
}

void Slot54::HideBalls() {
  for (const Ref<Skeleton>* ball : {&lightingBall1, &lightingBall2, &lightingBall3}) {
    if (!*ball) continue;
    KillTweens(&(*ball)->GetNode());
    (*ball)->GetNode().SetActive(false);
  }
}

bool Slot54::isPaidScatter() const {
  if (!model->spinResult) return false;
  return std::ranges::any_of(model->spinResult->paylineHitDataList, [](const PaylineHitInfo& pay) {
    return !pay.IsOnPayline() && pay.pay > 0;
  });
}

void Slot54::changeSymbolInReel(int reel, int id) {
  Reel& shown = m_ReelController->GetReel(reel);
  for (int row = 0; row < shown.activeSymbolCount(); ++row) {
    if (shown.GetSymbol(row).ID() == id) shown.SetSymbol(row, kFreeSpinWild);
  }
}

bool Slot54::CheckSymbolInReel(int id, int reel) const {
  return ShowsSymbol(m_ReelController->GetReel(reel), id);
}

// ---- The spin

Routine Slot54::SpinState() {
  nScatterCnt = 0;
  nLightningCnt = 0;
  nConvertTargetSymbol = 0;
  nFeatureType = 0;
  co_await Inline(VeskSlotMachine::SpinState());
}

// In free spins, after the spin that starts them, a scatter turns wild as it lands, and is silent.
void Slot54::OnReelSlowdownEndHandler(int reelIndex, Reel& reel) {
  VeskSlotMachine::OnReelSlowdownEndHandler(reelIndex, reel);
  if (model->isFreeSpin.Get() && !model->isFreeSpinStart.Get()) {
    changeSymbolInReel(reelIndex, kScatter);
  }
  if (CheckSymbolInReel(kScatter, reelIndex)) PlaySound("sfxScatterSymbol");
}

// Each scatter or higher symbol of a middle reel shoots its reel's ball into the head.
void Slot54::OnReelEndHandler(int reelIndex, Reel& reel) {
  if (reelIndex >= kFirstBallReel && reelIndex <= kLastBallReel && PumpkinHead) {
    std::optional<int64_t> gauge;
    if (model->spinResult && model->spinResult->extras) gauge = model->spinResult->extras.Get(1);
    for (const auto& [cell, symbol] : VisibleSymbols(reel)) {
      if (symbol->ID() < kScatter) continue;
      Skeleton& ball = BallOfReel(reelIndex);
      KillTweens(&ball.GetNode());
      ball.GetNode().SetWorldPosition(Place(ball.GetNode(), symbol->GetNode().WorldPosition()));
      ball.GetNode().SetActive(true);
      ball.Loop("shoot");
      ++nScatterCnt;
      StartRoutine(LightningAni(&ball, gauge));
    }
  }
  if (reelIndex == kLastReel && nScatterCnt <= kFewScatters && model->spinResult &&
      HitCellsOf(*model->spinResult)) {
    m_ReelController->SetSymbolsStateOnAllReels(SymbolState::NORMAL);
  }
}

Routine Slot54::LightningAni(Ref<Skeleton> ball, std::optional<int64_t> gauge) {
  ++nLightningCnt;
  FlyJittering(ball->GetNode(), PumpkinHead->GetNode().WorldPosition(), kScatterFlightStep);
  StartRoutine(AfterLightning(ball, nLightningCnt, gauge));
  co_await NextFrame();
}

// Only the spin's last ball lights the head and shows its gauge; in free spins the head stays full.
Routine Slot54::AfterLightning(Ref<Skeleton> ball, int count, std::optional<int64_t> gauge) {
  co_await Seconds(kCollectAfter);
  PlaySound("sfxScatterCollect");
  co_await Seconds(kBallHiddenAfter);
  ball->GetNode().SetActive(false);
  if ((model->isFreeSpin.Get() && !model->isFreeSpinStart.Get()) || count != nScatterCnt) {
    co_return;
  }
  PumpkinShining->GetNode().SetActive(true);
  co_await Seconds(kShineSeconds);
  PumpkinShining->GetNode().SetActive(false);
  if (!gauge) co_return;
  Pumpkin_Gauge = static_cast<int>(*gauge);
  const int level = PumpkinLevelOf(*gauge);
  if (level < 1) co_return;
  PumpkinHead->Play(RiseOf(level));
  co_await Seconds(kLevelRise);
  PumpkinHead->Loop(IdleOf(level));
}

// ---- The result

// The random feature comes first. With feature 3 its doubled win is weighed for a big win; without
// it a jackpot opens the coin-up and the game's own popup in the big win's place.
Routine Slot54::ResultState() {
  const SpinResult result = TakeResult();
  _isBigwin = false;
  ResetSymbolsForResult();
  const bool isJackpot = result.jackpot == 1;
  if (isJackpot) _isBigwin = true;
  const Coins win = WinOf(result);
  bigWinCoroutine.reset();

  co_await Inline(CheckBonusFeature());
  const bool isBig = IsBigWin(win) && !isJackpot;
  const auto startBigWin = [&] {
    if (!isBig) return;
    _isBigwin = true;
    StartBeside(OpenBigwinPopup(win));
  };
  if (nFeatureType == static_cast<int>(Feature::WildColumns)) {
    // After feature 3 a jackpot has no popup: only a big win has one.
    co_await Inline(HitSymbolsAndDrawPaylinesCoroutine(result, /*showInstant=*/true));
    co_await Inline(MultiplySymbolsCoroutine(result));
    startBigWin();
  } else {
    if (isBig) {
      startBigWin();
    } else if (isJackpot) {
      StartBeside(OpenJackpotPopup(result.progs.Get(0)));
    }
    co_await Inline(HitSymbolsAndDrawPaylinesCoroutine(result, /*showInstant=*/false));
  }
  co_await Inline(AwaitBigWin());
  ClearPaylines();

  if (!model->isFreeSpin.Get() && isJackpot && result.totalWinCoinExceptNotExistLine != 0) {
    OnWinSpin(CoinsToCredit(result), kJackpotLineWinCount);
    co_await Seconds(kJackpotLineWinCount);
  }
  co_await Inline(SettleResult(result, CoinsToCredit(result)));
}

// The engine's hit step, silent on a big win; the instant win only where asked.
Routine Slot54::HitSymbolsAndDrawPaylinesCoroutine(SpinResult result, bool showInstant) {
  PrepareSkipHitAllSymbols();
  if (hitSymbolsAllType == ResultHitSymbolsAllType::NONE) co_return;
  const bool hits = MarkHits(result);
  if (hits && !_isBigwin) PlayWinAndStopSFXSequence();
  if (WinDisplayFor(result) == WinDisplay::Full) {
    const WinAmounts amounts = WinAmountsOf(result);
    if (showInstant) {
      CountUpWin(amounts);
    } else {
      // The win box alone; in a run it goes on to the total where this spin paid.
      m_EarnCoin = 0;
      m_SpinWinCoin = amounts.instant == 0 && model->isFreeSpin.Get() ? 0 : amounts.shown;
      if (m_SpinWinCoin != 0) OnWinSpin(m_SpinWinCoin, m_WinTiming.countUp);
    }
  }
  if (hits) co_await Inline(HoldStep());
  DoSkipHitAllSymbols();
}

// Feature 3's wins are doubled: a reel with a wild turns into a column of double wilds, and the
// win box and the instant win show the doubled win. In a run only this spin's share is doubled.
// What the doubling leaves alone, such as a jackpot paid in the same spin, is not doubled: the
// server's total is the base win with the part that carries the multiplier doubled.
Routine Slot54::MultiplySymbolsCoroutine(SpinResult spinData) {
  if (multiplyType == ResultMultiplyAnimationType::NONE) co_return;
  const Coins base = spinData.totalOriWinCoin;
  if (spinData.totalWinCoin == base || nFeatureType != static_cast<int>(Feature::WildColumns)) {
    co_return;
  }
  const Coins doubled = spinData.totalWinCoin;
  Coins shown = doubled;
  if (model->totalFreespinWinCoin.Get() != 0 && model->isFreeSpin.Get()) {
    shown = CoinsLessPlus(model->totalFreespinWinCoin.Get(), spinData.totalWinCoin, doubled);
  } else if (model->totalFreespinWinCoin.Get() == 0 && model->totalRespinWinCoin.Get() != 0 &&
             keepWinCoinWhileRespin && model->isRespin()) {
    shown = CoinsLessPlus(model->totalRespinWinCoin.Get(), spinData.totalWinCoin, doubled);
  }
  for (int reel = kFirstBallReel; reel <= kLastBallReel; ++reel) {
    if (!CheckSymbolInReel(kWild, reel)) continue;
    Reel& column = m_ReelController->GetReel(reel);
    for (int row = 0; row < column.activeSymbolCount(); ++row) {
      column.SetSymbol(row, kColumnWild).SetState(SymbolState::MULTIPLY, row == 0 ? 0 : 1);
    }
  }
  PlayMultiplySFX();
  co_await Seconds(kMultiplyPause);
  m_SpinWinCoin = shown;
  m_EarnCoin = doubled;
  OnWinSpin(shown);
  ShowInstantWinCoins(doubled);
  co_await Seconds(multiplyAnimationTime - kMultiplyShortening);
}

void Slot54::PlayWinAndStopSFXSequence() {
  const std::optional<SpinResult>& result = model->spinResult;
  if (!result || result->jackpot == 1) return;
  if (result->totalWinCoinExceptNotExistLine != 0 || isPaidScatter()) {
    StartRoutine(PlayWinSFXCoroutine());
  }
}

// An answer without a jackpot amount shows no jackpot; its coins are still credited.
Routine Slot54::OpenJackpotPopup(Coins coins) {
  if (coins == 0) co_return;
  co_await OpenCoinUpPopup(coins, /*sound=*/true, {}, {});
  co_await ShowPopup<Slot54_JackpotPopup>("JackpotPopup", coins, nAutoCloseTimeForPopup);
}

// ---- The random features

Routine Slot54::CheckBonusFeature() {
  const SpinResult result = *m_CurrentSpinResult;
  const int64_t feature = result.extras.Get(0);
  if (feature < static_cast<int64_t>(Feature::ChangeToSymbol) ||
      feature > static_cast<int64_t>(Feature::WildColumns)) {
    co_await NextFrame();
    co_return;
  }
  nFeatureType = static_cast<int>(feature);
  switch (static_cast<Feature>(nFeatureType)) {
    case Feature::ChangeToSymbol: {
      nConvertTargetSymbol = 0;
      for (int i = kFeatureCellsFrom; i < result.extras.size(); ++i) {
        if (result.extras[i] != 0) {
          nConvertTargetSymbol = static_cast<int>(result.extras[i]);
          break;
        }
      }
      break;
    }
    case Feature::ChangeToWild: nConvertTargetSymbol = kWild; break;
    default:
      nConvertTargetSymbol =
          model->isFreeSpin.Get() && !model->isFreeSpinStart.Get() ? kFreeSpinWild : kScatter;
  }
  co_await OpenRandomFeaturePopup();
  co_await NextFrame();
}

Routine Slot54::OpenRandomFeaturePopup() {
  const SpinResult result = *m_CurrentSpinResult;
  co_await Seconds(kBeforeFeaturePopup);
  co_await ShowPopup<Slot54_RandomFeaturePopup>("RandomFeaturePopup", nFeatureType,
                                                nConvertTargetSymbol, nAutoCloseTimeForPopup);
  PumpkinHead->Loop(IdleOf(kLevels));

  std::vector<TableCell> marked =
      CellsOfTable(result.extras, model->board(), IsAbove(0), kFeatureCellsFrom);
  for (int k = 0; k + 1 < static_cast<int>(marked.size()); ++k) {
    std::swap(marked[k], marked[Random::Range(k, static_cast<int>(marked.size()))]);
  }

  if (nFeatureType != static_cast<int>(Feature::WildColumns)) {
    for (int k = 0; k < static_cast<int>(marked.size()); ++k) {
      const SymbolCoord cell = marked[k].cell;
      Skeleton& ball = FeatureBall(k);
      PutBallOnHead(ball);
      const Ref<Symbol> symbol = &m_ReelController->GetReel(cell.col).GetSymbol(cell.row);
      co_await LightningAniBonusFeature(&ball, symbol, cell.col, cell.row);
    }
    co_await Seconds(kAfterFeature);
  } else {
    // The target, not the scatter: in free spins the scatters have turned wild as they landed.
    // It is taken before the first change, which sets it to the double wild.
    const int target = nConvertTargetSymbol;
    for (int reel = kFirstBallReel; reel <= kLastBallReel; ++reel) {
      if (!CheckSymbolInReel(target, reel)) continue;
      Reel& column = m_ReelController->GetReel(reel);
      for (int row = 0; row < column.activeSymbolCount(); ++row) {
        Skeleton& ball = FeatureBall(row);
        PutBallOnHead(ball);
        StartRoutine(LightningAniBonusFeature3(&ball, &column.GetSymbol(row), reel, row));
      }
      co_await Seconds(kBetweenColumns);
    }
    co_await Seconds(kAfterFeature);
  }
  HideBalls();
  if (!model->isFreeSpin.Get()) resetPumpkinHead();
}

Routine Slot54::LightningAniBonusFeature(Ref<Skeleton> ball, Ref<Symbol> symbol, int reel,
                                         int row) {
  FlyJittering(ball->GetNode(), symbol->GetNode().WorldPosition(), kFeatureFlightStep);
  co_await Seconds(kFeatureHitAfter);
  PlaySound("sfxChangeSymbol");
  if (symbol) symbol->SetState(SymbolState::ETC_1, ChangeLookOf(nConvertTargetSymbol));
  StartRoutine(BonusFeatureChangeSymbol(reel, row));
  co_await NextFrame();
}

// An id that the game does not know leaves the cell as it is.
Routine Slot54::BonusFeatureChangeSymbol(int reel, int row) {
  co_await Seconds(kChangeAfter);
  if (model->DefinesSymbol(nConvertTargetSymbol)) {
    m_ReelController->GetReel(reel).SetSymbol(row, nConvertTargetSymbol);
  }
}

Routine Slot54::LightningAniBonusFeature3(Ref<Skeleton> ball, Ref<Symbol> symbol, int reel,
                                          int row) {
  FlyJittering(ball->GetNode(), symbol->GetNode().WorldPosition(), kFeatureFlightStep);
  StartRoutine(BonusFeature3ChangeSymbol(reel, row, kColumnFlight, symbol));
  co_await Seconds(kColumnFlight);
  PlaySound("sfxChangeSymbol");
  co_await NextFrame();
}

Routine Slot54::BonusFeature3ChangeSymbol(int reel, int row, float flyTime, Ref<Symbol> symbol) {
  co_await Seconds(flyTime);
  nConvertTargetSymbol = kColumnWild;
  if (symbol) symbol->SetState(SymbolState::ETC_1, ChangeLookOf(kWild));
  co_await Seconds(kColumnChangeAfter);
  m_ReelController->GetReel(reel).SetSymbol(row, kColumnWild);
  co_await NextFrame();
}

// ---- Free spins

// The reels slide away behind the popup and come back with the free-spin music; the head then
// settles full for the run.
Routine Slot54::OpenFreeGamePopup() {
  co_await Seconds(kBeforeFreeSpinPopup);
  SetAccStartCount(kFreeSpinAccStart);
  CanvasGroup& hud = objJackpotHUD->GetOrAdd<CanvasGroup>();
  FadeTo(hud, 0, kJackpotHudOut);
  MoveYTo(objReelControler, kReelsAwayY, kReelsMove);
  co_await ShowRunPopup(RunPopupKind::Start);
  MoveYTo(objReelControler, kReelsHomeY, kReelsMove);
  co_await Seconds(kHeadDownAfter);
  FadeTo(hud, 1, kJackpotHudIn);
  PumpkinHead->Play("down");
  co_await Seconds(kHeadDown);
  PumpkinHead->Loop(IdleOf(kLevels));
}

RunPopups Slot54::GetRunPopups() const {
  return {.start = {.templateName = "FreespinsPopup",
                    .dim = kSlot54PopupDim,
                    .closeAfter = nAutoCloseTimeForPopup,
                    .keepsCount = true,
                    .music = PopupMusic::StopThenFreeSpinMusic},
          .result = {.templateName = "FreespinsResultPopup",
                     .dim = kSlot54PopupDim,
                     .closeAfter = nAutoCloseTimeForPopup}};
}

// After the run's result the head empties and the anticipation waits for three again.
void Slot54::OnRunPopupClosed(RunPopupKind kind) {
  if (kind != RunPopupKind::Result) return;
  resetPumpkinHead();
  SetAccStartCount(kNormalAccStart);
}

void Slot54::LoadSymbols() {
  VeskSlotMachine::LoadSymbols();
  LightScatters(*m_ReelController);
}

}  // namespace lumora
