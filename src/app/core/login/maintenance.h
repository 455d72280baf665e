#pragma once

#include <optional>

#include "platform/base/json.h"
#include "platform/routines/routine.h"

namespace lumora {

// How long the maintenance will take that a version check or a heartbeat announces, if any.
std::optional<int> MaintenanceHours(const Json& answer);
// Shows the notice, which stays, and then stops the game's time.
Routine FreezeForMaintenance(int hours);

}  // namespace lumora
