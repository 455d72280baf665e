#pragma once

#include <functional>
#include <vector>

#include "slot/engine/model/spin_result.h"
#include "slot/engine/reels/reel_controller.h"

// One-cell reels of which a respin run holds some: a held cell's reel does not spin, and keeps its
// symbol, while the open ones spin again. The answer tells which cells it holds through `extras`,
// one entry a cell; an entry that the answer lacks is 0, an open cell. Where every cell is held,
// no reel spins: the spin of no reel still asks for its answer and goes on to the result.
//
//   HeldCells m_held{{.cellCount = 9, .holds = [](int64_t entry) { return entry == 128; }}};
//   flags = m_held.SpinFlags(result.extras);        // in `Spin`, while a respin is due
//   const HeldStep step = m_held.Take(result.extras); // in the result, while a respin is due
//   StartRoutine(AnnounceHeldCells(step));            // a copy, so it may outlive the result
//   m_held.Clear();                                    // once the run is over
namespace lumora {

// What one result of a run holds. A value, so that a presentation longer than the result's stay in
// the model keeps it.
struct HeldStep {
  ReelFlags held = kNoReels;       // Every cell that the result holds.
  ReelFlags newlyHeld = kNoReels;  // Of those, the ones that no earlier result of the run held.
  int respin = 0;                  // The number of this result in the run, from 1.

  // The newly held cells, in ascending order.
  std::vector<int> NewlyHeldCells() const;
};

class HeldCells {
 public:
  struct Rule {
    int cellCount = 0;
    int extrasStartIndex = 0;  // Where the entry of cell 0 lies in `extras`.
    // Where a second entry of cell 0 lies that a held cell also needs, such as its prize; -1 for
    // none. A cell whose second entry the answer lacks is open.
    int pairedStartIndex = -1;
    // Whether an entry holds its cell. Any entry above 0 does, unless a game says otherwise.
    std::function<bool(int64_t entry)> holds;
  };

  explicit HeldCells(Rule rule);

  int cellCount() const { return m_rule.cellCount; }
  ReelFlags AllCells() const;
  // The cells that the entries hold, and the ones that they leave open, which are to spin.
  ReelFlags MaskOf(const Extras& extras) const { return MaskOf(extras, m_rule.holds); }
  // The cells whose entries pass another test, such as those that show a mark.
  ReelFlags MaskOf(const Extras& extras, const std::function<bool(int64_t entry)>& test) const;
  ReelFlags SpinFlags(const Extras& extras) const { return AllCells() & ~MaskOf(extras); }

  // Takes a result of the run: marks the cells that it holds, counts the respin, and tells what
  // is new.
  HeldStep Take(const Extras& extras);
  // Marks the cells that a run held before a restart, without announcing them again.
  void Restore(const Extras& extras);
  // Ends the run: no cell is held, and the count begins again.
  void Clear();

  // The cells held so far in this run, and the cells that are still open.
  ReelFlags held() const { return m_held; }
  ReelFlags OpenCells() const { return AllCells() & ~m_held; }
  bool IsHeld(int cell) const { return HasReel(m_held, cell); }
  int respinCount() const { return m_respins; }

 private:
  Rule m_rule;
  ReelFlags m_held = kNoReels;
  int m_respins = 0;
};

}  // namespace lumora
