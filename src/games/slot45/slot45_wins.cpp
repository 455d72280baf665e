// The win display: the win before the multipliers, then each hammer in turn, reel by reel and
// from the top row down, adding its share until the final amount stands.

#include <algorithm>
#include <array>

#include "games/slot45/slot45.h"
#include "games/slot45/slot45_displays.h"
#include "platform/render/line_renderer.h"
#include "slot/engine/paylines/paylines.h"
#include "slot/engine/reels/reel.h"

namespace lumora {
namespace {

constexpr float kStepCountUp = 0.3f;  // Of each hammer's share, on the box and over the reels.
constexpr int kPlainMultiplier = 2;   // Of a cell whose symbol carries none.
constexpr std::array kMultiplierSounds = {"Multifly2xSFX", "Multifly3xSFX", "Multifly4xSFX",
                                          "Multifly5xSFX"};
constexpr float kDepthPerLine = 0.01f;
constexpr float kBehindLit = 1;  // How far the lines that a hammer does not touch go back.

bool IsMultiplied(const SpinResult& result) {
  return std::ranges::any_of(result.paylineHitDataList,
                             [](const PaylineHitInfo& pay) { return pay.multiply > 1; });
}

}  // namespace

std::vector<std::vector<Coins>> Slot45::MultiplierSharesOf(const SpinResult& result, int columns,
                                                           int rows) {
  std::vector<std::vector<Coins>> shares(columns, std::vector<Coins>(rows, 0));
  for (const PaylineHitInfo& pay : result.paylineHitDataList) {
    if (pay.multiply <= 1) continue;
    bool first = true;
    for (int reel = 0; reel < columns; ++reel) {
      const std::vector<int> cells = pay.reelPositionList.Get(reel, {});
      if (cells.empty()) continue;
      const int fromTop = rows - 1 - cells.front();
      if (fromTop < 0 || fromTop >= rows) continue;
      const int multiplier = MultiplierOf(result.symbols.Get(reel).Get(fromTop, 0));
      if (multiplier == 0) continue;
      shares[reel][fromTop] += pay.oriPay * static_cast<Coins>(first ? multiplier - 1 : multiplier);
      first = false;
    }
  }
  return shares;
}

Routine Slot45::HitSymbolsAndDrawPaylinesCoroutine(SpinResult spinData) {
  PrepareSkipHitAllSymbols();
  if (hitSymbolsAllType == ResultHitSymbolsAllType::NONE) co_return;
  if (model->isFreeSpinStart.Get() && spinData.totalOriWinCoin == 0) co_return;

  const Coins win = WinOf(spinData);
  const bool big = IsBigWin(win);
  const bool multiplied = IsMultiplied(spinData);
  const bool hits = MarkHits(spinData);
  if (hits && (multiplied || (spinData.jackpot == 0 && !big))) PlayWinAndStopSFXSequence();

  // The final amount of this spin, and what the box shows with it.
  const WinAmounts amounts = WinAmountsOf(spinData);
  const Coins final = amounts.instant;
  const Coins shown = amounts.shown;
  if (spinData.jackpot >= 1) co_return;  // Its popup tells the amount.

  m_lineMultiPayList = MultiplierSharesOf(spinData, model->reelColumn(), model->reelRow());
  if (multiplied) {
    const Coins base = CoinsLess(shown, final);
    Coins sum = spinData.totalOriWinCoin;
    if (sum != 0) {
      m_SpinWinCoin = base + sum;
      OnWinSpin(m_SpinWinCoin, winDurationTime);
      m_EarnCoin = sum;
      ShowInstantWinCoins(sum, winDurationTime);
    }
    co_await Inline(HoldStep(winDurationTime + winDelayTime));
    DoSkipHitAllSymbols();

    const int rows = model->reelRow();
    bool beyondFinal = false;
    for (int reel = 0; reel < std::ssize(m_lineMultiPayList) && !beyondFinal; ++reel) {
      for (int fromTop = 0; fromTop < rows; ++fromTop) {
        const Coins share = m_lineMultiPayList[reel][fromTop];
        if (share == 0) continue;
        sum += share;
        if (sum > final) {  // The cells say more than the answer: the rest is left unshown.
          beyondFinal = true;
          break;
        }
        const int row = rows - 1 - fromTop;
        const Ref<Symbol> symbol = m_ReelController->GetReel(reel).FindSymbol(row);
        int multiplier = symbol ? MultiplierOf(symbol->ID()) : 0;
        if (multiplier == 0) multiplier = kPlainMultiplier;
        PlaySound(kMultiplierSounds[multiplier - kPlainMultiplier]);
        RecolourPaylines(spinData, reel, row);

        PrepareSkipHitAllSymbols();
        m_SpinWinCoin = sum + base;
        OnWinSpin(m_SpinWinCoin, kStepCountUp);
        m_EarnCoin = sum;
        Slot45_ShowInstantMultiflyCoins(sum, multiplier, kStepCountUp);
        if (symbol) symbol->SetState(SymbolState::MULTIPLY);

        if (sum < final) {
          co_await Inline(HoldStep(winDelayTime));
          DoSkipHitAllSymbols();
          StartRoutine(SetSymbolMultiplyEnd(symbol, winDelayTime));
        } else {
          co_await SetSymbolMultiplyEnd(symbol, winDelayTime);
        }
      }
    }
    if (sum >= final) {
      if (big) {
        StartBigWinLoop();
      } else {
        co_await Seconds(winDelayTime);
      }
      co_return;
    }
  }

  // Told plain: without multipliers, or where the hammers did not come to the final amount.
  if (big) {
    StartBigWinLoop();  // The big win's popup tells the amount.
    co_return;
  }
  CountUpWin(amounts);
  if (hits) co_await Inline(HoldStep(winDurationTime + winDelayTime));
  DoSkipHitAllSymbols();
}

// The lines through the hammer come forward in its colour; the others stay behind in theirs.
void Slot45::RecolourPaylines(const SpinResult& result, int reel, int reelRow) {
  const Ref<Paylines> drawer = m_paylines.As<Paylines>();
  if (!drawer) return;
  const float z = drawer->GetNode().WorldPosition().z;
  for (const PaylineHitInfo& pay : result.paylineHitDataList) {
    if (!pay.IsOnPayline()) continue;  // Drawn as no line.
    const std::vector<int> cells = pay.reelPositionList.Get(reel, {});
    const bool through = pay.multiply >= 1 && !cells.empty() && cells.front() == reelRow;
    const float depth =
        z + static_cast<float>(pay.line) * kDepthPerLine + (through ? 0 : kBehindLit);
    for (const Ref<LineRenderer>& line : drawer->GetPaylineRenderer(pay.line)) {
      line->SetColor(through ? PayLineMultiplyColor : PayLineColor);
      for (Vec3& point : line->points) point.z = depth;
    }
  }
}

Routine Slot45::SetSymbolMultiplyEnd(Ref<Symbol> symbol, float delay) {
  co_await Seconds(delay);
  // A spin that started meanwhile has taken the hammer away.
  if (!symbol || m_ReelController->IsSpin()) co_return;
  symbol->SetState(SymbolState::HIT);
}

void Slot45::Slot45_ShowInstantMultiflyCoins(Coins coins, int multifly, float duration) {
  if (coins == 0) HideInstantWinCoinsText();
  if (InstantWinCoinHUD2) InstantWinCoinHUD2->ShowInstantMultiflyCoins(coins, multifly, duration);
}

void Slot45::Slot45_ShowInstantWinCoins(Coins coins, float duration) {
  if (coins == 0) HideInstantWinCoinsText();
  if (InstantWinCoinHUD2) InstantWinCoinHUD2->ShowInstantWinCoins(coins, duration);
}

}  // namespace lumora
