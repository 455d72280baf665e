#pragma once

namespace lumora {

// What a symbol shows. `WILD`, `JACKPOT` and the `ETC_` states are for the games' own use.
enum class SymbolState {
  NORMAL = 0,
  HIT = 1,
  NO_HIT = 2,
  APPEAR = 3,  // Has just landed in an active row.
  WILD = 4,
  NOT_APPEAR = 5,  // Has just landed outside the active rows.
  STICKY = 6,
  SPIN = 7,
  SPIN_STOP = 14,
  JACKPOT = 16,
  EXTRA = 8,
  MULTIPLY = 9,
  ETC_1 = 10,
  ETC_2 = 11,
  ETC_3 = 12,
  ETC_4 = 13,
  ETC_5 = 15,
};

// A state, and the sub-index that selects one of its looks.
struct SymbolParam {
  SymbolState state = SymbolState::NORMAL;
  int index = 0;

  bool operator==(const SymbolParam&) const = default;
};

}  // namespace lumora
