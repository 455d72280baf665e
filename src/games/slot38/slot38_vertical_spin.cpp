#include "games/slot38/slot38_vertical_spin.h"

#include <algorithm>

#include "platform/base/geometry.h"
#include "platform/templates/binder.h"
#include "slot/engine/reels/reel.h"
#include "slot/kit/board/strip_rewrite.h"

namespace lumora {
namespace {

constexpr int kDown = -1;
constexpr int kUp = 1;
constexpr int kRewindRows = 4;
constexpr int kMiddleRow = 1;  // Of three, from the bottom.

}  // namespace

LUMORA_COMPONENT(Slot38_VerticalSpin);

void Slot38_VerticalSpin::Bind(Binder& b) {
  HoldOrOverrunSpin::Bind(b);
  b.Field("m_reelIndex", m_reelIndex);
  b.Field("m_SpinDuration", m_SpinDuration);
  b.Field("m_SpinCurve", m_SpinCurve);
  b.Field("m_rewindDelay", m_rewindDelay);
  b.Field("m_RewindDuration", m_RewindDuration);
  b.Field("m_RewindCurve", m_RewindCurve);
}

int Slot38_VerticalSpin::BonusColumnOf(int row, int multiple) {
  const auto& columns = REEL_MUL_ARRAY[std::clamp(row, 0, kBonusRows - 1)];
  const int id = kBonusSymbolBase + std::abs(multiple);
  const auto found = std::ranges::find(columns, id);
  return found == columns.end() ? 0 : static_cast<int>(found - columns.begin());
}

// The bonus strip runs from the row's last column up to its first.
void Slot38_VerticalSpin::Init() {
  HoldOrOverrunSpin::Init();
  std::vector<ReelStripsSymbolInfo> bonus;
  for (int column = kBonusColumns - 1; column >= 0; --column) {
    const int id = REEL_MUL_ARRAY[std::clamp(m_reelIndex, 0, kBonusRows - 1)][column];
    bonus.push_back({.id = id, .originID = id, .value = 0});
  }
  bonusReelStrips = ReelStrips(0, 1, bonus);
  OriginStrips =
      ReelStrips(0, 0, std::vector<ReelStripsSymbolInfo>(kOriginEntries, {.id = 1, .originID = 1}));
}

// While the column is restored, what comes in is the column from its foot up, whatever the strip
// would have given.
Symbol& Slot38_VerticalSpin::SwapSymbol(int dir, SymbolState state, int subIndex) {
  Symbol& incoming = HoldOrOverrunSpin::SwapSymbol(dir, state, subIndex);
  if (!isOrigin) return incoming;
  const int position = dir == kUp ? 0 : m_Reel->SymbolListCount() - 1;
  Symbol& restored = m_Reel->SetSymbolIncludeExtraSymbolsWithReelStripsIndex(
      position, kOriginEntries - 1 - currentSymbolIndex);
  currentSymbolIndex = (currentSymbolIndex + 1) % kOriginEntries;
  restored.SetState(state, subIndex);
  return restored;
}

Routine Slot38_VerticalSpin::RewindBonusReel(std::vector<int> symbolList) {
  symbolIDList = std::move(symbolList);
  m_Reel->SetReelStrips(bonusReelStrips);
  co_await MoveSymbolsRelativeCoroutine(SymbolLength() * kRewindRows, m_RewindDuration,
                                        m_RewindCurve);
}

// A value that the reel's row lacks stops where the row's first column is, and shows its own symbol
// there where the game has one, since that value is what the bonus game counts.
Routine Slot38_VerticalSpin::BonusReelSlowdown(int multiple) {
  const int column = BonusColumnOf(m_reelIndex, multiple);
  const int entry = kBonusColumns - 1 - column;
  const int id = kBonusSymbolBase + std::abs(multiple);
  ReelStrips strip = bonusReelStrips;
  if (REEL_MUL_ARRAY[std::clamp(m_reelIndex, 0, kBonusRows - 1)][column] != id &&
      IsBonusSymbol(id)) {
    strip = OwnCopy(bonusReelStrips);
    strip.SetInfo(entry, {.id = id, .originID = id, .value = 0});
  }
  m_Reel->SetReelStrips(strip);
  m_Reel->RewindReelStrips();
  co_await MoveSymbolsRelativeCoroutine(
      kDown * SymbolLength() * static_cast<float>(BonusTravel(entry)), m_SpinDuration, m_SpinCurve);
}

bool Slot38_VerticalSpin::IsBonusSymbol(int id) {
  return std::ranges::any_of(
      REEL_MUL_ARRAY, [id](const auto& row) { return std::ranges::find(row, id) != row.end(); });
}

// Going down, each symbol that comes in takes the entry after the one above it. The travel is
// counted from the entry on top, so that `entry` comes to rest in the middle row however the reel
// stood, and it is always a whole turn or more of the strip.
int Slot38_VerticalSpin::BonusTravel(int entry) const {
  const int top = m_Reel->SymbolListCount() - 1;
  const int topEntry = m_Reel->GetSymbolIncludeExtraSymbols(top).reelStripsIndex;
  const int rowsAboveMiddle = top - (m_Reel->extraSymbolCount() + kMiddleRow);
  return kBonusColumns + Wrap(entry - topEntry + rowsAboveMiddle, kBonusColumns);
}

Routine Slot38_VerticalSpin::RewindOriginReel() {
  bool showsJackpot = false;
  for (int row = 0; row < m_Reel->activeSymbolCount(); ++row) {
    showsJackpot = showsJackpot || m_Reel->GetSymbol(row).ID() == SYMBOL_JACKPOT;
  }
  for (int i = 0; i < kOriginEntries; ++i) {
    const ReelStripsSymbolInfo entry = OriginStrips.GetInfo(i);
    int id = i < std::ssize(symbolIDList) ? symbolIDList[i] : entry.id;
    if (showsJackpot && id == BONUS_SYMBOL_INDEX) id = SYMBOL_JACKPOT;
    OriginStrips.SetInfo(i, {.id = id, .originID = id, .value = entry.value});
  }
  m_Reel->SetReelStrips(OriginStrips);
  m_Reel->RewindReelStrips();
  isOrigin = true;
  currentSymbolIndex = 0;
  co_await MoveSymbolsRelativeCoroutine(kDown * SymbolLength() * kRewindRows, m_RewindDuration,
                                        m_RewindCurve);
  isOrigin = false;
}

}  // namespace lumora
