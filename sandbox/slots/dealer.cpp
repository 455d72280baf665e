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
// Beyond this, the index's lists hold only the ids named.
constexpr size_t kMostPlacesFromLowest = 4096;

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

// The place of `symbol` in the index's lists; `span` or more where none holds it.
size_t PlaceOf(const Machine::SymbolIndex& index, int symbol) {
  if (index.ids.empty()) return static_cast<size_t>(static_cast<int64_t>(symbol) - index.lowest);
  const auto found = std::ranges::lower_bound(index.ids, symbol);
  return found != index.ids.end() && *found == symbol
             ? static_cast<size_t>(found - index.ids.begin())
             : index.span;
}

const Machine::SymbolIndex& IndexOf(const Machine& machine) {
  if (machine.symbolIndex) return *machine.symbolIndex;
  Machine::SymbolIndex index;
  SymbolSet named;
  for (const Machine::PayRule& rule : machine.paytable) {
    named.insert(rule.symbols.begin(), rule.symbols.end());
  }
  for (const auto& [symbol, multiplier] : machine.wilds) named.insert(symbol);
  for (const Machine::Limit& limit : machine.limits) {
    named.insert(limit.symbols.begin(), limit.symbols.end());
  }
  if (!named.empty()) {
    index.lowest = *named.begin();
    index.span = static_cast<size_t>(static_cast<int64_t>(*named.rbegin()) - index.lowest + 1);
  }
  if (index.span > kMostPlacesFromLowest) {
    index.ids.assign(named.begin(), named.end());
    index.span = index.ids.size();
  }
  const size_t span = index.span;
  const auto at = [&index](int symbol) { return PlaceOf(index, symbol); };
  index.isWild.assign(span, 0);
  index.wild.assign(span, 0);
  index.named.assign(span * machine.paytable.size(), 0);
  index.rulesOf.resize(span);
  index.limited.assign(span * machine.limits.size(), 0);
  for (const auto& [symbol, multiplier] : machine.wilds) {
    index.isWild[at(symbol)] = 1;
    index.wild[at(symbol)] = multiplier;
  }
  for (size_t rule = 0; rule < machine.paytable.size(); ++rule) {
    for (const int symbol : machine.paytable[rule].symbols) {
      index.named[rule * span + at(symbol)] = 1;
      index.rulesOf[at(symbol)].push_back(static_cast<int>(rule));
    }
    index.noRun = std::max(index.noRun, machine.paytable[rule].byLength[0]);
  }
  for (size_t limit = 0; limit < machine.limits.size(); ++limit) {
    for (const int symbol : machine.limits[limit].symbols) {
      index.limited[limit * span + at(symbol)] = 1;
    }
  }
  return machine.symbolIndex.emplace(std::move(index));
}

// The place in the index of each cell's symbol, looked up once for all that a board is weighed by.
using Places = std::vector<size_t>;

void PlacesOf(const Machine::SymbolIndex& index, const Board& board, Places& places) {
  places.resize(board.size());
  for (size_t cell = 0; cell < board.size(); ++cell) places[cell] = PlaceOf(index, board[cell]);
}

// What `PayRun` gives of one rule on one line, worth and all, through the index.
LineBets RunWorth(const Machine& machine, const Machine::SymbolIndex& index, size_t rule,
                  const Payline& line, const Places& places) {
  const uint8_t* named = index.named.data() + rule * index.span;
  int multiplier = 1;
  size_t length = 0;
  for (; length < line.size(); ++length) {
    const size_t id = places[line[length]];
    if (id >= index.span) break;  // Neither named by a rule nor a wild.
    if (named[id]) continue;
    if (!index.isWild[id]) break;
    const int wild = index.wild[id];
    const bool adds = machine.wildsAddUp && multiplier > 1 && wild > 1;
    multiplier = adds ? multiplier + wild : multiplier * wild;
  }
  return machine.paytable[rule].byLength[length] * multiplier;
}

// What `PayLines` adds up to, without listing the pays. A rule that neither names a line's first
// symbol nor meets a wild there has a run of none, so only the others are weighed, unless a run of
// none pays.
LineBets LineWinAt(const Machine& machine, const Machine::SymbolIndex& index,
                   const Places& places) {
  const size_t rules = machine.paytable.size();
  LineBets win = 0;
  for (const Payline& line : machine.paylines) {
    LineBets best = 0;
    const size_t first = line.empty() ? index.span : places[line[0]];
    if (index.noRun > 0 || (first < index.span && index.isWild[first])) {
      for (size_t rule = 0; rule < rules; ++rule) {
        best = std::max(best, RunWorth(machine, index, rule, line, places));
      }
    } else if (first < index.span) {
      for (const int rule : index.rulesOf[first]) {
        best = std::max(best, RunWorth(machine, index, static_cast<size_t>(rule), line, places));
      }
    }
    win += best;
  }
  return win;
}

LineBets LineWin(const Machine& machine, const Board& board) {
  const Machine::SymbolIndex& index = IndexOf(machine);
  Places places;
  PlacesOf(index, board, places);
  return LineWinAt(machine, index, places);
}

// Where the client continues a reel's strip around a column of an answer: it looks for the
// column on the strip from a random start, bottom row first and on up the strip; a run that breaks
// is not tried again from where it broke, and a run left open at the end of the lap is finished
// from the strip's first places. Of one start, the place of the column's top row that it finds;
// none where it continues the strip from a random place instead.
std::optional<size_t> TopTheClientFinds(const Machine::Strip& strip, const Board& column,
                                        size_t start) {
  const size_t length = strip.size();
  const size_t rows = column.size();
  const auto upward = [length](size_t step) { return length - 1 - step % length; };
  size_t matched = 0;
  for (size_t step = start; step < start + length; ++step) {
    const size_t at = upward(step);
    matched = strip[at] == column[rows - 1 - matched] ? matched + 1 : 0;
    if (matched == rows) return at;
  }
  if (matched == 0) return std::nullopt;
  for (size_t rest = 0; rest < rows - matched; ++rest) {
    if (strip[upward(rest)] != column[rows - 1 - matched - rest]) return std::nullopt;
  }
  return upward(rows - matched - 1);
}

// How many of the cells the machine's limit of that number names.
int CountAt(const Machine::SymbolIndex& index, size_t limit, const Places& places) {
  const uint8_t* limited = index.limited.data() + limit * index.span;
  return static_cast<int>(
      std::ranges::count_if(places, [&](size_t id) { return id < index.span && limited[id]; }));
}

int CountOf(const Machine& machine, size_t limit, const Board& cells) {
  const Machine::SymbolIndex& index = IndexOf(machine);
  Places places;
  PlacesOf(index, cells, places);
  return CountAt(index, limit, places);
}

// Spins the reels for one order, and says how far a board is from meeting it.
class Draw {
  struct OpenReel {
    int reel = 0;
    const Machine::Neighbours* byColumn = nullptr;
    int least = 0;  // The fewest beside it that a column within the limits has.
  };

 public:
  Draw(const Machine& machine, const BoardOrder& order, Chance& chance)
      : m_machine(machine),
        m_order(order),
        m_chance(chance),
        m_written(Overlaid(Board(machine.Cells(), kOpenCell), order.written)) {
    const LineBets writtenWin = LineWin(machine, Overlaid(m_written, order.overlay));
    m_range = order.lineWin.value_or(WinRange{writtenWin, writtenWin});
    for (size_t i = 0; i < machine.limits.size(); ++i) {
      // Where a round places such symbols itself, it gets exactly those.
      const int written = CountOf(machine, i, m_written);
      m_most.push_back(written > 0 ? written : machine.limits[i].most);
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
  void RespinOne(Board& board, const Distance& distance) {
    m_crowded.clear();
    if (distance.MeetsOrder()) {
      for (const OpenReel& open : m_neighbours) {
        if (BesideOf(open, board) > open.least) m_crowded.push_back(open.reel);
      }
    }
    Spin(m_crowded.empty() ? m_chance.Below(m_machine.reels) : m_chance.Pick(m_crowded), board);
  }

  Distance DistanceOf(const Board& board) const {
    const Machine::SymbolIndex& index = IndexOf(m_machine);
    PlacesOf(index, board, m_places);
    Distance distance;
    if (!m_machine.limits.empty()) {
      for (size_t i = 0; i < m_machine.limits.size(); ++i) {
        distance.surplus += std::max(0, CountAt(index, i, m_places) - m_most[i]);
      }
      for (const OpenReel& open : m_neighbours) distance.beside += BesideOf(open, board);
    }
    if (!m_order.overlay.empty()) PlacesOf(index, Overlaid(board, m_order.overlay), m_overlaid);
    const LineBets win =
        LineWinAt(m_machine, index, m_order.overlay.empty() ? m_places : m_overlaid);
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
      if (CountOf(m_machine, i, cells) > m_most[i]) return false;
    }
    return true;
  }

  int BesideOf(const OpenReel& open, const Board& board) const {
    const auto found = open.byColumn->find(ColumnOf(open.reel, board));
    return found == open.byColumn->end() ? 0 : found->second;
  }

  // Into a list kept for the next column.
  const Board& ColumnOf(int reel, const Board& board) const {
    m_column.resize(m_machine.rows);
    for (int row = 0; row < m_machine.rows; ++row)
      m_column[row] = board[row * m_machine.reels + reel];
    return m_column;
  }

  // The client shows a symbol of the strip just above and just below a reel's column, from a place
  // where it finds that column on the strip (`TopTheClientFinds`), and a game may count what lies
  // there. Of a reel that chance fills these are the neighbours of every such place, and where the
  // client can miss the column, every limited symbol of the strip; what a board is weighed by is
  // how many of them are limited (`Machine::neighbours`).
  void IndexNeighbours() {
    const std::vector<Machine::Neighbours>& ofReels = NeighboursOfMode();
    std::vector<int>& leastOfReels =
        m_machine.leastBeside.try_emplace({m_order.mode, m_most}, m_machine.reels, -1)
            .first->second;
    for (const int reel : m_openReels) {
      const Machine::Neighbours& byColumn = ofReels[reel];
      int& least = leastOfReels[reel];
      if (least < 0) {
        // A board within the limits holds only columns that are within them.
        least = std::numeric_limits<int>::max();
        for (const auto& [column, limited] : byColumn) {
          if (IsWithinLimits(column)) least = std::min(least, limited);
        }
        if (least == std::numeric_limits<int>::max()) least = 0;
      }
      m_neighbours.push_back({reel, &byColumn, least});
      m_leastBeside += least;
    }
  }

  Board ColumnAt(const Machine::Strip& strip, size_t top) const {
    Board column(m_machine.rows);
    for (int row = 0; row < m_machine.rows; ++row) column[row] = strip[(top + row) % strip.size()];
    return column;
  }

  const std::vector<Machine::Neighbours>& NeighboursOfMode() const {
    const auto known = m_machine.neighbours.find(m_order.mode);
    if (known != m_machine.neighbours.end()) return known->second;
    const auto limitsOf = [this](int symbol) {
      return std::ranges::count_if(m_machine.limits, [symbol](const Machine::Limit& limit) {
        return limit.symbols.contains(symbol);
      });
    };
    std::vector<Machine::Neighbours> ofReels(m_machine.reels);
    const std::vector<Machine::Strip>& strips = m_machine.strips.at(m_order.mode);
    for (int reel = 0; reel < m_machine.reels; ++reel) {
      const Machine::Strip& strip = strips[reel];
      const size_t length = strip.size();
      const auto besideTop = [&](size_t top) {
        return static_cast<int>(limitsOf(strip[(top + length - 1) % length]) +
                                limitsOf(strip[(top + m_machine.rows) % length]));
      };
      if (length <= static_cast<size_t>(m_machine.rows)) {
        for (size_t top = 0; top < length; ++top)
          ofReels[reel][ColumnAt(strip, top)] += besideTop(top);
        continue;
      }
      // A column that the client can miss may show any of the strip's limited symbols beside it.
      int anywhere = 0;
      for (const int symbol : strip) anywhere += 2 * static_cast<int>(limitsOf(symbol));
      std::vector<uint8_t> isFound(length);
      for (size_t place = 0; place < length; ++place) {
        Board column = ColumnAt(strip, place);
        if (ofReels[reel].contains(column)) continue;
        std::ranges::fill(isFound, 0);
        bool isMissed = false;
        for (size_t start = 0; start < length; ++start) {
          const std::optional<size_t> top = TopTheClientFinds(strip, column, start);
          if (top) isFound[*top] = 1;
          isMissed = isMissed || !top;
        }
        int limited = isMissed ? anywhere : 0;
        for (size_t top = 0; top < length; ++top) {
          if (isFound[top]) limited += besideTop(top);
        }
        ofReels[reel].emplace(std::move(column), limited);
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
  // Of each open reel in order, by column, how many limited symbols lie beside it on the strip.
  std::vector<OpenReel> m_neighbours;
  // The fewest that a board within the limits can have beside it.
  int m_leastBeside = 0;
  std::map<int, int> m_faces;
  mutable Board m_column;
  std::vector<int> m_crowded;  // Kept for the next respin.
  // Kept for the next board weighed: its places, and those of it under the overlay.
  mutable Places m_places;
  mutable Places m_overlaid;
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
  Board other;  // Kept from redraw to redraw.
  for (int start = 0; start < kFreshStarts; ++start) {
    if (best && start >= kStartsBeforeFeatureBeside) return best->second;
    Board board = draw.SpinAll();
    Draw::Distance distance = draw.DistanceOf(board);
    for (int redraw = 0; redraw < kRedrawsPerStart && !draw.IsBest(distance); ++redraw) {
      other = board;
      draw.RespinOne(other, distance);
      if (const Draw::Distance otherDistance = draw.DistanceOf(other); otherDistance <= distance) {
        std::swap(board, other);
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
