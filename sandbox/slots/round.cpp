#include "sandbox/slots/round.h"

namespace lumora::sandbox {

const Script* Script::Branch(int picked) const {
  for (const Script& branch : branches) {
    if (branch.choice == picked) return &branch;
  }
  return nullptr;
}

std::vector<std::vector<int>> WaysThrough(const Script& script) {
  std::vector<std::vector<int>> ways;
  for (const Script& branch : script.branches) {
    for (std::vector<int>& way : WaysThrough(branch)) {
      way.insert(way.begin(), branch.choice);
      ways.push_back(std::move(way));
    }
  }
  if (ways.empty()) ways.emplace_back();
  return ways;
}

void Counters::Count(const Step& step) {
  if (NextIsFreeSpin()) ++freeIndex;
  ++answers;
  freeSpins += step.freeSpins;
  respinPending = step.respin;
}

}  // namespace lumora::sandbox
