#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/base/coins.h"
#include "platform/scene/component.h"
#include "platform/scene/random.h"
#include "slot/engine/machine/base_slot_machine.h"
#include "slot/engine/model/spin_result.h"
#include "slot/engine/symbols/symbol.h"

namespace lumora {

class Reel;
class ReelController;
class PrizeSymbolListener;
class WorldText;

// A prize as a multiple of a bet, kept exact: `times` bets, divided by `per`. A half line bet is
// {1, 2}; a coin value that the server gave at a bet of 300 is {value, 300}.
struct Prize {
  int64_t times = 1;
  int64_t per = 1;

  // The coins at `bet`, cut to whole coins; 0 for a prize below 0, which names no coins.
  Coins At(Coins bet) const;
  // The server's `coins` as a whole number of bets, rounded down: what a symbol that shows whole
  // multiples of the bet shows for them. Nothing for a bet of 0.
  static Prize InWholeBets(int64_t coins, Coins bet);
  bool operator==(const Prize&) const = default;
};

// A symbol that carries a prize: its texts show the prize's coins at the bet, in the short unit
// form ("1.5k", "2.5M"), and are written again when the bet changes. As a reel takes the symbol,
// the first `PrizeSymbolListener` under the running scene is told, which decides the prize: the
// server's for a symbol in the reel's stop window (`StopWindowCell`), a decoy while it passes by.
// A game whose prizes follow the symbol's states instead (a decoy as the reel spins, the server's
// as it lands, a flight to a meter once its reel rests) hears each state the symbol takes.
//
// A game's own symbol class derives from this one for faces or moves of its own
// (`OnPrizeShown`).
class PrizeSymbol : public Component {
 public:
  void Bind(Binder& b) override;

  // Shows `prize` at `bet`, and keeps it.
  void SetPrize(Prize prize, Coins bet);
  // The kept prize at another bet.
  void SetBet(Coins bet);
  // What the symbol shows when the player changes the bet: by default its kept prize at the new
  // bet; a symbol of a game's own may first draw a prize where it has none.
  virtual void ShowAtBet(Coins bet) { SetBet(bet); }
  const Prize& prize() const { return m_prize; }
  const Ref<Symbol>& symbol() const { return m_symbol; }
  // What the texts say for `coins`.
  std::string TextFor(Coins coins) const;

  // The texts; the first is the one that a game's transition moves.
  std::vector<Ref<WorldText>> m_PrizeTexts;
  bool upperCaseUnit = true;  // "1.5K", or "1.5k".
  int64_t unitMinValue = 1000;
  int64_t decimalPlace = 2;
  int minUnitLevel = 0;
  int maxUnitLevel = 4;
  // Above 0: the coins cut by whole thousands until their digits fit this many ("12,345",
  // "123K"), in place of the short unit form.
  int fitDigits = 0;

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  // After the texts have been written for a new prize or bet.
  virtual void OnPrizeShown(Coins /*bet*/) {}
  // The running scene's machine: looked for once, and again only once the one it knew is gone,
  // since pooled symbols outlive a visit.
  const Ref<BaseSlotMachine>& machine();

 private:
  void OnChangeReel(int reelIndex);
  void OnChangeState(SymbolParam state);
  PrizeSymbolListener* listener();

  Ref<Symbol> m_symbol;
  Ref<BaseSlotMachine> m_machine;
  Prize m_prize;
  Coins m_bet = 0;
};

// What a machine implements to hear that a reel took one of its prize symbols.
class PrizeSymbolListener {
 public:
  virtual void OnPrizeSymbolPlaced(PrizeSymbol& /*prize*/, Symbol& /*symbol*/, int /*reelIndex*/) {}
  // Every state that the symbol is given, as it is given: `SPIN`, `APPEAR`, `SPIN_STOP` and the
  // game's own.
  virtual void OnPrizeSymbolState(PrizeSymbol& /*prize*/, Symbol& /*symbol*/,
                                  SymbolParam /*state*/) {}

 protected:
  ~PrizeSymbolListener() = default;
};

// The cell of the server's board (column + columns x row, rows from the top) on which a symbol
// that `reel` has just taken will rest: where it comes from the strip's stop window. None for a
// symbol that only passes by as the reel turns.
std::optional<int> StopWindowCell(const Reel& reel, const Symbol& symbol, int columns);

// The cell of the server's board (column + columns x row, rows from the top) that a symbol shows
// in one of the reel's visible rows. None for a symbol that the reel does not show there.
std::optional<int> VisibleCell(const Reel& reel, const Symbol& symbol, int columns);

// The value of `cell` in a list of one value a cell starting at `offset`, such as the answer's
// `extras`; 0 where the list is absent or ends first, or the cell is none.
int64_t CellValue(const Extras& values, std::optional<int> cell, int offset = 0);

// Which prize symbols a new bet writes again, and how.
struct PrizesAtBet {
  bool hiddenRows = false;   // Those of the rows that the reels do not show too.
  bool backToNormal = true;  // Each is set back to `NORMAL` first.
};

// Every prize symbol that the reels show (`ShowAtBet`), back to `NORMAL` and written again at
// `bet`: the kept prize of each at a new bet.
void ShowPrizesAtBet(const ReelController& reels, Coins bet, PrizesAtBet how = {});

// One entry of a decoy table, each as likely.
template <class T>
T DrawDecoy(std::span<const T> table) {
  return table.empty() ? T{} : table[Random::Range(0, static_cast<int>(table.size()))];
}

}  // namespace lumora
