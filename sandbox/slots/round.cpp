/*
 * Follows the choices in a script down to each end, and counts what a run has played and still
 * owes.
 */
#include "sandbox/slots/round.h"

namespace lumora::sandbox {

const Script* Script::Branch(int picked) const {
  for (const Script& branch : branches) {
    if (branch.choice == picked) return &branch;
  }
  return nullptr;
}

std::vector<Way> WaysThrough(const Script& script) {
  std::vector<Way> ways;
  for (const Script& branch : script.branches) {
    for (Way& way : WaysThrough(branch)) {
      way.choices.insert(way.choices.begin(), branch.choice);
      ways.push_back(std::move(way));
    }
  }
  // A script without branches is one way with no choices, which still gets the taps below.
  if (ways.empty()) ways.emplace_back();
  for (Way& way : ways) {
    way.taps.insert(way.taps.begin(), script.taps.begin(), script.taps.end());
    way.untapped.insert(way.untapped.begin(), script.untapped.begin(), script.untapped.end());
  }
  return ways;
}

void Counters::Count(const Step& step) {
  // Asked before the counters change: the first answer and a pending respin use up no free spin.
  if (NextIsFreeSpin()) ++freeIndex;
  ++answers;
  freeSpins += step.freeSpins;
  respinPending = step.respin;
}

}  // namespace lumora::sandbox
