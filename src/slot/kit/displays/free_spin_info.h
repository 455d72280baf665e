#pragma once

#include "platform/scene/node.h"

namespace lumora {

class Binder;
class SlotMachine;
class Text;

// A sign for each mode beside the reels, and the free-spin panel with the free one. That one
// takes over once a run's spins are under way, from its first spin that awards none, or on
// re-entry into a run that goes on; the normal one is back when the run's result popup closes.
// Where the panel has a counter, it shows the spins left each time it is shown.
struct FreeSpinInfo {
  Ref<Node> freeSpinInfo;
  Ref<Node> normalSpinInfo;
  Ref<Text> freeSpinCount;  // Optional.

  // Binds the three under these names, beside the machine's own fields.
  void Bind(Binder& b);

  // As the strips of a spin are set.
  void OnSpin(SlotMachine& machine) const;
  // From `HandlingReentryFreespins`, before the engine's.
  void OnReentry(SlotMachine& machine) const;
  // Once the run's result popup has closed.
  void OnRunEnd(SlotMachine& machine) const { Show(machine, false); }
  void Show(SlotMachine& machine, bool isFreeSpin) const;
};

}  // namespace lumora
