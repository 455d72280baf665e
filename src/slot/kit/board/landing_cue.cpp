/*
 * Judges which symbols of a landing reel light up, count and sound, and takes the lit state back
 * when the rule no longer holds. The functions at the top build small tests that read a
 * `LandingTally`. `Land` passes a reel's ids to `Tally`, which runs those tests row by row and
 * updates the shared tally, then applies the states and sounds that come back. `End` asks the rule
 * again with that tally, so it needs the reel's landing to have gone before.
 */
#include "slot/kit/board/landing_cue.h"

#include <algorithm>
#include <utility>

#include "platform/base/enum_names.h"
#include "platform/scene/fault.h"
#include "slot/engine/machine/slot_machine.h"

namespace lumora {

LandingTest Always() {
  return [](const LandingTally&) { return true; };
}

LandingTest Never() {
  return [](const LandingTally&) { return false; };
}

LandingTest Chain(int first, int step) {
  // `Chain(0, 2)` passes reel 0 with no reel counted and reel 2 with one. If reel 2 then counts
  // none, `reels` stays 1 and reel 4, which needs 2, fails.
  return [=](const LandingTally& t) { return t.reel == first + step * t.reels; };
}

LandingTest ChainOver(std::vector<int> reels) {
  return [reels = std::move(reels)](const LandingTally& t) {
    for (const int each : reels) {
      if (each == t.reel) return true;
      // An earlier listed reel without its bit breaks the chain. Indices outside 0 to 31 have no
      // bit, and shifting by them would be undefined.
      if (each < 0 || each >= 32 || (t.countedReels & (1u << each)) == 0) return false;
    }
    return false;
  };
}

LandingTest MissesAtMost(int misses) {
  // When reels land in order from 0, the difference is the number of reels that counted none: reel
  // 3 landing after reels 0 and 2 counted gives 3 - 2 = 1 miss.
  return [=](const LandingTally& t) { return t.reel - t.reels <= misses; };
}

LandingTest CountBefore(std::vector<int> needed) {
  return [needed = std::move(needed)](const LandingTally& t) {
    if (t.reel < 0 || t.reel >= static_cast<int>(needed.size())) return false;
    return needed[t.reel] != kNever && t.symbols >= needed[t.reel];
  };
}

LandingTest ReelMinimum(std::vector<int> needed, Reach reach) {
  // Read before the call, since `needed` is moved from among the same arguments, whose order of
  // evaluation is not fixed.
  const std::size_t reels = needed.size();
  return ReelMinimum(std::move(needed), std::vector<Reach>(reels, reach));
}

LandingTest ReelMinimum(std::vector<int> needed, std::vector<Reach> reach,
                        std::function<int(int lastReel)> countThrough) {
  return [needed = std::move(needed), reach = std::move(reach),
          countThrough = std::move(countThrough)](const LandingTally& t) {
    if (t.reel < 0 || t.reel >= std::ssize(needed)) return false;
    if (needed[t.reel] == kNever) return false;
    const Reach each = t.reel < std::ssize(reach) ? reach[t.reel] : Reach::ThroughThisReel;
    // The matching symbols of reels 0 to `last`, where `last` is this reel or the one before it.
    // With 2 counted before and 1 on this reel, the results are 3 and 2. `countThrough` is not
    // asked about reel -1.
    const auto through = [&](int last) {
      return countThrough ? (last < 0 ? 0 : countThrough(last))
                          : t.before + (last == t.reel ? t.onReel : 0);
    };
    const int reached = each == Reach::EarlierReelsWithOne ? t.reels
                        : each == Reach::ThroughThisReel   ? through(t.reel)
                                                           : through(t.reel - 1);
    return reached >= needed[t.reel];
  };
}

std::function<bool(int)> IsId(int id) {
  return [=](int each) { return each == id; };
}

std::function<bool(int)> HasBit(int mask) {
  return [=](int each) { return (each & mask) != 0; };
}

std::function<bool(int)> OfRole(const SlotMachine& machine, SymbolRole role) {
  // The ids are fetched once, when the test is made, so the test keeps no reference to the
  // machine.
  return [ids = machine.SymbolIdsOf(role)](int each) { return std::ranges::count(ids, each) > 0; };
}

int IdOfRole(const SlotMachine& machine, SymbolRole role) {
  const std::vector<int> ids = machine.SymbolIdsOf(role);
  if (ids.size() != 1) {
    throw Fault("The data file gives " + std::to_string(ids.size()) + " symbols the role " +
                std::string(EnumName(role)) + ", where the game reads one");
  }
  return ids.front();
}

void LandingCue::Reset() {
  m_tally = {};
  m_lastReel = -1;
  m_counted.clear();
  m_lastSound = -1;
}

int LandingCue::CountedOn(int reel) const {
  return reel >= 0 && reel < static_cast<int>(m_counted.size()) ? m_counted[reel] : 0;
}

LandingCue::ReelLanding LandingCue::Tally(int reel, std::span<const int> ids) {
  if (reel <= m_lastReel) Reset();
  // `here` still holds the count of the reel that landed before, so this must run before it is
  // cleared below.
  m_tally.previous = m_lastReel >= 0 && m_tally.here > 0;
  m_lastReel = reel;
  m_tally.reel = reel;
  m_tally.here = 0;

  m_tally.before = m_tally.symbols;
  m_tally.onReel = 0;
  std::vector<bool> matches;
  // All rows are matched before the first is judged, because `lights` may read the whole reel's
  // `onReel`.
  for (const int id : ids) {
    matches.push_back(m_rule.symbol && m_rule.symbol(id));
    if (matches.back()) ++m_tally.onReel;
  }

  ReelLanding landing;
  std::vector<int> soundOfRow(ids.size(), -1);
  for (int row = 0; row < static_cast<int>(ids.size()); ++row) {
    m_tally.row = row;
    m_tally.id = ids[row];
    const bool lit = matches[row] && m_rule.lights(m_tally);
    landing.lit.push_back(lit);
    // A dark symbol goes on to the counting only if it matches and the rule has `countsUnlit`.
    if (!lit && !(matches[row] && m_rule.countsUnlit)) continue;
    ++m_tally.symbols;
    ++m_tally.here;
    // Asked after the symbol is counted, so the first one in a spin sees `symbols` at 1. It is
    // kept by row because the symbol may still be darkened below.
    if (lit && m_rule.soundPerSymbol) soundOfRow[row] = m_rule.soundIndex(m_tally);
  }
  m_tally.id = 0;
  // Runs after the counting, so a symbol darkened here keeps its place in the tally but loses its
  // sound.
  KeepOnEachReel(landing.lit);
  bool litHere = false;
  for (int row = 0; row < static_cast<int>(landing.lit.size()); ++row) {
    if (!landing.lit[row]) continue;
    litHere = true;
    if (m_rule.soundPerSymbol) landing.sounds.push_back(soundOfRow[row]);
  }
  // Only a reel that lit one sounds, whatever else it counted.
  if (litHere && !m_rule.soundPerSymbol) {
    landing.sounds.push_back(m_rule.soundIndex(m_tally));
  }
  if (static_cast<int>(m_counted.size()) <= reel) m_counted.resize(reel + 1);
  m_counted[reel] = m_tally.here;
  if (m_tally.here > 0) {
    // Raised last, so the tests and sound indices above see only the earlier reels in `reels`,
    // while `End` sees this one included.
    ++m_tally.reels;
    if (reel >= 0 && reel < 32) m_tally.countedReels |= 1u << reel;
  }
  return landing;
}

void LandingCue::KeepOnEachReel(std::vector<bool>& lit) const {
  using OnEachReel = LandingRule::OnEachReel;
  if (m_rule.onEachReel == OnEachReel::All) return;
  int kept = -1;
  for (int row = 0; row < static_cast<int>(lit.size()); ++row) {
    if (lit[row] && (kept < 0 || m_rule.onEachReel == OnEachReel::Last)) kept = row;
  }
  // With rows 0 and 2 lit, `First` keeps row 0 and `Last` keeps row 2. With none lit, `kept` stays
  // -1 and matches no row.
  for (int row = 0; row < static_cast<int>(lit.size()); ++row) lit[row] = row == kept;
}

int LandingCue::Land(const Reel& reel, bool forcedStop) {
  const std::vector<SymbolInCell> symbols = VisibleSymbols(reel, m_rule.scan);
  std::vector<int> ids;
  for (const SymbolInCell& each : symbols) ids.push_back(each.symbol->ID());
  const ReelLanding landing = Tally(reel.index(), ids);

  int lit = 0;
  for (int i = 0; i < static_cast<int>(symbols.size()); ++i) {
    if (!landing.lit[i]) continue;
    if (m_rule.state) symbols[i].symbol->SetState(*m_rule.state);
    ++lit;
  }
  // The states are already set here; a forced stop drops only the sounds and leaves `m_lastSound`
  // as it was.
  if (forcedStop && m_rule.quietOnForcedStop) return lit;
  for (const int index : landing.sounds) {
    if (index < 0) continue;
    if (m_rule.stopsLastSound && m_lastSound >= 0) StopSFX(SoundAt(m_rule.sounds, m_lastSound));
    PlaySFX(SoundAt(m_rule.sounds, index));
    m_lastSound = index;
  }
  return lit;
}

bool LandingCue::End(int reelIndex, ReelController& reels) {
  // Another reel may have landed before this one ends, so a copy gets this reel's index and count.
  // Its other fields stay as the latest landing left them.
  LandingTally after = m_tally;
  after.reel = reelIndex;
  after.here = CountedOn(reelIndex);
  if (m_rule.keepsLit(after)) return false;

  if (m_rule.undo == LandingRule::Undo::WholeBoard) {
    reels.SetSymbolsStateOnAllReels(SymbolState::NORMAL, /*ignoreStickySymbols=*/false);
    return true;
  }
  // The reel that ends is not among those set back; only lower indices are.
  for (int earlier = 0; earlier < reelIndex && earlier < reels.GetCount(); ++earlier) {
    reels.GetReel(earlier).SetAllSymbolsState(SymbolState::NORMAL);
  }
  return true;
}

}  // namespace lumora
