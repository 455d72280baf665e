// The result: the wins, their multipliers and the big win, then hold and spin.

#include <utility>

#include "games/slot63/slot63.h"
#include "games/slot63/slot63_displays.h"
#include "platform/scene/clock.h"
#include "slot/engine/paylines/paylines_interface.h"
#include "slot/engine/reels/reel.h"
#include "slot/kit/displays/pulse_drop_instant_win_hud.h"

namespace lumora {
namespace {

constexpr float kLeastWinDisplay = 0.5f;
constexpr float kMultipliedHideDelay = 1;

}  // namespace

Coins Slot63::WinOfResult(const SpinResult& result) const {
  return winCoinsType == ResultWincoinsType::PAYLINES ? result.totalWinCoinExceptNotExistLine
                                                      : result.totalWinCoin;
}

// A result that starts or continues respins credits nothing: its line win comes back in the
// server's "totwin" and is paid with the nuggets when the respins end.
Routine Slot63::ResultState() {
  const SpinResult result = TakeResult();
  ResetSymbolsForResult();
  m_WinStartT = Clock::Time();
  m_SpinWinCoin = 0;
  m_EarnCoin = 0;
  const Coins win = WinOfResult(result);
  m_bIsBigWin = IsBigWin(win);
  _isBigwin = m_bIsBigWin;
  m_bMultiplyWin = result.totalWinCoin != result.totalOriWinCoin;

  co_await HitSymbolsAndDrawPaylinesCoroutine(result);
  co_await MultiplySymbolsCoroutine(result);
  co_await BucksCoroutine(result);
  if (m_bIsBigWin) {
    StartBigWinLoop();
    co_await OpenBigwinPopup(win);
    StopBigwinLoopHitSymbolsAndDrawPaylines();
  }

  ClearPaylines();
  SetReelStopDelay();
  // At the end of the respins the boxes stay for the payout.
  if (!model->isRespin() || model->isRespinTrigger()) ClearBoxFX(-1);
  if (m_IsResultSkip && !m_bMultiplyWin) OnResultSkip();

  if (model->isRespinTrigger()) {
    co_await RespinCoroutine(result);
    m_State = SlotState::EndResultState;
    co_return;
  }
  if (result.jackpot >= 1) {
    co_await GrandJackpotCoroutine(result);
  } else if (model->isRespinEnd) {
    co_await RespinWinCoroutine(result);
  } else {
    EarnCoin(result.totalEarnCoin);
  }
  SetModeForNextSpin();
  if (!model->isRespinEnd) StartLoopHitSymbolsAndDrawPaylines();
  m_State = SlotState::EndResultState;
}

// A big win that no multiplier changed shows only the cells and lines: its popup tells the amount.
// During respins the win box also shows what the run has won before.
Routine Slot63::HitSymbolsAndDrawPaylinesCoroutine(SpinResult spinData) {
  if (hitSymbolsAllType == ResultHitSymbolsAllType::NONE) co_return;
  const bool plainBigWin = m_bIsBigWin && !m_bMultiplyWin;
  const RowsByReel hits = HitCellsOf(spinData);
  if (hits) {
    HitSymbols(hits, /*showHighlightSymbols=*/true);
    DrawPaylinesAll();
    if (!plainBigWin) PlayWinAndStopSFXSequence();
  }
  const Coins coins = spinData.totalOriWinCoinExceptNotExistLine;
  const Coins shown = model->isRespin() ? coins + RespinWin() : coins;
  if (plainBigWin) co_return;
  if (coins > 0 && shown > 0) {
    m_SpinWinCoin = shown;
    OnWinSpin(shown, winDurationTime);
  }
  if (coins > 0) {
    m_EarnCoin = coins;
    Slot63_ShowInstantWinCoins(coins, winDurationTime, m_bMultiplyWin ? kMultipliedHideDelay : 0);
  }
  if (!hits) co_return;
  for (float elapsed = 0;
       elapsed < kLeastWinDisplay || (elapsed < winDurationTime + winDelayTime && !m_IsResultSkip);
       elapsed += Clock::Delta()) {
    co_await NextFrame();
  }
}

void Slot63::DrawPaylinesAll() {
  if (!m_paylines || !model->spinResult) return;
  for (const PaylineHitInfo& pay : model->spinResult->paylineHitDataList) {
    m_paylines->Draw(pay.line, pay.length, /*clear=*/false);
  }
}

void Slot63::ClearPaylines() {
  if (multiplyPaylines) multiplyPaylines->Clear();
  SlotMachine::ClearPaylines();
}

// A multiplied win sounds again over the multipliers' count.
Routine Slot63::PlayWinSFXCoroutine() {
  PlayWinSFX();
  for (float elapsed = 0;
       elapsed < kLeastWinDisplay || (elapsed < winDurationTime && !m_IsResultSkip);
       elapsed += Clock::Delta()) {
    co_await NextFrame();
  }
  StopWinSFX();
  if (!m_bMultiplyWin) {
    PlayWinStopSFX();
    co_return;
  }
  for (float elapsed = 0; elapsed < winDelayTime && !m_IsResultSkip; elapsed += Clock::Delta()) {
    co_await NextFrame();
  }
  PlayWinSFX();
  co_await Seconds(multiplyDurationTime);
  StopWinSFX();
  PlayWinStopSFX();
}

// Each multiplied symbol adds its share to both amounts, the instant win pulsing.
Routine Slot63::MultiplySymbolsCoroutine(SpinResult spinData) {
  using enum ResultMultiplyAnimationType;
  const std::optional<MultiplyPlan> plan = BeginMultiply(spinData);
  if (!plan) co_return;
  const MultiplyGroups& groups = plan->groups;
  const std::optional<MultiplyGroups>& announced = plan->announced;

  Coins pure = spinData.totalOriWinCoinExceptNotExistLine;
  Coins win = pure;
  if (RespinWin() != 0 && model->isRespin()) win = RespinWin() + pure;
  std::vector<Ref<Symbol>> lit;
  const auto step = [&]() {
    PlayMultiplySFX();
    MultiplyHitData hit{Slot63CalculationHitPayLine(std::exchange(lit, {})), announced};
    DispatchoOnStartMultiplyEffect(hit);
    return hit;
  };
  for (int column = 0; column < model->reelColumn(); ++column) {
    const auto group = groups.find(column);
    if (group == groups.end()) continue;
    for (const MultiplyData& data : group->second.datas) {
      pure += data.coins;
      win += data.coins;
      m_SpinWinCoin = win;
      OnWinSpin(win, multiplyDurationTime);
      m_EarnCoin = pure;
      Slot63_ShowInstantMultiflyCoins(pure, multiplyDurationTime);
      data.symbol->SetState(
          SymbolState::MULTIPLY,
          MultiplyLookOf(data.multiplyValue, convertMultiplyValueToStateIndexList));
      lit.push_back(data.symbol);
      if (multiplyType == SYMBOL) {
        const MultiplyHitData hit = step();
        co_await Seconds(multiplyAnimationTime);
        DispatchOnEndMultiplyEffect(hit);
      }
    }
    if (multiplyType == REEL) {
      const MultiplyHitData hit = step();
      co_await Seconds(multiplyAnimationTime);
      DispatchOnEndMultiplyEffect(hit);
    }
  }
  if (multiplyType == ALL) {
    PlayMultiplySFX();
    const MultiplyHitData hit{Slot63CalculationHitPayLine(std::exchange(lit, {})), announced};
    OnStartMultiplyEffect(hit);
    DispatchoOnStartMultiplyEffect(hit);
    co_await Seconds(multiplyAnimationTime);
    OnEndMultiplyEffect(hit);
    DispatchOnEndMultiplyEffect(hit);
  }
  DispatchOnProcessEndMultiplyEffect();
}

// A line is listed once for each multiplied cell that it passes.
std::vector<int> Slot63::Slot63CalculationHitPayLine(const std::vector<Ref<Symbol>>& hitData) {
  m_Slot63_HitPayLineList.clear();
  m_Slot63_HitSymCoord.clear();
  for (int reel = 0; reel < m_ReelController->GetCount(); ++reel) {
    for (const Ref<Symbol>& symbol : hitData) {
      const int row = symbol ? m_ReelController->GetReel(reel).GetSymbolIndex(*symbol) : -1;
      if (row >= 0) m_Slot63_HitSymCoord.push_back({reel, row});
    }
  }
  if (!model->spinResult) return m_Slot63_HitPayLineList;
  for (const PaylineHitInfo& pay : model->spinResult->paylineHitDataList) {
    if (pay.line < 0 || pay.line >= model->paylineCount) continue;
    const SharedList<int> payline = model->paylines.Get(pay.line);
    for (const SymbolCoord cell : m_Slot63_HitSymCoord) {
      if (std::ranges::count(payline, cell.col) > 0) m_Slot63_HitPayLineList.push_back(pay.line);
    }
  }
  return m_Slot63_HitPayLineList;
}

void Slot63::OnStartMultiplyEffect(const MultiplyHitData& hitData) {
  if (hitData.hitLineList.empty() || !model->spinResult) return;
  ClearPaylines();
  if (!multiplyPaylines) return;
  for (const int line : hitData.hitLineList) {
    for (const PaylineHitInfo& pay : model->spinResult->paylineHitDataList) {
      if (pay.line != line) continue;
      multiplyPaylines->Draw(line, pay.length, /*clear=*/false);
      break;
    }
  }
}

void Slot63::OnEndMultiplyEffect(const MultiplyHitData& hitData) {
  if (!hitData.hitLineList.empty()) ClearPaylines();
}

// The payline loop under the big-win popup starts at once for a multiplied win, whose count the
// player has already seen.
// Only at rest: not while respins remain, nor while free spins start or go on. A win that a stop
// cut short is shown again too.
void Slot63::StartLoopHitSymbolsAndDrawPaylines() {
  if (loopHitSymbolsAndPaylines == ResultHitSymbolsLoopType::NONE) return;
  if (!model->spinResult || !model->spinResult->hitReelIndexList || model->isRespinTrigger())
    return;
  const bool inFreeSpins = model->isFreeSpin.Get();
  if ((!inFreeSpins && !model->isFreeSpinStart.Get()) ||
      (inFreeSpins && model->isFreeSpinEnd.Get())) {
    RestartWinReplay();
  }
}

// Within the win's count a skip shows both amounts at once.
void Slot63::OnResultSkip() {
  ResetSymbols(true);
  if (Clock::Time() - m_WinStartT >= winDurationTime) return;
  if (m_EarnCoin > 0) Slot63_ShowInstantWinCoins(m_EarnCoin, 0);
  if (m_SpinWinCoin > 0) OnWinSpin(m_SpinWinCoin, 0);
}

void Slot63::Slot63_ShowInstantWinCoins(Coins coins, float duration, float hideDelay) {
  if (coins == 0) HideInstantWinCoinsText();
  if (Slot63_InstantWinCoinHUD)
    Slot63_InstantWinCoinHUD->ShowInstantWinCoins(coins, duration, hideDelay);
}

void Slot63::Slot63_ShowInstantMultiflyCoins(Coins coins, float duration) {
  if (coins == 0) HideInstantWinCoinsText();
  if (Slot63_InstantWinCoinHUD) Slot63_InstantWinCoinHUD->ShowInstantMultiflyCoins(coins, duration);
}

}  // namespace lumora
