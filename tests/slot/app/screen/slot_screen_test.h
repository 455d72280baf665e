#pragma once

#include <gmock/gmock.h>

#include "app/core/model/lm_model.h"
#include "app/core/model/slot_info.h"
#include "slot/app/screen/slot_ui.h"
#include "slot/engine/machine/slot_machine.h"
#include "slot/engine/model/slot_model.h"
#include "tests/slot/engine/scripted_handler.h"
#include "tests/support/client_test.h"

namespace lumora {

// The real slot screen of a signed-in player, around a bare machine that plays scripted answers.
// The total bets are 3,000, 9,000 (the first) and 60,000, and level 20 unlocks one more.
class SlotScreenTest : public ClientTest {
 protected:
  // Tells the hub of the machine's states, as the slot scene does.
  struct Handler : ScriptedHandler {
    void OnStateChange(SlotState state) override;

    Ref<SlotUI> hub;
    SlotState current = SlotState::IdleState;
  };

  void SetUp() override;

  // Makes the machine and the screen, and runs on to the idle state.
  void Enter();
  // Does what the scene does between two games.
  void Leave();
  void RunToState(SlotState state);

  // By their paths below the hub's canvas.
  Ref<Node> Part(const std::string& path) const;
  std::string TextOf(const std::string& path) const;
  bool IsShown(const std::string& path) const { return Part(path)->IsActiveInScene(); }
  bool IsUsable(const std::string& path) const;

  static LMModel& Model() { return *Root().Model; }

  SlotInfo m_slotInfo{7};
  SlotModel m_model;
  Handler m_handler;
  Ref<Node> m_scene;
  Ref<SlotUI> m_hub;
  Ref<SlotMachine> m_machine;
};

}  // namespace lumora
