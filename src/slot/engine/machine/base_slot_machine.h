#pragma once

#include "platform/scene/node.h"
#include "slot/engine/machine/slot_handler.h"
#include "slot/engine/model/base_slot_model.h"

namespace lumora {

// A machine as its parts see it: a model and two ports. All three belong to the slot scene.
class BaseSlotMachine : public Component {
 public:
  // Called once, when the machine's node is in place and active.
  virtual void Init(BaseSlotModel& slotModel, ISlotHandler& handler,
                    const Ref<ISlotUiHandler>& uiHandler) {
    model = slotModel;
    slotHandler = handler;
    slotUiHandler = uiHandler;
  }
  virtual void Enter() = 0;

  Ref<BaseSlotModel> model;  // None before `Init`, which alone sets it.
  Ref<ISlotHandler> slotHandler;
  Ref<ISlotUiHandler> slotUiHandler;  // None for a game that brings its own screen.
};

}  // namespace lumora
