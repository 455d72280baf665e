/*
 * Reads which cells a respin result holds from its `extras`, and adds them up as reel flags over a
 * run. `Take` and `Restore` both only add to the held flags, so `Clear` has to come between two
 * runs.
 */
#include "slot/kit/reels/held_cells.h"

namespace lumora {

std::vector<int> HeldStep::NewlyHeldCells() const {
  std::vector<int> cells;
  for (int cell = 0; cell < 32; ++cell) {
    if (HasReel(newlyHeld, cell)) cells.push_back(cell);
  }
  return cells;
}

HeldCells::HeldCells(Rule rule) : m_rule(std::move(rule)) {
  if (!m_rule.holds) m_rule.holds = [](int64_t entry) { return entry > 0; };
}

ReelFlags HeldCells::AllCells() const {
  ReelFlags flags = kNoReels;
  for (int cell = 0; cell < m_rule.cellCount; ++cell) flags |= FlagOfReel(cell);
  return flags;
}

ReelFlags HeldCells::MaskOf(const Extras& extras,
                            const std::function<bool(int64_t entry)>& test) const {
  ReelFlags mask = kNoReels;
  for (int cell = 0; cell < m_rule.cellCount; ++cell) {
    // With a paired start of 9 and 12 entries, cells 0 to 2 are tested and cell 3 on stays open,
    // as 12 <= 9 + 3.
    if (m_rule.pairedStartIndex >= 0 && extras.size() <= m_rule.pairedStartIndex + cell) continue;
    if (test(extras.Get(m_rule.extrasStartIndex + cell))) mask |= FlagOfReel(cell);
  }
  return mask;
}

HeldStep HeldCells::Take(const Extras& extras) {
  const ReelFlags mask = MaskOf(extras);
  // Compared before `m_held` grows: with cells 0 and 1 held and a mask of 1 and 2, only cell 2 is
  // new.
  const HeldStep step{.held = mask, .newlyHeld = mask & ~m_held, .respin = ++m_respins};
  m_held |= mask;
  return step;
}

void HeldCells::Restore(const Extras& extras) { m_held |= MaskOf(extras); }

void HeldCells::Clear() {
  m_held = kNoReels;
  m_respins = 0;
}

}  // namespace lumora
