/*
 * Fills a Machine from two parsed files, one part after another, and throws at the offending place
 * when a value does not fit. The order of the steps in ReadMachine matters, as each part is
 * checked against those read before it. Strips and pays may name only symbols that are known by
 * then, pays are measured against the lines, and multipliers and limits adjust what the symbol
 * list has set up. ReadSymbol and ReadSymbols do the lookup for all of these and for boards in
 * rounds.
 */
#include "sandbox/slots/reading/machine_reader.h"

#include <fmt/format.h>

#include <algorithm>

namespace lumora::sandbox {
namespace {

// A game may count any of them: two scatters add spins in some runs, and one can fill a gauge.
constexpr int kFeatureSymbolsByChance = 0;

void ReadSymbolList(const Source& list, Machine& machine) {
  for (const Source& symbol : list.Items()) {
    const int id = symbol["id"].AtLeast(0);
    machine.symbols.insert(id);
    // A wild multiplies by 1 until ReadWildMultipliers says otherwise.
    if (symbol["wild"].Flag()) machine.wilds[id] = 1;
    if (symbol["scatter"].Flag() || symbol["jackpot"].Flag() || symbol["extra"].Flag()) {
      // Each limit made here holds a single id, which ReadLimits relies on when it replaces them.
      machine.limits.push_back({{id}, kFeatureSymbolsByChance});
    }
  }
}

void ReadMysteries(const Source& list, Machine& machine) {
  for (const Source& mystery : list.Items()) {
    std::vector<int>& faces = machine.mysteries[mystery["id"].Int()];
    for (const Source& face : mystery["symbolIdList"].Items()) faces.push_back(face.Int());
    if (faces.empty()) mystery.Fail("turns into nothing");
    // Mystery symbols count as symbols of the machine, so that strips and boards can name them.
    machine.symbols.insert(mystery["id"].Int());
  }
}

Machine::Strip ReadStrip(const Source& text, const Machine& machine) {
  Machine::Strip strip;
  for (const std::string& word : Words(text.Text()))
    strip.push_back(ReadSymbol(machine, word, text));
  return strip;
}

// A mode that leaves a reel without a strip cannot be dealt from.
void ReadStrips(const Source& list, Machine& machine) {
  for (const Source& mode : list.Items()) {
    std::vector<Machine::Strip> strips;
    for (const Source& text : mode["symbolIdList"].Items()) {
      // An empty strip is left out, which makes the count below fall short, so the whole mode is
      // skipped without an error. Only the normal mode is required.
      if (auto strip = ReadStrip(text, machine); !strip.empty()) strips.push_back(std::move(strip));
    }
    if (std::ssize(strips) == machine.reels) machine.strips[mode["id"].Text()] = std::move(strips);
  }
  if (!machine.strips.contains(kNormalMode)) list.Fail("needs a \"normal\" strip for every reel");
}

// The cells of a line, counted row by row from the top left, for a board whose lines are not
// one cell on each reel (a board of one-cell reels).
Payline ReadCellLine(const Source& cells, const Machine& machine) {
  Payline line;
  for (const Source& cell : cells.Items()) {
    const int index = cell.AtLeast(0);
    // On a board of 5 reels and 3 rows the cells run from 0 to 14.
    if (index >= machine.reels * machine.rows) cell.Fail("leaves the board");
    line.push_back(index);
  }
  if (line.empty()) cells.Fail("must not be empty");
  return line;
}

Payline ReadPayline(const Source& rows, const Machine& machine) {
  if (rows.Raw().IsArray()) return ReadCellLine(rows, machine);
  if (std::ssize(rows.Text()) != machine.reels) rows.Fail("needs one digit for each reel");
  Payline line;
  for (const char digit : rows.Text()) {
    const int row = digit - '0';
    if (row < 0 || row >= machine.rows) rows.Fail("leaves the board");
    // The line's length so far is the reel that this digit stands for. On 5 reels "01210" becomes
    // the cells 0, 6, 12, 8 and 4.
    line.push_back(row * machine.reels + static_cast<int>(line.size()));
  }
  return line;
}

void ReadPaylines(const Source& lines, Machine& machine) {
  // Either a list of lines or the number of standard lines to make. A missing value is neither,
  // and fails in AtLeast.
  if (lines.Raw().IsArray()) {
    for (const Source& rows : lines.Items()) machine.paylines.push_back(ReadPayline(rows, machine));
    if (machine.paylines.empty()) lines.Fail("must not be empty");
    return;
  }
  const size_t count = lines.AtLeast(1);
  machine.paylines = StandardPaylines(machine.reels, machine.rows, count);
  if (machine.paylines.size() < count) lines.Fail("the board does not have that many");
}

// Pays go by the length of the run along a line; the longest line is one cell on each reel,
// unless the lines are lists of cells.
void ReadPaytable(const Source& table, Machine& machine) {
  size_t longestLine = 0;
  for (const Payline& line : machine.paylines) longestLine = std::max(longestLine, line.size());
  for (const auto& [symbols, pays] : table.Members()) {
    const std::vector<Source> longest = pays.Items();
    if (longest.size() > longestLine) pays.Fail("has more pays than the lines have cells");
    Machine::PayRule rule{ReadSymbols(machine, symbols, pays)};
    // The pays given are those of the longest runs, and shorter runs pay 0. With lines of 5 cells,
    // [5, 20, 100] is padded with 6 - 3 = 3 zeros, so that byLength[3] is 5 and byLength[5] is
    // 100. The check above keeps this subtraction from wrapping round, and leaves at least the
    // entry for length 0.
    rule.byLength.resize(longestLine + 1 - longest.size());
    for (const Source& pay : longest) rule.byLength.push_back(pay.AtLeast(0));
    machine.paytable.push_back(std::move(rule));
  }
}

void ReadWildMultipliers(const Source& table, Machine& machine) {
  for (const auto& [wild, multiplier] : table.Members()) {
    const int id = ReadSymbol(machine, wild, multiplier);
    // This can change the multiplier of a wild but cannot make a symbol wild.
    if (!machine.wilds.contains(id)) multiplier.Fail("is not a wild");
    machine.wilds[id] = multiplier.AtLeast(1);
  }
}

// A symbol that is named here loses the limit that its role gave it.
void ReadLimits(const Source& table, Machine& machine) {
  // Kept apart from machine.limits until the end, so that an entry erases the limits from the
  // symbol list but not those named before it. A symbol may thus be under several named limits.
  std::vector<Machine::Limit> named;
  for (const auto& [symbols, most] : table.Members()) {
    named.push_back({ReadSymbols(machine, symbols, most), most.AtLeast(0)});
    std::erase_if(machine.limits, [&named](const Machine::Limit& limit) {
      // Looking at the first symbol is enough, since the limits still in the machine here have
      // just one.
      return named.back().symbols.contains(*limit.symbols.begin());
    });
  }
  machine.limits.insert(machine.limits.end(), named.begin(), named.end());
}

}  // namespace

Machine ReadMachine(const Source& asset, const Source& file) {
  Machine machine{.reels = asset["general"]["reelColumnCount"].AtLeast(1),
                  .rows = asset["general"]["reelRowCount"].AtLeast(1)};
  ReadSymbolList(asset["symbolList"], machine);
  ReadMysteries(asset["mysterySymbolList"], machine);
  ReadStrips(asset["reelStripList"], machine);
  ReadPaylines(file["lines"], machine);
  ReadPaytable(file["paytable"], machine);
  ReadWildMultipliers(file["wildMultipliers"], machine);
  machine.wildsAddUp = file["wildsAddUp"].Flag();
  ReadLimits(file["limits"], machine);
  return machine;
}

int ReadSymbol(const Machine& machine, std::string_view word, const Source& place) {
  const int64_t id = place.ToNumber(word);
  // The range is checked before the cast, or a huge number could be cut down to the id of a real
  // symbol.
  if (!std::in_range<int>(id) || !machine.symbols.contains(static_cast<int>(id))) {
    place.Fail(fmt::format("the game has no symbol {}", word));
  }
  return static_cast<int>(id);
}

SymbolSet ReadSymbols(const Machine& machine, std::string_view words, const Source& place) {
  SymbolSet symbols;
  // Words that name the same symbol twice add it once, and a text without words gives an empty
  // set.
  for (const std::string& word : Words(words)) symbols.insert(ReadSymbol(machine, word, place));
  return symbols;
}

}  // namespace lumora::sandbox
