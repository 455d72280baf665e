/*
 * Connects the named button handlers of a layout to the slot machine, with field values from the
 * same layout as arguments. The popup handlers run the machine's routines on this module. The
 * TestFunc handlers pass the call on to a VeskSlotMachine and do nothing for a machine of another
 * type.
 */
#include "slot/app/developer/dev_slot_debug.h"

#include "platform/templates/binder.h"
#include "slot/app/machines/vesk_slot_machine.h"

namespace lumora {
namespace {

// A fixed amount for the popup, which is opened here without a jackpot being won.
constexpr Coins kTestJackpot = 1000;

}  // namespace

LUMORA_COMPONENT(DevSlotDebug);

void DevSlotDebug::Bind(Binder& b) {
  SlotUIModule::Bind(b);
  // The names in quotes are what a layout refers to, so renaming a member is harmless, but
  // changing a string cuts the link.
  b.Field("coins", coins);
  b.Field("param_0", param_0);
  b.Field("param_1", param_1);
  b.Field("param_2", param_2);
  b.Field("param_3", param_3);
  b.Field("param_4", param_4);
  b.Field("param_5", param_5);

  b.Handler("OnButtonClick_OpenFreeGamePopup", [this] { StartRoutine(slot->OpenFreeGamePopup()); });
  b.Handler("OnButtonClick_OpenExtraPopup", [this] { StartRoutine(slot->OpenExtraPopup()); });
  b.Handler("OnButtonClick_OpenFreespinsResultPopup",
            [this] { StartRoutine(slot->OpenFreespinsResultPopup()); });
  // Passes the amount from the layout, where the handler above leaves the argument to its default.
  b.Handler("OnButtonClick_OpenFreespinsResultCoinsPopup",
            [this] { StartRoutine(slot->OpenFreespinsResultPopup(coins)); });
  b.Handler("OnButtonClick_OpenJackpotPopup",
            [this] { StartRoutine(slot->OpenJackpotPopup(kTestJackpot)); });
  b.Handler("OnButtonClick4", &DevSlotDebug::TestFunc0);
  b.Handler("OnButtonClick5", &DevSlotDebug::TestFunc1);
  b.Handler("OnButtonClick6", &DevSlotDebug::TestFunc2);
  b.Handler("OnButtonClick7", &DevSlotDebug::TestFunc3);
}

void DevSlotDebug::TestFunc0() {
  // The cast gives null for a machine of another type, which skips the call.
  if (const auto game = slot.As<VeskSlotMachine>()) game->DevDebugFunc_0();
}

void DevSlotDebug::TestFunc1() {
  if (const auto game = slot.As<VeskSlotMachine>()) game->DevDebugFunc_1();
}

void DevSlotDebug::TestFunc2() {
  if (const auto game = slot.As<VeskSlotMachine>()) game->DevDebugFunc_2();
}

void DevSlotDebug::TestFunc3() {
  if (const auto game = slot.As<VeskSlotMachine>()) {
    game->DevDebugFunc_3(param_0, param_1, param_2, param_3, param_4, param_5);
  }
}

}  // namespace lumora
