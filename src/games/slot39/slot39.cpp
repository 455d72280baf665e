#include "games/slot39/slot39.h"

#include <fmt/format.h>

#include "framework/text/string_util.h"
#include "games/slot39/slot39_popups.h"
#include "games/slot39/slot39_wheel_popup.h"
#include "platform/templates/binder.h"
#include "platform/ui/text.h"
#include "slot/kit/board/visible_symbols.h"
#include "slot/kit/displays/showing.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

constexpr int kLeastAnticipation = 4;
constexpr int kMostNormalWithoutReset = 5;
constexpr float kPlainWinSeconds = 1;
constexpr float kScatterOnlySeconds = 0.1f;
constexpr float kAlarmSeconds = 2;
constexpr float kFreeSpinPopupSeconds = 5;
constexpr float kAfterWheel = 0.2f;
constexpr int kFirstWheel = 0;
constexpr int kLaterWheel = 1;

constexpr int kScatterPayLine = -1;

}  // namespace

LUMORA_COMPONENT(Slot39);

void Slot39::Bind(Binder& b) {
  VeskSlotMachine::Bind(b);
  b.Field("m_Wheel", m_Wheel);
  b.Field("normalBG", normalBG);
  b.Field("freeSpinBG", freeSpinBG);
  b.Field("spinText", spinText);
  b.Field("scatterText", scatterText);
  b.Field("jackpotHud", jackpotHud);
  b.Field("reelAceel", reelAceel);
  b.Field("winCoinHud", winCoinHud);
  b.Handler("OnStartReelAccHandler", &Slot39::OnStartReelAccHandler);
}

// ---- Entering

void Slot39::OnSlotMachineEnter() {
  ShowFreeSpinPanel(false);
  SoundManager::Instance().AddCachedAudioClip(Sounds("slotReelStopSFX"));
  VeskSlotMachine::OnSlotMachineEnter();
}

void Slot39::ShowFreeSpinPanel(bool isFreeSpin) {
  ShowEither(isFreeSpin, freeSpinBG, normalBG);
  ShowNodes({jackpotHud}, !isFreeSpin);
}

// The panel tells the spins and the wheel's prizes of the run that goes on.
void Slot39::HandlingReentryFreespins() {
  ShowFreeSpinPanel(true);
  if (spinText) {
    spinText->SetText(fmt::format("{}/{}", model->freeSpinCount.Get() + 1, model->freeSpins.Get()));
  }
  WritePrize(model->enterExtras.Get(0));
  const std::optional<int64_t> prize =
      Slot39_WheelPopup::PrizeMultiplier(model->enterExtras.Get(0));
  if (m_Wheel && prize) m_Wheel->ResumeRun(model->lineBet.Get(), *prize);
  VeskSlotMachine::HandlingReentryFreespins();
}

void Slot39::SetFreespins(bool active, int cnt, int totalCnt) {
  VeskSlotMachine::SetFreespins(active, cnt, totalCnt);
  if (spinText) spinText->SetText(fmt::format("{}/{}", cnt, totalCnt));
}

// A prize out of range is dropped, and the panel keeps what it showed.
void Slot39::WritePrize(int64_t multiplier) {
  const std::optional<int64_t> inLineBets = Slot39_WheelPopup::PrizeMultiplier(multiplier);
  if (!scatterText || !inLineBets) return;
  const auto prize = static_cast<int64_t>(model->lineBet.Get()) * *inLineBets;
  scatterText->SetText(StringUtil::ToUnit(prize, 1000, 2, 0, 4));
}

// ---- The spin

// The waits that anticipation added last time are forgotten.
void Slot39::Spin(SpinOptions options) {
  for (int reel = 0; reel < m_ReelController->GetCount(); ++reel) {
    m_ReelController->SetAdditionalDurationTimeOnce(reel, 0);
  }
  VeskSlotMachine::Spin(std::move(options));
}

void Slot39::OnReelSlowdownEndHandler(int reelIndex, Reel& reel) {
  PlaySFX(SoundAt(Sounds("slotReelStopSFX"), reelIndex));
  showAceel(reelIndex);
  (void)reel;
}

// From four lanterns on, the next reel waits 2 s longer. Unless that many make a feature of the
// spin, the lanterns go dark again as the last reel lands.
void Slot39::showAceel(int reelIndex) {
  for (const Ref<Node>& effect : reelAceel) effect->SetActive(false);
  int sum = 0;
  for (int reel = 0; reel <= reelIndex; ++reel) {
    for (const SymbolInCell& each : VisibleSymbols(m_ReelController->GetReel(reel))) {
      if (!each.symbol->scatter) continue;
      ++sum;
      if (reel == reelIndex) each.symbol->SetState(SymbolState::ETC_2);
    }
  }
  const int last = m_ReelController->GetCount() - 1;
  if (reelIndex >= 1 && reelIndex < last && sum >= kLeastAnticipation) {
    const int next = reelIndex + 1;
    m_ReelController->SetAdditionalDurationTimeOnce(next, REELACCELDELAYTIME);
    if (next < std::ssize(reelAceel)) reelAceel[next]->SetActive(true);
    OnStartReelAccHandler();
  }
  if (reelIndex == last && sum <= kMostNormalWithoutReset &&
      (!model->isFreeSpin.Get() || model->isExtraFreeSpinStart.Get())) {
    m_ReelController->SetSymbolsStateOnAllReels(SymbolState::NORMAL, /*ignoreStickySymbols=*/false);
  }
}

void Slot39::OnStartReelAccHandler() {
  StopSound("ReelAcc");
  PlaySound("ReelAcc");
}

void Slot39::OnReelEndHandler(int reelIndex, Reel& reel) {
  VeskSlotMachine::OnReelEndHandler(reelIndex, reel);
  if (reelIndex == m_ReelController->GetCount() - 1) StopSound("ReelAcc");
}

// ---- The result

int Slot39::getScaaterCnt() const {
  int count = 0;
  if (!m_CurrentSpinResult) return count;
  for (const SharedList<int>& column : m_CurrentSpinResult->symbols) {
    count += static_cast<int>(std::ranges::count(column, kScatterId));
  }
  return count;
}

Coins Slot39::getMulWinCoin() const {
  Coins coins = 0;
  if (!m_CurrentSpinResult) return coins;
  for (const PaylineHitInfo& pay : m_CurrentSpinResult->paylineHitDataList) {
    if (pay.line == kScatterPayLine && pay.pay != 0) coins = pay.pay;
  }
  return coins;
}

void Slot39::SetWinDuration(bool isMul) {
  winDelayTime = winDurationTime = isMul ? kScatterOnlySeconds : kPlainWinSeconds;
}

// In free spins every step shows, and a big win opens beside the replay; in the base game a big
// win takes the place of the steps. Ten lanterns make a big win a jackpot, in both.
Routine Slot39::ResultState() {
  const SpinResult result = BeginResult();
  const Coins total = WinOf(result);
  WeighWin(total);
  const bool isJackpot = _isBigwin && getScaaterCnt() >= kLeastJackpotScatters;
  if (GetMode() == freespinMode) {
    co_await Inline(ShowWins(result));
    if (isJackpot) {
      co_await OpenJackpotPopup(total);
    } else if (_isBigwin) {
      StartBigWin(total);
    }
  } else if (isJackpot) {
    co_await OpenJackpotPopup(total);
  } else if (_isBigwin) {
    StartBigWin(total);
  } else {
    co_await Inline(ShowWins(result));
  }
  co_await Inline(AwaitBigWin());

  EndWinDisplay();
  if (model->isFreeSpinStart.Get()) {
    PlaySound("FreegameAlarm", {.endTime = kAlarmSeconds});
    if (m_Wheel) m_Wheel->BeginRun(model->lineBet.Get());
  }
  if (model->isFreeSpin.Get()) {
    co_await Inline(PayResult(result));
    if (getScaaterCnt() >= kLeastWheelScatters) co_await Inline(WheelCoroutine(result));
  } else {
    co_await Inline(PayResult(result, result.totalEarnCoin));
  }
  co_await Inline(FinishResult(result));
}

// The line wins first; a scatter pay waits for the multiply step, which adds it.
Routine Slot39::HitSymbolsAndDrawPaylinesCoroutine(SpinResult spinData) {
  PrepareSkipHitAllSymbols();
  if (hitSymbolsAllType == ResultHitSymbolsAllType::NONE) co_return;
  // The two lists are taken the other way round from the engine's.
  const RowsByReel hits = hitSymbolsAllType == ResultHitSymbolsAllType::ALL
                              ? spinData.hitReelIndexListExceptNotExistLine
                              : spinData.hitReelIndexList;
  if (hits) {
    HitSymbols(hits);
    DrawPaylinesAll();
    PlayWinAndStopSFXSequence();
  }
  winCoins = oriWinCoins = 0;
  SetWinDuration(false);
  mulWinCoins = getMulWinCoin();

  const bool byPaylines = winCoinsType != ResultWincoinsType::ALL;
  const bool multiplied = multiplyType != ResultMultiplyAnimationType::NONE;
  const Coins whole = byPaylines ? spinData.totalWinCoinExceptNotExistLine : spinData.totalWinCoin;
  const Coins original =
      byPaylines ? spinData.totalOriWinCoinExceptNotExistLine : spinData.totalOriWinCoin;
  const Coins base = multiplied ? original : whole;
  oriWinCoins = winCoins = base;
  const Coins ownShare = multiplied ? whole : spinData.totalWinCoin;
  if (model->isFreeSpin.Get()) {
    winCoins = CoinsLessPlus(model->totalFreespinWinCoin.Get(), ownShare, base);
  } else if (model->isRespin() && keepWinCoinWhileRespin) {
    winCoins = CoinsLessPlus(model->totalRespinWinCoin.Get(), ownShare, base);
  }
  winCoins = CoinsLessPlus(winCoins, mulWinCoins, spinData.totalJackpotCoin);
  oriWinCoins = CoinsLessPlus(oriWinCoins, mulWinCoins, spinData.totalJackpotCoin);

  const bool isFreeSpin = model->isFreeSpin.Get();
  if (mulWinCoins != 0) {
    if (winCoinHud) winCoinHud->isMul = true;
    if (oriWinCoins != 0) {
      ShowInstantWinCoins(oriWinCoins, winDurationTime);
    } else {
      SetWinDuration(true);
    }
    if (isFreeSpin && winCoins != 0 && oriWinCoins != 0) OnWinSpin(winCoins);
  } else {
    if (winCoinHud) winCoinHud->isMul = false;
    if (winCoins == 0) {
      if (oriWinCoins != 0) ShowInstantWinCoins(oriWinCoins, winDurationTime);
    } else if (!isFreeSpin || oriWinCoins != 0) {
      OnWinSpin(winCoins);
      if (oriWinCoins != 0) ShowInstantWinCoins(oriWinCoins, winDurationTime);
    }
  }
  if (hits || mulWinCoins != 0) co_await Seconds(winDurationTime + winDelayTime);
  DoSkipHitAllSymbols();
}

// The scatter pay as a step of its own, over the line win.
Routine Slot39::MultiplySymbolsCoroutine(SpinResult /*spinData*/) {
  if (mulWinCoins == 0) co_return;
  SetWinDuration(false);
  ClearPaylines();
  ResetSymbols();
  winCoins += mulWinCoins;
  oriWinCoins += mulWinCoins;
  OnWinSpin(winCoins);
  if (winCoinHud) winCoinHud->ShowInstantMulWinCoins(oriWinCoins, winDurationTime);
  StartRoutine(ShowFreeScatterSymbols());
  co_await Seconds(winDurationTime + winDelayTime);
}

// ---- Lanterns lit

Routine Slot39::LightScatters(SymbolState state, bool withSound) {
  ResetSymbols();
  m_ReelController->SetSymbolsStateOnAllReels(ScatterCells(), state, SymbolState::NO_HIT,
                                              /*ignoreStickySymbols=*/false);
  ShowHighlightPanel();
  if (withSound) PlayScatterHitSFX();
  co_await Seconds(symbolAnimationTime);
}

Routine Slot39::ShowScatterSymbols() {
  return LightScatters(SymbolState::ETC_1, !model->isFreeSpinEnd.Get());
}

Routine Slot39::ShowFreeScatterSymbols() { return LightScatters(SymbolState::HIT, true); }

// The run ends on the symbols that started it, their lanterns lit again.
void Slot39::RestoreSymbolsAfterFreeSpins() {
  LoadSymbols();
  HideHighlightPanel();
  StartRoutine(ShowScatterSymbols());
}

// ---- Free spins

RunPopups Slot39::GetRunPopups() const {
  return {.start = {.templateName = "FreeSpinPopup",
                    .cached = false,
                    .closeAfter = kFreeSpinPopupSeconds,
                    .keepsCount = true,  // Its lanterns, not the spins.
                    .sound = "FreeSpininit"},
          .result = {.templateName = "FreeSpinResultPopup", .cached = false}};
}

Routine Slot39::OpenFreeGamePopup() {
  m_ReelController->SetSymbolsStateOnAllReels(SymbolState::NORMAL, /*ignoreStickySymbols=*/false);
  co_await ShowRunPopup(RunPopupKind::Start);
  co_await NextFrame();
}

void Slot39::OnRunPopupClosed(RunPopupKind kind) {
  if (kind == RunPopupKind::Result) ShowFreeSpinPanel(false);
}

// ---- The wheel

// The run's first wheel starts the prizes afresh; the prize so far goes on the panel as it closes.
// A wheel on the run's last spin comes after its result, and the base game's panels come back.
Routine Slot39::WheelCoroutine(SpinResult result) {
  co_await Inline(PlayWheel(std::move(result)));
  if (model->isFreeSpinEnd.Get()) ShowFreeSpinPanel(false);
}

Routine Slot39::PlayWheel(SpinResult result) {
  const int count = getScaaterCnt();
  const bool isFirst = model->isFreeSpinStart.Get();
  if (isFirst) {
    if (spinText) spinText->SetText(fmt::format("0/{}", result.freeSpin));
    if (scatterText) scatterText->SetText("0");
  }
  ShowFreeSpinPanel(true);
  if (!m_Wheel) co_return;
  m_isWheelDone = false;
  const int64_t prize = result.extras.Get(0);
  const bool shown = m_Wheel->showWheel(count, isFirst ? kFirstWheel : kLaterWheel, result,
                                        model->lineBet.Get(), {this, [this, prize] {
                                                                 m_isWheelDone = true;
                                                                 WritePrize(prize);
                                                               }});
  if (!shown) co_return;
  co_await Until([this] { return m_isWheelDone; });
  co_await Seconds(kAfterWheel);
}

}  // namespace lumora
