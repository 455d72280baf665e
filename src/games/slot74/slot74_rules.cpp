/*
 * Works from constant tables and arguments alone, apart from the golden list that IsGolden
 * searches; Slot74WinStep's result serves as Slot74WinDuration's index.
 */
#include "games/slot74/slot74_rules.h"

#include <algorithm>
#include <optional>

namespace lumora {
namespace {

constexpr std::array<float, 4> kWinDurations{1.89f, 3.42f, 4.078f, 5.143f};

}  // namespace

std::vector<int> Slot74_GoldenSymbolInfo::GetSymbolList(Coins totalBet) {
  std::vector<int> golden;
  // Stops at the first tier above the bet, so `totalBets` must stay ascending: 3,500 gives 64, 128
  // and 256.
  for (int i = 0; i < kTiers && totalBets[i] <= totalBet; ++i) golden.push_back(syms[i]);
  return golden;
}

bool Slot74_GoldenSymbolInfo::IsGolden(int id) const {
  return std::find(golden.begin(), golden.end(), id) != golden.end();
}

Coins LineBetReaching(Coins total, int lines, std::span<const Coins> offered) {
  if (lines <= 0) return 0;
  // Adding lines - 1 rounds up: 1,000 on 30 lines needs 34, so offers of 20, 100 and 50, in any
  // order, give 50.
  const Coins perLine = (total + static_cast<Coins>(lines) - 1) / static_cast<Coins>(lines);
  if (offered.empty()) return perLine;
  std::optional<Coins> least;
  Coins greatest = 0;
  for (const Coins bet : offered) {
    if (bet >= perLine && (!least || bet < *least)) least = bet;
    greatest = std::max(greatest, bet);
  }
  return least.value_or(greatest);
}

Coins TotalBetOfChoice(int index) {
  if (index < 0 || index >= Slot74_GoldenSymbolInfo::kTiers) return 0;
  // Buttons run against the table: index 1 reads entry 3, which is 5,000.
  return Slot74_GoldenSymbolInfo::totalBets[Slot74_GoldenSymbolInfo::kTiers - 1 - index];
}

int Slot74WinStep(Coins win, Coins totalBet, Coins lineBet) {
  // Strict tests, highest first: at total bet 1,000 and line bet 20, a win of 2,000 is step 1.
  if (win > 5 * totalBet) return 3;
  if (win > 2 * totalBet) return 2;
  if (win > 50 * lineBet) return 1;
  return 0;
}

float Slot74WinDuration(int step) {
  return kWinDurations[std::clamp(step, 0, static_cast<int>(kWinDurations.size()) - 1)];
}

std::string_view RetriggerSkinOfKind(int freeKind) {
  switch (freeKind) {
    case 1: return "10";
    case 2: return "11";
    case 3: return "12";
    case 4: return "13";
    case 5: return "15";
    default: return {};
  }
}

}  // namespace lumora
