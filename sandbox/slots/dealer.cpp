#include "sandbox/slots/dealer.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <stdexcept>
#include <utility>

#include "sandbox/core/chance.h"

namespace lumora::sandbox {
namespace {

constexpr int kFreshStarts = 200;
constexpr int kRedrawsPerStart = 60;
constexpr int kStartsBeforeFeatureBeside = 20;

LineBets Worth(const LinePay& pay) { return pay.base * pay.multiplier; }

// The pay of one rule on one line; its cells only where `withCells` asks for them.
LinePay PayRun(const Machine& machine, const Machine::PayRule& rule, const Payline& line,
               const Board& board, bool withCells = true) {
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
  if (pay.base > 0 && withCells) pay.cells.assign(line.begin(), line.begin() + length);
  return pay;
}

// What `PayLines` adds up to, without listing the pays.
LineBets LineWin(const Machine& machine, const Board& board) {
  LineBets win = 0;
  for (const Payline& line : machine.paylines) {
    LineBets best = 0;
    for (const Machine::PayRule& rule : machine.paytable) {
      best = std::max(best, Worth(PayRun(machine, rule, line, board, /*withCells=*/false)));
    }
    win += best;
  }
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
    for (const Machine::Limit& limit : machine.limits) {
      // Where a round places such symbols itself, it gets exactly those.
      const int written = CountOf(limit.symbols, m_written);
      m_most.push_back(written > 0 ? written : limit.most);
    }
    for (int reel = 0; reel < machine.reels; ++reel) {
      if (IsOpenReel(reel)) m_openReels.push_back(reel);
    }
    if (!machine.limits.empty()) IndexNeighbours();
  }

  Board SpinAll() {
    for (const auto& [mystery, faces] : m_machine.mysteries) {
      m_faces[mystery] = m_chance.Pick(faces);
    }
    Board board = m_written;
    for (int reel = 0; reel < m_machine.reels; ++reel) Spin(reel, board);
    return board;
  }

  // Symbols over their limits, line bets outside the range, and limited symbols beside the board.
  struct Distance {
    int surplus = 0;
    LineBets offRange = 0;
    int beside = 0;

    auto operator<=>(const Distance&) const = default;
    bool MeetsOrder() const { return surplus == 0 && offRange == 0; }
  };

  // No other board comes nearer.
  bool IsBest(const Distance& distance) const {
    return distance.MeetsOrder() && distance.beside <= m_leastBeside;
  }

  // A board that lacks only fewer neighbours has one of the reels respun that have more than
  // their fewest.
  Board RespinOne(Board board, const Distance& distance) {
    std::vector<int> crowded;
    if (distance.MeetsOrder()) {
      for (const auto& [reel, byColumn] : m_neighbours) {
        if (BesideOf(reel, board) > m_leastBesideOf.at(reel)) crowded.push_back(reel);
      }
    }
    Spin(crowded.empty() ? m_chance.Below(m_machine.reels) : m_chance.Pick(crowded), board);
    return board;
  }

  Distance DistanceOf(const Board& board) const {
    Distance distance;
    if (!m_machine.limits.empty()) {
      for (size_t i = 0; i < m_machine.limits.size(); ++i) {
        const Machine::Limit& limit = m_machine.limits[i];
        distance.surplus += std::max(0, CountOf(limit.symbols, board) - m_most[i]);
      }
      for (const auto& [reel, byColumn] : m_neighbours) distance.beside += BesideOf(reel, board);
    }
    const LineBets win = LineWin(m_machine, Overlaid(board, m_order.overlay));
    distance.offRange = std::max(win, m_range.least) - std::min(win, m_range.most);
    return distance;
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

  bool IsOpenReel(int reel) const {
    for (int row = 0; row < m_machine.rows; ++row) {
      if (m_written[row * m_machine.reels + reel] != kOpenCell) return false;
    }
    return true;
  }

  bool IsWithinLimits(const Board& cells) const {
    for (size_t i = 0; i < m_machine.limits.size(); ++i) {
      if (CountOf(m_machine.limits[i].symbols, cells) > m_most[i]) return false;
    }
    return true;
  }

  int BesideOf(int reel, const Board& board) const {
    const std::map<Board, int>& byColumn = *m_neighbours.at(reel);
    const auto found = byColumn.find(ColumnOf(reel, board));
    return found == byColumn.end() ? 0 : found->second;
  }

  Board ColumnOf(int reel, const Board& board) const {
    Board column(m_machine.rows);
    for (int row = 0; row < m_machine.rows; ++row)
      column[row] = board[row * m_machine.reels + reel];
    return column;
  }

  // The client shows a symbol of the strip just above and just below a reel's column, from a place
  // where it finds that column on the strip, and a game may count what lies there. Of a reel that
  // chance fills these are the neighbours of every such place; what a board is weighed by is how
  // many of them are limited (`Machine::neighbours`).
  void IndexNeighbours() {
    const std::vector<std::map<Board, int>>& ofReels = NeighboursOfMode();
    for (const int reel : m_openReels) {
      const std::map<Board, int>& byColumn = ofReels[reel];
      m_neighbours.emplace(reel, &byColumn);
      // A board within the limits holds only columns that are within them.
      int least = std::numeric_limits<int>::max();
      for (const auto& [column, limited] : byColumn) {
        if (IsWithinLimits(column)) least = std::min(least, limited);
      }
      if (least == std::numeric_limits<int>::max()) least = 0;
      m_leastBesideOf[reel] = least;
      m_leastBeside += least;
    }
  }

  const std::vector<std::map<Board, int>>& NeighboursOfMode() const {
    const auto known = m_machine.neighbours.find(m_order.mode);
    if (known != m_machine.neighbours.end()) return known->second;
    const auto limitsOf = [this](int symbol) {
      return std::ranges::count_if(m_machine.limits, [symbol](const Machine::Limit& limit) {
        return limit.symbols.contains(symbol);
      });
    };
    std::vector<std::map<Board, int>> ofReels(m_machine.reels);
    const std::vector<Machine::Strip>& strips = m_machine.strips.at(m_order.mode);
    for (int reel = 0; reel < m_machine.reels; ++reel) {
      const Machine::Strip& strip = strips[reel];
      const size_t length = strip.size();
      for (size_t start = 0; start < length; ++start) {
        Board column(m_machine.rows);
        for (int row = 0; row < m_machine.rows; ++row) column[row] = strip[(start + row) % length];
        int& limited = ofReels[reel][std::move(column)];
        limited += limitsOf(strip[(start + length - 1) % length]);
        limited += limitsOf(strip[(start + m_machine.rows) % length]);
      }
    }
    return m_machine.neighbours.emplace(m_order.mode, std::move(ofReels)).first->second;
  }

  const Machine& m_machine;
  const BoardOrder& m_order;
  Chance& m_chance;
  Board m_written;
  WinRange m_range;
  std::vector<int> m_most;       // Of each limit, how many the board may hold.
  std::vector<int> m_openReels;  // The reels that chance fills whole.
  // Of each open reel, by column, how many limited symbols lie beside it on the strip.
  std::map<int, const std::map<Board, int>*> m_neighbours;
  // The fewest that a board within the limits can have beside it, and beside each reel.
  int m_leastBeside = 0;
  std::map<int, int> m_leastBesideOf;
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
// reel. Where no board keeps limited symbols from beside the reels as well, which strips that are
// dense with them may not allow, the board that has the fewest there will do, and one that has as
// few as the strips allow at all is taken at once: the client may show other neighbours anyway,
// where it finds a column more than once.
Board DealBoard(const Machine& machine, const BoardOrder& order, Chance& chance) {
  Draw draw(machine, order, chance);
  std::optional<std::pair<Draw::Distance, Board>> best;
  for (int start = 0; start < kFreshStarts; ++start) {
    if (best && start >= kStartsBeforeFeatureBeside) return best->second;
    Board board = draw.SpinAll();
    Draw::Distance distance = draw.DistanceOf(board);
    for (int redraw = 0; redraw < kRedrawsPerStart && !draw.IsBest(distance); ++redraw) {
      Board other = draw.RespinOne(board, distance);
      if (const Draw::Distance otherDistance = draw.DistanceOf(other); otherDistance <= distance) {
        board = std::move(other);
        distance = otherDistance;
      }
    }
    if (draw.IsBest(distance)) return board;
    if (distance.MeetsOrder() && (!best || distance < best->first)) best.emplace(distance, board);
  }
  if (best) return best->second;
  throw std::runtime_error(
      fmt::format("the \"{}\" strips give no such board whose lines pay from {} to {} line bets",
                  order.mode, draw.Range().least, draw.Range().most));
}

}  // namespace lumora::sandbox
