// The coin phase. Its total is only a display: what is paid comes with the server's pays.

#include <algorithm>

#include "framework/counting/animated_number_count.h"
#include "games/slot01/slot1.h"
#include "platform/animation/skeleton.h"
#include "platform/tweens/tweens.h"
#include "slot/kit/board/visible_symbols.h"
#include "slot/kit/displays/showing.h"

namespace lumora {
namespace {

struct CoinFace {
  int value;
  int symbolID;
  int changeSound;  // In `CoinChange`.
};

// FaceOf looks values up here by exact match. A coin worth 150 would find nothing: it keeps its
// landing face and is collected without a change sound, but its value still joins the total.
constexpr CoinFace kFaces[] = {
    {10, 4096, 0},   {20, 8192, 0},   {50, 16384, 0},
    {100, 32768, 1}, {200, 65536, 1}, {500, 131072, 2},
};

constexpr int kCollectAnimationChild = 2;  // Of a coin's node.

constexpr float kIntroSeconds = 2;
constexpr float kCoinRiseSeconds = 1;
constexpr float kCoinFlightSeconds = 0.633f;
constexpr float kCoinCountSeconds = 0.3f;

constexpr float kCheerScale = 1.2f;
constexpr float kCheerScaleSeconds = 0.4f;
constexpr float kCheerSwollenSeconds = 0.5f;
constexpr float kCheerRestSeconds = 1.5f;

// Null for a value that has no face.
const CoinFace* FaceOf(int value) {
  const auto face = std::ranges::find(kFaces, value, &CoinFace::value);
  return face == std::end(kFaces) ? nullptr : face;
}

}  // namespace

// The coins turn before the intro, so the collecting loop meets them with their faces on. The
// values are taken by value, not by reference, because the routine still reads them after it has
// been suspended.
Routine Slot1::ShowBonusCoin(Extras values) {
  bonusPlay = true;
  StopLoopHitSymbolsAndDrawPaylines();
  ClearPaylines();
  TurnCoinsOver(values);
  co_await ShowBonusIntro();

  BonusTotalCoinText->SetNodeActive(true);
  int64_t total = 0;
  for (const Ref<Reel>& reel : m_ReelController->Reels()) {
    bool hasCoin = false;
    for (const auto& [cell, symbol] : VisibleSymbols(*reel, {.fromTop = true})) {
      // Face ids start at the landing id, so this test keeps turned and unturned coins alike: a
      // 100 is 32768 by now, a 10 is still 4096.
      if (symbol->ID() < BONUS_SYMBOL_INDEX) continue;
      hasCoin = true;
      const int value = CoinValueAt(values, cell);
      total += value;
      // The total handed over already includes this coin: a 10 followed by a 50 sends 10, then 60.
      co_await CollectCoin(symbol, value, total);
    }
    // Counting ends at the first reel without a coin. With coins on reels 0, 1 and 3, the one on
    // reel 3 is not counted.
    if (!hasCoin) break;
  }

  co_await CheerCoinTotal();
  // The intro stopped the music, and here only a free spin starts it again.
  if (model->isFreeSpin.Get()) PlayFreespinBGM();
}

int Slot1::CoinValueAt(const Extras& values, SymbolCoord cell) const {
  return static_cast<int>(values.Get(model->board().ServerIndex(cell)));
}

void Slot1::TurnCoinsOver(const Extras& values) {
  for (const auto& [cell, symbol] : VisibleSymbols(*m_ReelController)) {
    const CoinFace* face = FaceOf(CoinValueAt(values, cell));
    if (symbol->ID() != BONUS_SYMBOL_INDEX || !face) continue;
    m_ReelController->GetReel(cell.col).SetSymbol(cell.row, face->symbolID);
  }
}

Routine Slot1::ShowBonusIntro() {
  SoundManager::Instance().StopBGM();
  JackpotHUD->SetActive(false);
  ShowNodes({BlackPanel, BonusGameIntro});
  PlaySound("BonusGameIntroSFX");
  co_await Seconds(kIntroSeconds);
  HideNodes({BlackPanel, BonusGameIntro});
}

// A forced stop hurries this coin, and no other.
Routine Slot1::CollectCoin(Ref<Symbol> coin, int value, int64_t newTotal) {
  m_IsStepSkip = false;
  coin->GetNode().Child(kCollectAnimationChild).Get<Skeleton>()->Reset();
  coin->SetState(SymbolState::EXTRA);
  co_await Inline(WaitUnlessStepSkipped(kCoinRiseSeconds));

  if (const CoinFace* face = FaceOf(value))
    PlaySFX(SoundAt(Sounds("CoinChange"), face->changeSound));
  co_await Inline(WaitUnlessStepSkipped(kCoinFlightSeconds));

  BonusTotalCoinText->SetNumber(newTotal, true);
  PlaySound("TopCoinCounting");
  co_await Inline(WaitUnlessStepSkipped(kCoinCountSeconds));
  coin->SetState(SymbolState::ETC_2);
}

Routine Slot1::CheerCoinTotal() {
  TopCoin->Reset();
  TopCoin->Loop("win");
  // Each wait outlasts its tween, 0.5 s against 0.4 s here, so the text is fully swollen before it
  // starts to shrink.
  ScaleTo(BonusTotalCoinText->GetNode(), kCheerScale, kCheerScaleSeconds);
  co_await Seconds(kCheerSwollenSeconds);
  ScaleTo(BonusTotalCoinText->GetNode(), 1, kCheerScaleSeconds);
  co_await Seconds(kCheerRestSeconds);
  TopCoin->Reset();
}

}  // namespace lumora
