#pragma once

#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "slot/engine/model/slot_data_info.h"
#include "slot/engine/reels/landing_watcher.h"
#include "slot/engine/reels/reel_controller.h"
#include "slot/kit/board/visible_symbols.h"
#include "slot/kit/sound/sounds.h"

// Marks and sounds the symbols that may lead to a feature, reel by reel as the reels land.
//
//   LandingCue m_scatters;
//   void OnSlotMachineEnter() override {
//     ...
//     m_scatters = LandingCue({.symbol = OfRole(*this, SymbolRole::Scatter), .lights = Chain(),
//                              .sounds = Sounds("ScatterWaitSFX")});
//     Watch(m_scatters);  // Reset at each spin, landed reel by reel, ended as each reel rests.
//   }
namespace lumora {

class SlotMachine;

// The landing of one spin so far, as a rule sees it before it judges the next symbol.
struct LandingTally {
  int reel = 0;           // The reel that lands.
  int row = 0;            // The symbol's reel row, from the bottom.
  int id = 0;             // The symbol's id; 0 for the reel as a whole.
  int symbols = 0;        // Symbols counted so far in this spin, this reel's earlier rows included.
  int before = 0;         // Symbols counted on the earlier reels.
  int onReel = 0;         // Symbols of this reel that match, lit or not, known before its first.
  int reels = 0;          // Earlier reels that counted one or more.
  int here = 0;           // Symbols counted on this reel so far.
  bool previous = false;  // The reel that landed before this one counted one.
  uint32_t countedReels = 0;  // Bit r: reel r counted one or more.
};

using LandingTest = std::function<bool(const LandingTally&)>;

// Every symbol that matches; and none.
LandingTest Always();
LandingTest Never();
// On reel `first`, then on every `step`-th reel after it for as long as each of those counted one:
// an unbroken chain.
LandingTest Chain(int first = 0, int step = 1);
// The same over the listed reels only: on reels[0], then on each next one while every one before
// it counted one.
LandingTest ChainOver(std::vector<int> reels);
// For as long as no more than `misses` earlier reels went without one.
LandingTest MissesAtMost(int misses);
// On reel r once `needed[r]` symbols were counted before this one; never on a reel that the list
// leaves out or marks `kNever`.
LandingTest CountBefore(std::vector<int> needed);
inline constexpr int kNever = -1;
// On reel r once the matching symbols reach `needed[r]`: those of the earlier reels as counted,
// with this reel's own, lit or not (`Reach::ThroughThisReel`), or without them
// (`Reach::EarlierReels`); or once `needed[r]` earlier reels counted one, however many each
// showed (`Reach::EarlierReelsWithOne`). Never on a reel that the list leaves out or marks
// `kNever`. A reel with two of them lights both; `LandingRule::onEachReel` keeps one.
enum class Reach { ThroughThisReel, EarlierReels, EarlierReelsWithOne };
LandingTest ReelMinimum(std::vector<int> needed, Reach reach = Reach::ThroughThisReel);
// The same with a reach for each reel (`ThroughThisReel` where the list ends). Given
// `countThrough`, the counts are not the landing's but its own: `countThrough(r)` tells the
// matching symbols of reels 0 to r, such as the answer's read ahead of the reels.
LandingTest ReelMinimum(std::vector<int> needed, std::vector<Reach> reach,
                        std::function<int(int lastReel)> countThrough = {});

// Which ids take part.
std::function<bool(int)> IsId(int id);
std::function<bool(int)> HasBit(int mask);
// The symbols that the game's data file gives that role.
std::function<bool(int)> OfRole(const SlotMachine& machine, SymbolRole role);
// The one symbol that the data file gives that role, for a game that writes its id into a board or
// reads it in an answer. A fault where the file gives the role to none or to several.
int IdOfRole(const SlotMachine& machine, SymbolRole role);

struct LandingRule {
  std::function<bool(int id)> symbol;
  LandingTest lights = Always();
  bool countsUnlit = false;  // A symbol that matches but does not light still counts.
  // Of the symbols that a reel would light, all of them, or the first or the last in the order
  // scanned (the lowest row first unless `scan.fromTop`). Those passed over count as the rule
  // judged them, and stay dark and silent.
  enum class OnEachReel { All, First, Last } onEachReel = OnEachReel::All;
  std::optional<SymbolState> state = SymbolState::ETC_1;  // None: only sounded.
  Scan scan;

  // The sound of a reel that lit one or more, given the tally after it: an index into
  // `sounds`, or a negative one for none.
  SoundList sounds;
  std::function<int(const LandingTally&)> soundIndex = [](const LandingTally&) { return 0; };
  bool soundPerSymbol = false;  // Once for every symbol lit, rather than once for the reel.
  bool stopsLastSound = false;  // A reel's sound ends the one before it.
  bool quietOnForcedStop = true;

  // Asked when a reel has ended its stop, with the tally after it. When it fails the symbols are
  // set back to `NORMAL`: those of the earlier reels, or the whole board.
  LandingTest keepsLit = Always();
  enum class Undo { EarlierReels, WholeBoard } undo = Undo::EarlierReels;
};

class LandingCue final : public LandingWatcher {
 public:
  LandingCue() = default;
  explicit LandingCue(LandingRule rule) : m_rule(std::move(rule)) {}

  struct ReelLanding {
    std::vector<bool> lit;  // By the ids given.
    std::vector<int> sounds;
  };

  // A new spin. A reel that lands at or before the last one landed starts one by itself.
  void Reset();
  // The rule over one reel's ids, lowest row first; counts them into the spin's tally.
  ReelLanding Tally(int reel, std::span<const int> ids);
  // Lights and sounds a reel that has just landed. Tells how many symbols it lit.
  int Land(const Reel& reel, bool forcedStop);
  // Undoes the marks when the rule says so. Tells whether it did.
  bool End(int reelIndex, ReelController& reels);

  // As a watcher of the machine's reels.
  void OnSpinStart() override { Reset(); }
  void OnReelLanded(const Reel& reel, bool forcedStop) override { Land(reel, forcedStop); }
  void OnReelEnded(int reelIndex, ReelController& reels) override { End(reelIndex, reels); }

  const LandingTally& tally() const { return m_tally; }
  int CountedOn(int reel) const;

 private:
  void KeepOnEachReel(std::vector<bool>& lit) const;

  LandingRule m_rule;
  LandingTally m_tally;
  int m_lastReel = -1;
  std::vector<int> m_counted;  // By reel.
  int m_lastSound = -1;
};

}  // namespace lumora
