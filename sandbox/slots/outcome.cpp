/*
 * Deals one step of a round and turns the resulting board into pays in coins and extra values for
 * the client. DealStep fills in the kept cells, has the dealer fill the open ones, lays the
 * overlay on top and then adds line pays and special pays to one Outcome, which keeps their sums
 * apart. ExtraValues reads that finished Outcome, so it must come after DealStep.
 */
#include "sandbox/slots/outcome.h"

#include <stdexcept>

namespace lumora::sandbox {
namespace {

constexpr int kMaskBits = 32;

// Bit k stands for cell k.
int32_t MaskOf(const std::vector<int>& cells) {
  // Built unsigned so that cell 31 can use the top bit, which makes the result negative. Cells 0,
  // 5 and 10 give 1 + 32 + 1024 = 1057; cells from 32 on have no bit and are left out.
  uint32_t mask = 0;
  for (const int cell : cells) {
    if (cell < kMaskBits) mask |= uint32_t{1} << cell;
  }
  return static_cast<int32_t>(mask);
}

Board WithKeptCells(Board board, const Board& last) {
  for (size_t cell = 0; cell < board.size(); ++cell) {
    // A kept cell needs a last board that reaches that far, as at() throws otherwise. An empty
    // board passes through unchanged.
    if (board[cell] == kKeptCell) board[cell] = last.at(cell);
  }
  return board;
}

void AddLinePay(const LinePay& line, int stepMultiplier, Coins lineBet, Outcome& outcome) {
  const int multiplier = line.multiplier * stepMultiplier;
  const Coins coins = line.base * multiplier * lineBet;
  Json pay = JsonObject{{"line", line.line}, {"pos", MaskOf(line.cells)}, {"pay", coins}};
  // A base of 20 with wilds of 2 and a step multiplier of 3 at a line bet of 100 pays 12000, sent
  // with an "ori" of 2000 and a "mul" of 6.
  if (multiplier > 1) pay.Set("ori", line.base * lineBet).Set("mul", multiplier);
  outcome.pays.push_back(pay);
  outcome.lineWin += coins;
}

void AddSpecialPay(const Game& game, const SpecialPay& special, const Board& shown, Coins lineBet,
                   Outcome& outcome) {
  std::vector<int> cells;
  for (int cell = 0; cell < std::ssize(shown); ++cell) {
    if (special.on.contains(shown[cell])) cells.push_back(cell);
  }
  // An empty `on` means the pay is tied to no symbols, and its mask is 0.
  if (!special.on.empty() && cells.empty()) {
    throw std::runtime_error("a pay is on symbols that the board does not show");
  }

  const Coins coins = (special.prog ? game.jackpots[*special.prog] : special.pay) * lineBet;
  Json pay = special.send;
  // A "pos" given in `send` takes precedence over the mask of the matching cells.
  const Json pos = pay.Has("pos") ? Json(pay["pos"]) : Json(MaskOf(cells));
  pay.Erase("pos");
  pay.Set("line", special.line).Set("pos", pos).Set("pay", coins);
  if (special.prog) pay.Set("prog", coins);
  // Which sum the coins join depends on a "jackpot" key of 0 or more in `send`, not on `prog`,
  // which just sets the amount.
  if (special.ori) pay.Set("ori", *special.ori * lineBet);
  (pay["jackpot"].AsInt(-1) >= 0 ? outcome.jackpotWin : outcome.bonusWin) += coins;
  outcome.pays.push_back(pay);
}

int64_t CellValue(const Machine& machine, Extra::Source source, const Outcome& outcome, int cell) {
  // An empty overlay covers nothing, and must be ruled out before it is indexed.
  const bool isOverlaid = !outcome.overlay.empty() && outcome.overlay[cell] != kOpenCell;
  const int shown = isOverlaid ? outcome.overlay[cell] : outcome.board[cell];
  if (source == Extra::Source::Board) return shown;
  if (source == Extra::Source::Overlay) return isOverlaid ? shown : 0;
  const auto wild = machine.wilds.find(shown);
  // Plain wilds, with a multiplier of 1, give 0 just as other symbols do.
  return wild != machine.wilds.end() && wild->second > 1 ? wild->second : 0;
}

}  // namespace

Outcome DealStep(const Game& game, const Step& step, const Situation& situation, Chance& chance) {
  // Kept cells are resolved first, for both layers, so the dealer gets the actual symbols. The
  // step's own mode wins over that of the situation.
  const BoardOrder order{.mode = step.mode.empty() ? situation.mode : step.mode,
                         .written = WithKeptCells(step.board, situation.lastBoard),
                         .overlay = WithKeptCells(step.overlay, situation.lastBoard),
                         .lineWin = step.lineWin};
  Outcome outcome{.board = DealBoard(game.machine, order, chance), .overlay = order.overlay};
  // Pays are judged on the board with its overlay, while the outcome keeps the two layers apart
  // for CellValue.
  const Board shown = Overlaid(outcome.board, outcome.overlay);
  for (const LinePay& line : PayLines(game.machine, shown)) {
    AddLinePay(line, step.multiplier, situation.lineBet, outcome);
  }
  for (const SpecialPay& special : step.pays) {
    AddSpecialPay(game, special, shown, situation.lineBet, outcome);
  }
  return outcome;
}

// A value of 5 in line bets becomes 1000 at a bet of 200. For Prog the value is an index into the
// jackpots, and one out of range throws.
int64_t ExtraValue(const Game& game, const Term& term, Coins lineBet) {
  switch (term.kind) {
    case Term::Kind::LineBets: return static_cast<int64_t>(term.value * lineBet);
    case Term::Kind::Prog: return static_cast<int64_t>(game.jackpots.at(term.value) * lineBet);
    default: return static_cast<int64_t>(term.value);
  }
}

std::vector<int64_t> ExtraValues(const Game& game, const std::vector<Extra>& extras,
                                 const Outcome& outcome, Coins lineBet) {
  const Machine& machine = game.machine;
  std::vector<int64_t> values;
  for (const Extra& extra : extras) {
    for (const Term& term : extra.values) values.push_back(ExtraValue(game, term, lineBet));
    if (extra.source == Extra::Source::Values) continue;
    if (extra.source == Extra::Source::BonusWin) {
      values.push_back(static_cast<int64_t>(outcome.bonusWin));
      continue;
    }
    // Each cell adds a value even when it is 0, so a value's position tells its cell: 5 reels of 3
    // rows add 15, after the extra's own terms.
    for (int cell = 0; cell < machine.Cells(); ++cell) {
      values.push_back(CellValue(machine, extra.source, outcome, cell));
    }
  }
  return values;
}

}  // namespace lumora::sandbox
