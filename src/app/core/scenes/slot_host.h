#pragma once

#include <memory>

#include "app/framework/scenes/wait_for_scene.h"

namespace lumora {

class SlotMachine;

// What the application core asks of the slot scene, which implements this.
class SlotHost {
 public:
  // Tells the server that the present game is left.
  virtual void RequestSlotLeave() = 0;
  // Loads and enters `Lumora::CurrentSlotInfo` in place of the game that was just cleared.
  virtual std::shared_ptr<WaitForScene> MoveSlot() = 0;
  // None while no game is loaded.
  virtual Ref<SlotMachine> RunningMachine() const = 0;

 protected:
  ~SlotHost() = default;
};

}  // namespace lumora
