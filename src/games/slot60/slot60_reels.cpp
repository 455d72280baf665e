/*
 * Writes coin values on the symbols of game 60, greys the plain symbols of dimmed reels, stops the
 * reels and places them. A coin's id gives a multiple, which times the bet becomes a short text on
 * the symbol. The spin applies text and cover as each symbol is placed, from its current `betCoin`
 * and `isDim`, and refreshes the covers around each move. A later change of either field therefore
 * shows only after an update call or one of these steps.
 */
#include "games/slot60/slot60_reels.h"

#include <cmath>

#include "platform/render/sprite.h"
#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "platform/ui/text.h"
#include "slot/engine/reels/reel.h"
#include "slot/engine/symbols/symbol.h"

namespace lumora {
namespace slot60 {
namespace {

struct CoinWorth {
  int id;
  int multiple;
};

// Every id here is even, which lets a lookup clear the lowest bit to find a coin from its twin.
constexpr CoinWorth kValueCoins[] = {{0x8000, 1},     {0x10000, 2},    {0x20000, 3},
                                     {0x40000, 4},    {0x80000, 5},    {0x100000, 6},
                                     {0x200000, 7},   {0x400000, 8},   {0x800000, 13},
                                     {0x1000000, 15}, {0x2000000, 20}, {0x4000000, 25}};

// The decoy's draw of 1 to 12: the multiples 1 to 8, then 13, 15, 20 and 25.
constexpr int kDecoyMultiples[] = {1, 2, 3, 4, 5, 6, 7, 8, 13, 15, 20, 25};
constexpr int kHighestPlainId = 0x7fff;

// Typed as Coins so that the products below are not computed in int, which a trillion would
// overflow.
constexpr Coins kThousand = 1000;
constexpr Coins kMillion = 1000 * kThousand;
constexpr Coins kBillion = 1000 * kMillion;
constexpr Coins kTrillion = 1000 * kBillion;

}  // namespace

int CoinPayMultiple(int id) {
  // The twin 0x8001 becomes 0x8000 and so also pays 1.
  const int base = id & ~1;
  for (const CoinWorth& coin : kValueCoins) {
    if (coin.id == base) return coin.multiple;
  }
  return 0;
}

std::optional<int> CoinTextMultiple(int id) {
  if (id <= kHighestPlainId) return std::nullopt;
  // Tested before the table, which has no decoy: there it would end up with the fallback of 1.
  if ((id & ~1) == kDecoyCoin) {
    return kDecoyMultiples[Random::Range(0, static_cast<int>(std::size(kDecoyMultiples)))];
  }
  const int multiple = CoinPayMultiple(id);
  return multiple != 0 ? multiple : 1;
}

// Division drops the remainder, so 1999 gives "1K" and 1500000 gives "1M". Negative values fall
// under the first test and keep all their digits.
std::string CoinValueText(Coins value) {
  if (value < kThousand || value >= kTrillion) return std::to_string(value);
  if (value < kMillion) return std::to_string(value / kThousand) + "K";
  if (value < kBillion) return std::to_string(value / kMillion) + "M";
  return std::to_string(value / kBillion) + "B";
}

void WriteCoinValue(Symbol& symbol, Coins bet, bool writesDecoy) {
  const int id = symbol.ID();
  if (id <= kHighestPlainId || (!writesDecoy && (id & ~1) == kDecoyCoin)) return;
  Node& node = symbol.GetNode();
  for (int i = 0; i < node.ChildCount(); ++i) {
    Node& child = node.Child(i);
    if (child.ChildCount() == 0) continue;
    const Ref<Text> text = child.Child(0).Get<Text>();
    // With a bet of 1000, the coin 0x800000 has the multiple 13 and reads "13K". The early return
    // above has already dropped the ids without a multiple.
    if (!text) continue;
    // A fresh draw for each text of the decoy.
    text->SetText(CoinValueText(bet * static_cast<Coins>(CoinTextMultiple(id).value_or(1))));
  }
}

}  // namespace slot60

LUMORA_COMPONENT(Slot60_VerticalSpin);
LUMORA_COMPONENT(Slot60_ReelController);
LUMORA_COMPONENT(Slot60_ReelLayout);

// ---- The spin

void Slot60_VerticalSpin::Bind(Binder& b) {
  VerticalSpin::Bind(b);
  b.Field("betCoin", betCoin);
  b.Field("isDim", isDim);
}

// Needed after `betCoin` changes, for the symbols already on the reel. Decoys draw a new value
// too.
void Slot60_VerticalSpin::UpdateBetSymbols() {
  for (int i = 0; i < m_Reel->SymbolListCount(); ++i) {
    SetCoinSymbolText(m_Reel->GetSymbolIncludeExtraSymbols(i), betCoin);
  }
}

void Slot60_VerticalSpin::SetCoinSymbolText(Symbol& symbol, Coins bet) {
  slot60::WriteCoinValue(symbol, bet, /*writesDecoy=*/true);
}

void Slot60_VerticalSpin::SetSymbolDim() {
  for (int i = 0; i < m_Reel->SymbolListCount(); ++i) {
    SetSymbolDim(m_Reel->GetSymbolIncludeExtraSymbols(i), isDim);
  }
}

void Slot60_VerticalSpin::SetSymbolDim(Symbol& symbol, bool isDim) {
  Node& node = symbol.GetNode();
  if (node.ChildCount() == 0) return;
  Node& cover = node.Child(0);
  // A first child without a sprite is no cover and must not be switched on or off.
  if (!cover.Get<Sprite>()) return;
  cover.SetActive(isDim && symbol.ID() < kFirstUndimmedId);
}

void Slot60_VerticalSpin::OnSymbolPlaced(Symbol& symbol) {
  SetCoinSymbolText(symbol, betCoin);
  SetSymbolDim(symbol, isDim);
}

void Slot60_VerticalSpin::BeginSlowdown() {
  VerticalSpin::BeginSlowdown();
  // Symbols placed before `isDim` last changed still have the old cover, so the whole reel is gone
  // over again.
  SetSymbolDim();
}

// The symbol that a slowdown turns into its target is not swapped in: it takes its look here.
Routine Slot60_VerticalSpin::MoveSymbolsRelativeCoroutine(float dist, float duration, Curve curve) {
  SetSymbolDim();
  if (m_SpinState == SpinState::SlowdownState) {
    for (int i = 0; i < m_Reel->SymbolListCount(); ++i) {
      Symbol& symbol = m_Reel->GetSymbolIncludeExtraSymbols(i);
      // Only the symbol at the current strip index needs its text rewritten; the others got theirs
      // when placed.
      if (symbol.reelStripsIndex == m_Reel->GetReelStripsCurrentIndex()) {
        SetCoinSymbolText(symbol, betCoin);
      }
    }
  }
  co_await Inline(VerticalSpin::MoveSymbolsRelativeCoroutine(dist, duration, std::move(curve)));
  // Runs once the awaited move is over, as the move may have changed which symbols need a cover.
  SetSymbolDim();
}

// ---- The controller

Routine Slot60_ReelController::StopReel(int reelIndex, ReelStop stop) {
  // Clears any extra spin time, so that it cannot put off this stop. Nothing here is awaited, so
  // the routine ends at once, while the reel may still be turning.
  SetAdditionalDurationTimeOnce(reelIndex, 0);
  const int nudge = stop.nudgeCountArr ? stop.nudgeCountArr.Get(reelIndex, 0) : 0;
  GetReel(reelIndex).StopSpin(nudge, stop.nudgeImmediately, m_ForceStop, /*overTime=*/0);
  co_return;
}

// ---- The layout

void Slot60_ReelLayout::Bind(Binder& b) {
  ReelLayout::Bind(b);
  b.Field("ReelStateIndex", ReelStateIndex);
  b.Field("BigReelWidth", BigReelWidth);
  b.Field("BigReelHeight", BigReelHeight);
}

void Slot60_ReelLayout::UpdatePosition() {
  if (!m_ReelController) return;
  const int n = m_ReelController->GetCount();
  // Also keeps the divisions by `column` and `rows` below from dividing by zero.
  if (n < 1 || column < 1) return;
  // Rounded up: 7 reels in 3 columns need 3 rows.
  const int rows = (n + column - 1) / column;
  const float w = reelWidth;
  const float h = reelHeight;
  const float stepX = w + spaceX;
  const float stepY = h + spaceY;
  // The centre of the top row, with the grid centred on 0: 3 rows of height 1 without spacing give
  // 1, then 0 and -1.
  const float y0 =
      (static_cast<float>(rows) * h + static_cast<float>(rows - 1) * spaceY) / 2 - h / 2;
  const float wide = BigReelWidth + static_cast<float>(column - 1) * stepX;
  const float x0 = BigReelWidth / 2 - wide / 2;
  // Half of what the wide reel has over a normal one; its neighbours move out by this much. With 3
  // columns, widths 4.5 and 1.5 and no spacing, `x0` is -1.5 and `edge` 1.5, so state 1 puts its
  // reels at -3, 0 and 3.
  const float edge = (BigReelWidth - w) / 2;
  const auto place = [&](int i, float x, float y) {
    Node& reel = m_ReelController->GetReel(i).GetNode();
    reel.SetLocalPosition({x, y, reel.LocalPosition().z});
  };
  for (int i = 0; i < n; ++i) {
    switch (ReelStateIndex) {
      case -1:
        place(i,
              w / 2 -
                  (static_cast<float>(column) * w + static_cast<float>(column - 1) * spaceX) / 2 +
                  static_cast<float>(i / rows) * stepX,
              y0 - static_cast<float>(i % rows) * stepY);
        break;
      case 1: {
        float x = x0 + static_cast<float>(i % column) * stepX;
        if (i > 1) x += edge;
        if (i < 1) x -= edge;
        place(i, x, y0 - static_cast<float>(i / column) * stepY);
        break;
      }
      case 2:
        // The indices fit 7 reels in 3 columns: 0 to 2 down the left, 3 in the middle, 4 to 6 down
        // the right.
        if (i < 3) {
          place(i, x0 + static_cast<float>(i / column) * stepX - edge,
                y0 - static_cast<float>(i % column) * stepY);
        } else if (i == 3) {
          // One reel height below the top row, which is the middle of three rows when `spaceY` is
          // 0.
          place(i, x0 + static_cast<float>(i / column) * stepX,
                y0 - static_cast<float>(i % column) * stepY - h);
        } else {
          // Shifts the index past the wide reel: with 3 columns, reels 4, 5 and 6 all get `u` 1
          // and `v` 0, 1 and 2.
          const int u = ((i / column) + 2) / column;
          const int v = ((i % column) + 2) % column;
          place(i, x0 + static_cast<float>(u) * stepX + edge + w + spaceX,
                y0 - static_cast<float>(v) * stepY);
        }
        break;
      default: return;
    }
  }
}

}  // namespace lumora
