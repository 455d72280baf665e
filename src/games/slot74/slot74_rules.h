#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/coins.h"

// The rules of game 74 that hold without a machine: which symbols are golden at a bet, the bet of
// a bet tier, the win steps, the kinds of free spins, and the sprite digits of its amounts.
namespace lumora {

// The five mid and high symbols that turn golden, and the total bet from which each does: from
// 1,000 the first, up to all five from 10,000.
struct Slot74_GoldenSymbolInfo {
  static constexpr int kTiers = 5;
  static constexpr std::array<int, kTiers> syms{64, 128, 256, 512, 1024};
  static constexpr std::array<Coins, kTiers> totalBets{1000, 2000, 3000, 5000, 10000};
  static constexpr Coins minTotalBet = 1000;
  static constexpr Coins limitTotalBet = 10000;

  // The table of a total bet.
  static Slot74_GoldenSymbolInfo At(Coins totalBet) { return {totalBet, GetSymbolList(totalBet)}; }

  Coins totalBet = 0;
  std::vector<int> golden;  // Of `totalBet`.

  // The golden ids at `totalBet`, in the order of `syms`; none below `minTotalBet`.
  static std::vector<int> GetSymbolList(Coins totalBet);
  const std::vector<int>& GoldenSymbolList() const { return golden; }
  bool IsGolden(int id) const;
};

// The line bet that reaches a total bet of at least `total` on `lines` lines: the total divided by
// the lines, rounded up, and then the least of the bets on offer that is not below it (the
// greatest on offer where none is). Without bets on offer, the division rounded up.
Coins LineBetReaching(Coins total, int lines, std::span<const Coins> offered);

// The bet tier of the bet choice popup's button `index`: 0 is the top tier (10,000) and 4 the
// first (1,000); -1 for an index that names none.
Coins TotalBetOfChoice(int index);

// 3 above five total bets, 2 above two, 1 above 50 line bets, else 0.
int Slot74WinStep(Coins win, Coins totalBet, Coins lineBet);
// The seconds a win of that step is shown: 1.89, 3.42, 4.078 and 5.143.
float Slot74WinDuration(int step);

// The free-spin kind that item `item` (0 to 4) of the start popup offers, and its spins: kinds 1
// to 5, spins 10, 11, 12, 13 and 15.
constexpr int FreeKindOfItem(int item) { return item + 1; }
constexpr int SpinsOfItem(int item) { return item == 4 ? 15 : item + 10; }
// The golden symbol that makes item `item` pickable: H1 for the first, M1 for the last.
constexpr int GoldenSymbolOfItem(int item) {
  return Slot74_GoldenSymbolInfo::syms[Slot74_GoldenSymbolInfo::kTiers - 1 - item];
}

// The retrigger popup's skin of a free-spin kind: "10", "11", "12", "13", "15"; empty for another.
std::string_view RetriggerSkinOfKind(int freeKind);

}  // namespace lumora
