#pragma once

#include "slot/app/screen/slot_ui_module.h"

namespace lumora {

// A module without behaviour, for the layouts that name it.
class HighBroadcastSlotUI : public SlotUIModule {};

}  // namespace lumora
