#pragma once

#include "slot/engine/reels/reel_controller.h"
#include "slot/engine/reels/reel_strips_helper.h"

namespace lumora {

class SlotMachine;

// A respin board that takes its first strips from the mode "respin" of the machine's data, and
// shows or hides itself. The game's template keeps the engine's controller for its board.
class Slot104_ReelController final : public ReelController {
 public:
  using ReelController::Init;
  void Init(SlotMachine& slot);
  void UpdateReelStrip();
  void Active();
  void InActive();

 private:
  Ref<SlotMachine> _slot;
  ReelStripsHelper _reelStripsHelper;
};

// Places the reels of the controller on its node in a grid of `column` reels to a row.
class Slot104_ReelLayout final : public Component {
 public:
  void Bind(Binder& b) override;
  void UpdatePosition();

  int column = 5;
  float reelWidth = 0;
  float reelHeight = 0;
  float spaceX = 0;
  float spaceY = 0;

 protected:
  void OnCreate() override;

 private:
  Ref<ReelController> m_ReelController;
};

}  // namespace lumora
