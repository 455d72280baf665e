/*
 * Turns the rounds of a file into scripts of steps, and refuses a script that could not be played
 * as written. ReadPlainSpin makes a round of a single step, whose extras and sent values then
 * serve as defaults for the steps that ReadRound reads. RoundReader follows the script with
 * Counters while it reads, so that it knows before each spin whether the run still owes one.
 * Choices lead back into ReadScript through ReadBranch, each with its own copy of the counters.
 * The small readers at the bottom of the class turn words into boards, pays and amounts.
 */
#include "sandbox/slots/reading/round_reader.h"

#include <fmt/format.h>

#include <algorithm>

#include "sandbox/core/json_tools.h"
#include "sandbox/slots/reading/machine_reader.h"

namespace lumora::sandbox {
namespace {

constexpr std::pair<std::string_view, Extra::Source> kExtraWords[] = {
    {"board", Extra::Source::Board},
    {"overlay", Extra::Source::Overlay},
    {"multipliers", Extra::Source::Multipliers},
    {"bonusWin", Extra::Source::BonusWin},
};

constexpr std::pair<std::string_view, Term::Kind> kTermWords[] = {
    {"win", Term::Kind::Win},           {"lineWin", Term::Kind::LineWin},
    {"bonusWin", Term::Kind::BonusWin}, {"jackpotWin", Term::Kind::JackpotWin},
    {"total", Term::Kind::Total},       {"spins", Term::Kind::Spins},
};

// An amount of coins, `40x` line bets, or `prog1` the coins of that jackpot.
Term ReadAmount(std::string_view word, const Source& place, size_t jackpots) {
  constexpr std::string_view kProg = "prog";
  if (word.starts_with(kProg)) {
    // The word "prog" without a number fails here, as nothing is left to parse.
    const int64_t index = place.ToNumber(word.substr(kProg.size()));
    if (index < 0 || index >= static_cast<int64_t>(jackpots))
      place.Fail("there is no such jackpot");
    return {Term::Kind::Prog, static_cast<uint64_t>(index)};
  }
  // "40x" becomes 40 line bets, and "40" becomes 40 coins.
  const bool inLineBets = word.ends_with('x');
  if (inLineBets) word.remove_suffix(1);
  return {inLineBets ? Term::Kind::LineBets : Term::Kind::Number,
          static_cast<uint64_t>(place.ToNumber(word))};
}

// Takes an integer as a single value, then tries the text as the name of a source, and last reads
// it as a list of amounts. "5 . 40x" gives the number 5, a zero and 40 line bets. The names match
// only as the whole text, so one among other words is read as an amount and fails.
Extra ReadExtra(const Source& source, size_t jackpots) {
  if (source.Raw().IsInteger()) {
    return {.values = {{.value = static_cast<uint64_t>(source.Raw().AsInt())}}};
  }
  for (const auto& [word, from] : kExtraWords) {
    if (source.Text() == word) return {.source = from};
  }
  Extra extra;
  for (const std::string& word : Words(source.Text())) {
    extra.values.push_back(word == "." ? Term{} : ReadAmount(word, source, jackpots));
  }
  return extra;
}

std::vector<Extra> ReadExtras(const Source& list, size_t jackpots) {
  std::vector<Extra> extras;
  for (const Source& item : list.Items()) extras.push_back(ReadExtra(item, jackpots));
  return extras;
}

WinRange ReadWinRange(const Source& source) {
  if (source.Raw().IsInteger()) {
    // A single number is a range with equal ends: 12 means exactly 12.
    const LineBets exactly = source.AtLeast(0);
    return {exactly, exactly};
  }
  const std::vector<Source> ends = source.Items();
  if (ends.size() != 2) source.Fail("must be a number or [least, most]");
  const int least = ends[0].AtLeast(0);
  // The second end is held against the first, so a range that runs backwards fails at the second.
  return {static_cast<LineBets>(least), static_cast<LineBets>(ends[1].AtLeast(least))};
}

// Reads steps and scripts for one game. It keeps a reference to the game, which must outlive it,
// but its own copy of the defaults.
class RoundReader {
 public:
  RoundReader(const Game& game, Step defaults) : m_game(game), m_defaults(std::move(defaults)) {}

  // `counters` are those with which the script begins.
  Script ReadScript(const Source& source, Counters counters) const {
    // The allowed keys of a script are checked by the callers, because a round takes more of them
    // than a branch does.
    Script script{.freeSpinMode = ReadMode(source["freeSpinMode"]),
                  .rest = ReadRoundStep(source["rest"]),
                  .finally = ReadSights(source["finally"])};
    // The rest step is dealt again for as long as spins are owed, so it must not add to them.
    if (script.rest.respin || script.rest.freeSpins > 0) source["rest"].Fail("would never end");
    for (const Source& path : source["tap"].Items()) script.taps.push_back(path.Text());

    for (const Source& entry : source["spins"].Items()) {
      const Step& step = script.spins.emplace_back(ReadRoundStep(entry));
      // After the first answer, each further spin must be owed by those before it. If the first
      // step awards 2 free spins, two more entries pass and a third one fails, unless one of them
      // awards spins itself.
      if (counters.answers > 0 && !counters.OwesSpins()) entry.Fail("the run is over by then");
      if (counters.answers == 0 && KeepsCells(step)) entry.Fail("there is no board to keep yet");
      // Counted after the checks, which ask about the state before this spin.
      counters.Count(step);
    }
    // A branch may do without spins of its own, since its counters carry the answers that came
    // before the choice.
    if (counters.answers == 0) source.Fail("needs \"spins\"");

    for (const auto& [choice, branch] : source["choice"].Members()) {
      // The choice comes after the last written spin, so the script needs spins of its own and
      // these must use up everything that is owed. Spins left to the rest step would still be due
      // at the choice.
      if (script.spins.empty() || counters.OwesSpins()) branch.Fail("must follow a last spin");
      if (!script.finally.empty()) source["finally"].Fail("belongs in the branches");
      // The counters are passed by value, so what one branch plays does not count in the next.
      script.branches.push_back(ReadBranch(choice, branch, counters));
    }
    return script;
  }

  // Reads a step as it is written, with the defaults filled in. Extras given here replace the
  // default ones as a whole, while sent values are merged with them. It sets no limit on the win,
  // which is left to ReadRoundStep and ReadPlainSpin.
  Step ReadStep(const Source& source) const {
    source.AllowOnly({"mode", "board", "overlay", "lineWin", "multiplier", "pays", "extras",
                      "enterExtras", "freeSpins", "respin", "freeKind", "gauge", "send", "see",
                      "winBox", "winBoxInEdition"});
    Step step{.mode = ReadMode(source["mode"]),
              .board = ReadBoard(source["board"]),
              .overlay = ReadBoard(source["overlay"]),
              .multiplier = source["multiplier"].AtLeast(1, 1),
              .extras = source["extras"] ? ReadExtras(source["extras"], m_game.jackpots.size())
                                         : m_defaults.extras,
              .freeSpins = source["freeSpins"].AtLeast(0, 0),
              .respin = source["respin"].Flag(),
              .send = Merged(m_defaults.send, source["send"].Object()),
              .see = ReadSights(source["see"])};
    // Left unset when absent, so that the callers can tell "not given" from a range of zero.
    if (source["lineWin"]) step.lineWin = ReadWinRange(source["lineWin"]);
    for (const Source& pay : source["pays"].Items()) step.pays.push_back(ReadPay(pay));
    if (source["enterExtras"])
      step.enterExtras = ReadExtras(source["enterExtras"], m_game.jackpots.size());
    if (source["freeKind"]) step.freeKind = source["freeKind"].Int();
    if (source["gauge"]) step.gauge = source["gauge"].Int();
    if (source["winBox"]) step.winBox = ReadDifference(source["winBox"]);
    if (source["winBoxInEdition"]) step.winBoxInEdition = ReadDifference(source["winBoxInEdition"]);
    return step;
  }

 private:
  // Kept cells repeat the answer before, so a step that has them in either board cannot come
  // first.
  static bool KeepsCells(const Step& step) {
    return std::count(step.board.begin(), step.board.end(), kKeptCell) > 0 ||
           std::count(step.overlay.begin(), step.overlay.end(), kKeptCell) > 0;
  }

  // A round lists every popup, so a board that is left to chance must not bring a big win, also
  // where a game adds the answer's other pays to the lines' win.
  Step ReadRoundStep(const Source& source) const {
    Step step = ReadStep(source);
    if (!step.lineWin && step.board.empty()) {
      const LineBets belowBigWin = kBigWin * m_game.machine.paylines.size() - 1;
      const LineBets others = OtherPays(step);
      // The pays are added after the lines' win is multiplied, so they are taken off before
      // dividing. Were belowBigWin 99, with other pays of 19 and a multiplier of 3, the lines
      // could win up to 80 / 3 = 26, and 26 * 3 + 19 = 97 stays below. Where the other pays use up
      // the room, the lines win nothing.
      step.lineWin =
          WinRange{0, others < belowBigWin ? (belowBigWin - others) / step.multiplier : 0};
    }
    return step;
  }

  LineBets OtherPays(const Step& step) const {
    LineBets sum = 0;
    // A pay that names a jackpot counts with the jackpot's amount instead of its own. Index 0
    // counts too, as the test is whether the optional is set.
    for (const SpecialPay& pay : step.pays) sum += pay.prog ? m_game.jackpots[*pay.prog] : pay.pay;
    return sum;
  }

  Script ReadBranch(const std::string& choice, const Source& source, Counters counters) const {
    source.AllowOnly({"freeSpins", "freeSpinMode", "spins", "rest", "finally", "choice", "tap"});
    const int freeSpins = source["freeSpins"].AtLeast(1);
    // Added before the branch is read, because its first spins are owed by this award.
    counters.freeSpins += freeSpins;
    Script branch = ReadScript(source, counters);
    branch.choice = static_cast<int>(source.ToNumber(choice));
    branch.freeSpins = freeSpins;
    // Without "tap", the choice "2" is made by tapping "Choice2". An empty list counts as given
    // and leaves the branch without taps.
    if (!source["tap"]) branch.taps = {"Choice" + choice};
    return branch;
  }

  std::string ReadMode(const Source& source) const {
    // An absent mode gives an empty text and needs no strips, but a mode that is named must have
    // them.
    if (source && !m_game.machine.strips.contains(source.Text())) source.Fail("has no strips");
    return source.Text("");
  }

  // Appends the rows from the top, so cells are numbered as in the paylines. An absent board stays
  // empty, which ReadRoundStep takes as left to chance, while an empty list in the file fails the
  // count of rows.
  Board ReadBoard(const Source& rows) const {
    const Machine& machine = m_game.machine;
    Board board;
    for (const Source& row : rows.Items()) {
      const std::vector<std::string> cells = Words(row.Text());
      if (std::ssize(cells) != machine.reels)
        row.Fail(fmt::format("needs {} cells", machine.reels));
      for (const std::string& cell : cells) {
        board.push_back(cell == "."   ? kOpenCell
                        : cell == "=" ? kKeptCell
                                      : ReadSymbol(machine, cell, row));
      }
    }
    if (rows && std::ssize(board) != machine.Cells()) {
      rows.Fail(fmt::format("needs {} rows", machine.rows));
    }
    return board;
  }

  size_t JackpotIndex(int64_t index, const Source& place) const {
    // Checked while still signed, since -1 would become a huge index as a size_t.
    if (index < 0 || index >= std::ssize(m_game.jackpots)) place.Fail("there is no such jackpot");
    return index;
  }

  SpecialPay ReadPay(const Source& source) const {
    source.AllowOnly(
        {"line", "on", "pay", "ori", "prog", "jackpot", "bucks", "freegame", "mul", "pos"});
    SpecialPay pay{.line = source["line"].Int(-1),
                   .pay = static_cast<LineBets>(source["pay"].AtLeast(0, 0))};
    if (pay.line >= 0) source["line"].Fail("must be negative: the dealer pays the lines");
    if (const Source on = source["on"]) {
      // A single symbol may be written as a bare number. It is turned into text so that both forms
      // go through the same lookup.
      pay.on = ReadSymbols(m_game.machine, on.Raw().IsInteger() ? on.Raw().Dump() : on.Text(), on);
    }
    if (source["prog"]) pay.prog = JackpotIndex(source["prog"].Int(), source["prog"]);
    if (source["ori"]) pay.ori = static_cast<LineBets>(source["ori"].AtLeast(0, 0));
    for (const char* key : {"jackpot", "bucks", "freegame", "mul", "pos"}) {
      // Only keys that the file gives are set, so a missing one is not sent as zero.
      if (source[key]) pay.send.Set(key, source[key].Int());
    }
    return pay;
  }

  Term ReadTerm(std::string_view word, const Source& place) const {
    // The names are tried first, because ReadAmount would fail on them as numbers.
    for (const auto& [name, kind] : kTermWords) {
      if (word == name) return {kind};
    }
    return ReadAmount(word, place, m_game.jackpots.size());
  }

  std::vector<Term> ReadTerms(const std::string& sum, const Source& place) const {
    std::vector<Term> terms;
    for (const std::string& term : Words(sum, "+")) terms.push_back(ReadTerm(term, place));
    if (terms.empty()) place.Fail("names no amount");
    return terms;
  }

  // "total-jackpotWin+40x": terms after a minus are taken away.
  std::vector<Term> ReadDifference(const Source& place) const {
    std::vector<Term> terms;
    bool isTakenAway = false;
    for (const std::string& part : Words(place.Text(), "-")) {
      // Everything between two minus signs shares one sign. "total-jackpotWin+40x" is split into
      // "total" and "jackpotWin+40x", so both the jackpot win and the 40 line bets are taken away
      // from the total.
      for (Term& term : ReadTerms(part, place)) {
        term.isTakenAway = isTakenAway;
        terms.push_back(term);
      }
      isTakenAway = true;
    }
    // A text that is empty or made up of minus signs has no parts, so ReadTerms never gets to
    // refuse it.
    if (terms.empty()) place.Fail("names no amount");
    return terms;
  }

  std::vector<PlannedSight> ReadSights(const Source& list) const {
    std::vector<PlannedSight> sights;
    for (const Source& line : list.Items()) {
      const std::vector<std::string> words = Words(line.Text());
      if (words.empty()) line.Fail("names no popup");
      // The first word is the popup and each further word one amount. "Popup win+40x 5" shows two
      // amounts, so a sum must be written without spaces.
      PlannedSight& sight = sights.emplace_back(PlannedSight{words.front()});
      for (auto amount = words.begin() + 1; amount != words.end(); ++amount) {
        sight.amounts.push_back(ReadTerms(*amount, line));
      }
    }
    return sights;
  }

  const Game& m_game;
  Step m_defaults;
};

}  // namespace

Round ReadPlainSpin(const Source& source, const Game& game) {
  source.AllowOnly({"extras", "send", "lineWin"});
  // The defaults are empty here, since this step is what the defaults are made from.
  Step step = RoundReader(game, {}).ReadStep(source);
  if (!step.lineWin) step.lineWin = WinRange{};
  // Exactly one step, which ReadRound takes with front().
  return {.script = {.spins = {step}}};
}

Round ReadRound(const std::string& name, const Source& source, const Game& game) {
  source.AllowOnly({"weight", "creditRespinsAtEnd", "freeSpinsTakeTheRespinEnd", "signedIn",
                    "shares", "freeSpinMode", "spins", "rest", "finally", "choice", "tap",
                    "untapped"});
  if (source["freeSpinsTakeTheRespinEnd"].Flag() && !source["creditRespinsAtEnd"].Flag()) {
    source["freeSpinsTakeTheRespinEnd"].Fail("needs \"creditRespinsAtEnd\"");
  }
  if (name.empty()) source.Fail("needs a name");
  std::vector<std::string> shares;
  for (const Source& feed : source["shares"].Items()) shares.push_back(feed.Text());
  if (!shares.empty() && !source["signedIn"].Flag()) source["shares"].Fail("needs \"signedIn\"");
  // The plain spin must be in the game by now, as front() on an empty list is undefined. The
  // counters start at zero: nothing has been answered and nothing is owed.
  Script script = RoundReader(game, game.plain.script.spins.front()).ReadScript(source, {});
  // The buttons of the game come first and the round adds its own, so a round cannot remove any.
  script.untapped = game.untapped;
  for (const Source& path : source["untapped"].Items()) script.untapped.push_back(path.Text());
  return {.name = name,
          .weight = source["weight"].AtLeast(0, 1),
          .creditRespinsAtEnd = source["creditRespinsAtEnd"].Flag(),
          .freeSpinsTakeTheRespinEnd = source["freeSpinsTakeTheRespinEnd"].Flag(),
          .signedIn = source["signedIn"].Flag(),
          .shares = std::move(shares),
          .script = std::move(script)};
}

}  // namespace lumora::sandbox
