#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/base/json.h"
#include "sandbox/slots/dealer.h"
#include "sandbox/slots/dealt_round.h"

// Rounds as their files give them; docs/sandbox.md says what each key means.
namespace lumora::sandbox {

// A cell that shows what it showed in the answer before.
inline constexpr int kKeptCell = -2;

// A pay that lies on no payline.
struct SpecialPay {
  int line = -1;
  SymbolSet on;
  LineBets pay = 0;
  std::optional<LineBets> ori;  // What it was before multipliers, where that differs.
  std::optional<size_t> prog;   // Pays this jackpot instead.
  Json send;                    // Also "pos", sent in place of the cells that `on` marks.
};

// A part of an amount that a popup shows.
struct Term {
  enum class Kind { Number, LineBets, Win, LineWin, BonusWin, JackpotWin, Total, Spins, Prog };
  Kind kind = Kind::Number;
  uint64_t value = 0;
  bool isTakenAway = false;  // Only in what the WIN box shows: "total-jackpotWin".
};

// A stretch of "extras". Its values are numbers, line bets ("40x") or jackpots ("prog0").
struct Extra {
  enum class Source { Values, Board, Overlay, Multipliers, BonusWin };
  Source source = Source::Values;
  std::vector<Term> values;
};

struct PlannedSight {
  std::string popup;
  std::vector<std::vector<Term>> amounts;  // Each is the sum of its terms.
};

// One answer.
struct Step {
  std::string mode;
  Board board;
  Board overlay;
  std::optional<WinRange> lineWin;
  int multiplier = 1;
  std::vector<SpecialPay> pays;
  std::vector<Extra> extras;
  std::optional<std::vector<Extra>> enterExtras;
  int freeSpins = 0;
  bool respin = false;
  std::optional<int> freeKind;
  std::optional<int> gauge;
  Json send;
  std::vector<PlannedSight> see;
  // What the WIN box shows once this answer has been told, where the game's rule is not the usual
  // one: the spin's win, or in a run the run's total so far (kept after a spin that won nothing).
  // A sum of terms, of which some may be taken away.
  std::optional<std::vector<Term>> winBox;
  std::optional<std::vector<Term>> winBoxInEdition;  // The same, for the high-roller edition.
};

struct Script {
  int choice = 0;     // Of a branch: what picks it,
  int freeSpins = 0;  // and what it awards.
  std::string freeSpinMode;
  std::vector<Step> spins;
  Step rest;  // Dealt for as long as the run outlasts `spins`.
  std::vector<PlannedSight> finally;
  std::vector<std::string> taps;
  std::vector<std::string> untapped;  // Buttons that are tapped only where `taps` names them.
  std::vector<Script> branches;       // The player picks one after the last of `spins`.

  const Script* Branch(int picked) const;
};

struct Round {
  std::string name;
  int weight = 1;
  bool creditRespinsAtEnd = false;
  // With the above: where a respin run ends by beginning free spins, that answer's own win is the
  // free spins' first, and its "totwin" leaves the run out; otherwise it is the run's last.
  bool freeSpinsTakeTheRespinEnd = false;
  bool signedIn = false;            // Played by a player signed in with the social network,
  std::vector<std::string> shares;  // who posts these feeds from it, in order.
  Script script;
};

// Every sequence of choices that leads to an end.
std::vector<Way> WaysThrough(const Script& script);

// What a run still owes the player.
struct Counters {
  int answers = 0;
  int freeSpins = 0;
  int freeIndex = 0;  // How many of them have been played.
  bool respinPending = false;

  bool NextIsFreeSpin() const { return answers > 0 && !respinPending; }
  bool OwesSpins() const { return respinPending || freeIndex < freeSpins; }
  void Count(const Step& step);
};

}  // namespace lumora::sandbox
