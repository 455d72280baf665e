#pragma once

#include <map>
#include <optional>
#include <vector>

#include "platform/base/coins.h"
#include "platform/scene/object.h"

namespace lumora {

class Binder;
class Symbol;

// A multiplier symbol that lies on a multiplied line.
struct MultiplyData {
  Ref<Symbol> symbol;
  Coins coins = 0;  // What it adds to the win.
  int multiplyValue = 0;
};

// The multiplier symbols of one reel.
struct MultiplyDataGroup {
  Coins oriCoins = 0;               // The whole result's win before multipliers.
  Coins coins = 0;                  // What this reel adds.
  std::vector<MultiplyData> datas;  // The symbol that was met last comes first.
};

using MultiplyGroups = std::map<int, MultiplyDataGroup>;  // By reel.

// One step of the multiplier presentation.
struct MultiplyHitData {
  // The paying lines through the step's symbols, each once for every symbol on it.
  std::vector<int> hitLineList;
  std::optional<MultiplyGroups> datas;  // None with a fixed multiplier.
};

// The look of `MULTIPLY` that stands for a multiplier: the last that `valueOfLook` gives it, or
// else the first of all.
int MultiplyLookOf(int multiplyValue, const std::vector<int>& valueOfLook);

// Says which multiplier a number in `extras` stands for.
struct MultiplySymbolInfo {
  int symbolIndex = 0;
  int multiplyValue = 0;

  void Bind(Binder& b);
};

}  // namespace lumora
