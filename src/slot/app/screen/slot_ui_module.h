#pragma once

#include "platform/scene/node.h"
#include "slot/engine/machine/slot_handler.h"

namespace lumora {

class SlotMachine;
class SlotUI;

// The base of every widget of the slot screen, the games' own included. A module that is in the
// scene when the hub is initialised gets every event, also while it is inactive.
class SlotUIModule : public Component, public ISlotUiHandler {
 public:
  void OnFreespinActive(bool /*value*/) override {}
  void OnFreespinProgress(int /*current*/, int /*total*/) override {}
  void OnBetActive(bool /*value*/) override {}
  void OnBetChange(Coins /*totalBet*/) override {}
  void OnTopUiActive(bool /*value*/, float /*duration*/) override {}
  void OnBottomUiActive(bool /*value*/, float /*duration*/) override {}
  void OnWinSpin(Coins /*win*/, float /*duration*/) override {}
  void StopButtonInteractable(bool /*value*/) override {}
  void SpinButtonInteractable(bool /*value*/) override {}

  // An override of one of these two calls it first.
  virtual void OnInitSlotUI(SlotUI& slotUI);
  virtual void OnStateChange(SlotState current, SlotState last);

  virtual void SpinStateFromIdle() {}
  virtual void NormalIdleState() {}
  virtual void FreeSpinIdleState() {}  // Also between respins.
  virtual void ResultState() {}
  virtual void OnExit() {}

 protected:
  Ref<SlotUI> ui;
  Ref<SlotMachine> slot;
  SlotState currentState = SlotState::IdleState;
  SlotState lastState = SlotState::IdleState;
};

}  // namespace lumora
