#pragma once

#include <string>

#include "slot/engine/reels/reel_controller.h"
#include "slot/engine/reels/reel_layout.h"
#include "slot/engine/reels/reel_strips_helper.h"

// A grid of one-cell reels for a respin run, as a component of its own in a game's template: it
// takes its first strips from the mode "respin" of the machine's data and shows or hides itself;
// and its layout, column by column.
namespace lumora {

class SlotMachine;

class RespinGridReelController : public ReelController {
 public:
  using ReelController::Init;
  // Keeps the machine, gives every reel its strip, then the engine's `Init`.
  void Init(SlotMachine& slot);
  // Each reel's whole strip of the mode "respin", from a random position, with the machine's
  // mystery substitutes where it picks them once. Data without the mode leaves the strips as
  // they are.
  void UpdateReelStrip();
  void Active();
  void InActive();

 private:
  Ref<SlotMachine> _slot;
  ReelStripsHelper _reelStripsHelper;
};

// Places the reels of the controller on its node column by column, `column` reels to a column
// from the top down, the grid centred as if it had `column` columns. Its sizes are the template's.
class ColumnGridLayout : public ReelLayout {
 public:
  ColumnGridLayout() { reelWidth = reelHeight = spaceX = spaceY = 0; }

 protected:
  Vec2 CellOf(int index) const override {
    return {static_cast<float>(index / column), static_cast<float>(index % column)};
  }
};

}  // namespace lumora
