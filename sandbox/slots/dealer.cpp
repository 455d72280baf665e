#include "sandbox/slots/dealer.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "sandbox/core/chance.h"

namespace lumora::sandbox {
namespace {

constexpr int kFreshStarts = 200;
constexpr int kRedrawsPerStart = 60;

LineBets Worth(const LinePay& pay) { return pay.base * pay.multiplier; }

LinePay PayRun(const Machine& machine, const Machine::PayRule& rule, const Payline& line,
               const Board& board) {
  LinePay pay;
  size_t length = 0;
  for (; length < line.size(); ++length) {
    const int symbol = board[line[length]];
    if (rule.symbols.contains(symbol)) continue;
    const auto wild = machine.wilds.find(symbol);
    if (wild == machine.wilds.end()) break;
    const bool adds = machine.wildsAddUp && pay.multiplier > 1 && wild->second > 1;
    pay.multiplier = adds ? pay.multiplier + wild->second : pay.multiplier * wild->second;
  }
  pay.base = rule.byLength[length];
  if (pay.base > 0) pay.cells.assign(line.begin(), line.begin() + length);
  return pay;
}

LineBets LineWin(const Machine& machine, const Board& board) {
  LineBets win = 0;
  for (const LinePay& pay : PayLines(machine, board)) win += Worth(pay);
  return win;
}

int CountOf(const SymbolSet& symbols, const Board& board) {
  return std::count_if(board.begin(), board.end(), [&](int id) { return symbols.contains(id); });
}

// Spins the reels for one order, and says how far a board is from meeting it.
class Draw {
 public:
  Draw(const Machine& machine, const BoardOrder& order, Chance& chance)
      : m_machine(machine),
        m_order(order),
        m_chance(chance),
        m_written(Overlaid(Board(machine.Cells(), kOpenCell), order.written)) {
    const LineBets writtenWin = LineWin(machine, Overlaid(m_written, order.overlay));
    m_range = order.lineWin.value_or(WinRange{writtenWin, writtenWin});
  }

  Board SpinAll() {
    for (const auto& [mystery, faces] : m_machine.mysteries) {
      m_faces[mystery] = m_chance.Pick(faces);
    }
    Board board = m_written;
    for (int reel = 0; reel < m_machine.reels; ++reel) Spin(reel, board);
    return board;
  }

  Board RespinOne(Board board) {
    Spin(m_chance.Below(m_machine.reels), board);
    return board;
  }

  // Symbols over their limits, then line bets outside the range.
  using Distance = std::pair<int, LineBets>;

  Distance DistanceOf(const Board& board) const {
    int surplus = 0;
    for (const Machine::Limit& limit : m_machine.limits) {
      // Where a round places such symbols itself, it gets exactly those.
      const int written = CountOf(limit.symbols, m_written);
      surplus += std::max(0, CountOf(limit.symbols, board) - (written > 0 ? written : limit.most));
    }
    const LineBets win = LineWin(m_machine, Overlaid(board, m_order.overlay));
    return {surplus, std::max(win, m_range.least) - std::min(win, m_range.most)};
  }

  const WinRange& Range() const { return m_range; }

 private:
  void Spin(int reel, Board& board) {
    const Machine::Strip& strip = m_machine.strips.at(m_order.mode)[reel];
    const size_t stop = m_chance.Below(strip.size());
    for (int row = 0; row < m_machine.rows; ++row) {
      const int cell = row * m_machine.reels + reel;
      if (m_written[cell] != kOpenCell) continue;
      const int symbol = strip[(stop + row) % strip.size()];
      const auto face = m_faces.find(symbol);
      board[cell] = face == m_faces.end() ? symbol : face->second;
    }
  }

  const Machine& m_machine;
  const BoardOrder& m_order;
  Chance& m_chance;
  Board m_written;
  WinRange m_range;
  std::map<int, int> m_faces;
};

}  // namespace

std::vector<LinePay> PayLines(const Machine& machine, const Board& board) {
  std::vector<LinePay> pays;
  for (int line = 0; line < std::ssize(machine.paylines); ++line) {
    LinePay best;
    for (const Machine::PayRule& rule : machine.paytable) {
      LinePay pay = PayRun(machine, rule, machine.paylines[line], board);
      if (Worth(pay) > Worth(best)) best = std::move(pay);
    }
    best.line = line;
    if (best.base > 0) pays.push_back(std::move(best));
  }
  return pays;
}

Board Overlaid(Board board, const Board& top) {
  for (size_t cell = 0; cell < top.size(); ++cell) {
    if (top[cell] != kOpenCell) board.at(cell) = top[cell];
  }
  return board;
}

// Boards that meet a narrow order are too rare to wait for, so a near miss is improved reel by
// reel.
Board DealBoard(const Machine& machine, const BoardOrder& order, Chance& chance) {
  constexpr Draw::Distance kMet{0, 0};
  Draw draw(machine, order, chance);
  for (int start = 0; start < kFreshStarts; ++start) {
    Board board = draw.SpinAll();
    Draw::Distance distance = draw.DistanceOf(board);
    for (int redraw = 0; redraw < kRedrawsPerStart && distance != kMet; ++redraw) {
      Board other = draw.RespinOne(board);
      if (const Draw::Distance otherDistance = draw.DistanceOf(other); otherDistance <= distance) {
        board = std::move(other);
        distance = otherDistance;
      }
    }
    if (distance == kMet) return board;
  }
  throw std::runtime_error(
      fmt::format("the \"{}\" strips give no such board whose lines pay from {} to {} line bets",
                  order.mode, draw.Range().least, draw.Range().most));
}

}  // namespace lumora::sandbox
