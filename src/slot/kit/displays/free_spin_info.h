#pragma once

#include "platform/scene/node.h"

namespace lumora {

class SlotMachine;

// A sign for each mode beside the reels, and the free-spin counter with the free one. That one
// takes over once a run's spins are under way, from its first spin that awards none, or on
// re-entry into a run that goes on; the normal one is back when the run's result popup closes.
struct FreeSpinInfo {
  Ref<Node> freeSpinInfo;
  Ref<Node> normalSpinInfo;

  // As the strips of a spin are set.
  void OnSpin(SlotMachine& machine) const;
  void Show(SlotMachine& machine, bool isFreeSpin) const;
};

}  // namespace lumora
