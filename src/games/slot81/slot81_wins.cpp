// The win display: its tiers, the big symbols of a big win, the count, and a multiplied win told
// over red lines.

#include <algorithm>

#include "games/slot81/slot81.h"
#include "platform/scene/clock.h"
#include "slot/engine/paylines/paylines.h"

namespace lumora {
namespace {

// Every wait of the display shows what it shows for at least this long.
constexpr float kLeastHold = 0.2f;
constexpr int kBigSymbolCount = 5;
constexpr float kMultiplyCount = 2;
constexpr Color kMultipliedLine{1, 0, 0, 1};
// Multiplied lines lie this much nearer than the others.
constexpr float kMultipliedLineLift = 1;

}  // namespace

// ---- Tiers

// A tier lasts from the next result on only: each one starts from the template's values.
void Slot81::SetWinCountInfo(const SpinResult& spinData) {
  winSFX = m_oriWinSFX;
  winStopSFX = m_oriWinStopSFX;
  winDurationTime = m_oriWinDuration;
  winDelayTime = m_oriWinDelayTime;

  // The spin that starts a run counts to the multiplied sound, and comes to no stop sound.
  if (IsFreeSpinStartSpin()) {
    winDurationTime = WinCountInfoOri.winDuration;
    winSFX = Sound("WinCountMultiSFX");
    winStopSFX = SFXAudioClipInfo();
    winDelayTime = 0;
    return;
  }
  if (m_MultiplyWin) {
    winDurationTime = WinCountInfoOri.winDuration;
    winSFX = WinCountInfoOri.winSFX;
    return;
  }
  const Coins win = spinData.totalWinCoin;
  const Coins totalBet = model->totalBet.Get();
  for (const Slot81WinCountInfo* tier : {&WinCountInfo1x, &WinCountInfo5x}) {
    if (!tier->Holds(win, totalBet)) continue;
    winDurationTime = tier->winDuration;
    winSFX = tier->winSFX;
    return;
  }
}

// ---- A big win of big symbols

// Five or more wilds, or else of the second high symbol, or else of the first, light alone.
Routine Slot81::HighSymbolBigWinCoroutine(SpinResult spinData) {
  const RowsByReel hits = spinData.hitReelIndexList;
  if (!hits || hits.empty() || !_isBigwin) co_return;
  int high1 = 0;
  int high2 = 0;
  int wilds = 0;
  const auto eachHitSymbol = [&](const auto& visit) {
    for (int reel = 0; reel < hits.size() && reel < m_ReelController->GetCount(); ++reel) {
      for (const int row : hits[reel]) {
        if (const Ref<Symbol> symbol = m_ReelController->GetReel(reel).FindSymbol(row)) {
          visit(*symbol);
        }
      }
    }
  };
  eachHitSymbol([&](const Symbol& symbol) {
    high1 += symbol.ID() == SYMBOL_ID_HIGH1 ? 1 : 0;
    high2 += symbol.ID() == SYMBOL_ID_HIGH2 ? 1 : 0;
    wilds += (symbol.ID() == SYMBOL_ID_WILD || symbol.ID() == SYMBOL_ID_WILDRANDOM) ? 1 : 0;
  });

  int mask = 0;
  std::string_view sound;
  if (wilds >= kBigSymbolCount) {
    mask = SYMBOL_ID_WILD | SYMBOL_ID_WILDRANDOM;
    sound = "WildBigWinSFX";
  } else if (high2 >= kBigSymbolCount) {
    mask = SYMBOL_ID_HIGH2;
    sound = "High2BigWinSFX";
  } else if (high1 >= kBigSymbolCount) {
    mask = SYMBOL_ID_HIGH1;
    sound = "High1BigWinSFX";
  } else {
    co_return;
  }
  PlaySound(sound);
  eachHitSymbol([mask](Symbol& symbol) {
    if ((symbol.ID() & mask) != 0) symbol.SetState(SymbolState::HIT);
  });
  m_IsStepSkip = false;
  co_await Inline(SkippableWait(kLeastHold, symbolAnimationTime, {.stepSkip = true}));
}

// ---- The win display

Routine Slot81::HitSymbolsAndDrawPaylinesCoroutine(SpinResult spinData) {
  PrepareSkipHitAllSymbols();
  if (hitSymbolsAllType == ResultHitSymbolsAllType::NONE) co_return;

  const bool byLines = winCoinsType == ResultWincoinsType::PAYLINES;
  const RowsByReel hits = hitSymbolsAllType == ResultHitSymbolsAllType::ALL
                              ? spinData.hitReelIndexList
                              : spinData.hitReelIndexListExceptNotExistLine;
  if (hits) {
    ResetSymbols(true);
    HitSymbols(hits, /*showHighlightSymbols=*/true);
    DrawPaylinesAll();
    PlayWinAndStopSFXSequence();  // Silent on a big win that no multiplier changed.
  }

  // What this spin's share of a run's total is replaced with in the box.
  const std::optional<Coins> runTotal = RunTotal();
  Coins coins = 0;
  Coins shown = 0;
  if (multiplyType == ResultMultiplyAnimationType::NONE) {
    coins = byLines ? spinData.totalWinCoinExceptNotExistLine : spinData.totalEarnCoin;
    shown = runTotal ? CoinsLessPlus(*runTotal, spinData.totalEarnCoin, coins) : coins;
  } else {
    // Counted from before the multipliers, which their own step adds.
    coins = byLines ? spinData.totalOriWinCoinExceptNotExistLine : spinData.totalOriWinCoin;
    const Coins multiplied =
        byLines ? spinData.totalWinCoinExceptNotExistLine : spinData.totalWinCoin;
    shown = runTotal ? CoinsLessPlus(*runTotal, multiplied, coins) : coins;
  }
  if (_isBigwin && !m_MultiplyWin) co_return;  // Its popup shows the amount.

  if (shown > 0 && (coins > 0 || !model->isFreeSpin.Get())) {
    m_SpinWinCoin = shown;
    OnWinSpin(shown, winDurationTime);
  }
  if (coins > 0) {
    m_EarnCoin = coins;
    ShowInstantWinCoins(coins, winDurationTime);
  }
  if (!hits) {
    DoSkipHitAllSymbols();
    co_return;
  }
  co_await Inline(SkippableWait(kLeastHold, winDurationTime + winDelayTime, kWinDisplayEnds));
  DoSkipHitAllSymbols();
}

Routine Slot81::PlayWinSFXCoroutine() {
  PlayWinSFX();
  co_await Inline(SkippableWait(kLeastHold, winDurationTime, kWinDisplayEnds));
  StopWinSFX();
  PlayWinStopSFX();
}

// ---- A multiplied win

// The multiplied lines are drawn in red over the others, their multiplier cells lit, and the win
// counts on to its multiplied amount.
Routine Slot81::MultiplySymbolsCoroutine(SpinResult spinData) {
  if (multiplyType == ResultMultiplyAnimationType::NONE || !m_MultiplyWin) co_return;
  const bool byLines = winCoinsType == ResultWincoinsType::PAYLINES;
  const Coins coins = byLines ? spinData.totalWinCoinExceptNotExistLine : spinData.totalEarnCoin;
  const std::optional<Coins> runTotal = RunTotal();
  const Coins shown = runTotal ? CoinsLessPlus(*runTotal, spinData.totalEarnCoin, coins) : coins;

  ResetSymbols(true);
  DrawPaylineAllMulti(&spinData);
  ShowHighlightPanel();
  const Board board = model->board();
  const RowsByReel hits = spinData.hitReelIndexList;
  for (int reel = 0; hits && reel < hits.size() && reel < m_ReelController->GetCount(); ++reel) {
    for (const int row : hits[reel]) {
      const Ref<Symbol> symbol = m_ReelController->GetReel(reel).FindSymbol(row);
      if (!symbol) continue;
      const int cell = board.ServerIndex({.col = reel, .row = row});
      // A cell that the extras leave out has no stamp.
      symbol->SetState(spinData.extras.Get(1 + cell, 0) != 0 ? SymbolState::HIT
                                                             : SymbolState::ETC_2);
    }
  }

  PlaySound("WinCountMultiSFX");
  ShowInstantWinCoins(coins, kMultiplyCount);
  OnWinSpin(shown, kMultiplyCount);

  m_IsStepSkip = false;
  const double start = Clock::Time();
  bool ended = false;
  const auto endSound = [&] {
    if (std::exchange(ended, true)) return;
    StopSound("WinCountMultiSFX");
    PlaySound("WinCountMultiEndSFX");
  };
  co_await Seconds(kLeastHold);
  while (Clock::Time() - start < multiplyAnimationTime && !m_IsStepSkip) {
    if (Clock::Time() - start >= kMultiplyCount) endSound();
    co_await NextFrame();
  }
  if (Clock::Time() - start < kMultiplyCount) {
    ShowInstantWinCoins(coins, 0);
    OnWinSpin(shown, 0);
  }
  endSound();
}

// Without a result every line is white again; with one, the multiplied lines are red and lie on
// top. The template's own colours are not brought back.
void Slot81::DrawPaylineAllMulti(const SpinResult* result) {
  if (!m_Paylines) return;
  if (!result) {
    std::ranges::fill(m_Paylines->colors, kWhite);
    return;
  }
  ClearPaylines();
  std::vector<int> multiplied;
  for (const PaylineHitInfo& pay : result->paylineHitDataList) {
    // A pay off the lines has no colour of its own.
    if (pay.multiply <= 1 || pay.line < 0) continue;
    if (pay.line < std::ssize(m_Paylines->colors)) m_Paylines->colors[pay.line] = kMultipliedLine;
    multiplied.push_back(pay.line);
  }
  DrawPaylinesAll();
  for (const int line : multiplied) {
    for (const Ref<LineRenderer>& stroke : m_Paylines->GetPaylineRenderer(line)) {
      if (!stroke) continue;
      for (Vec3& point : stroke->points) point.z -= kMultipliedLineLift;
    }
  }
}

}  // namespace lumora
