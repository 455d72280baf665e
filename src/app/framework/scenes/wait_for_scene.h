#pragma once

#include "app/framework/awaitables/generic_yield_instruction.h"

namespace lumora {

// A scene's preparation.
class WaitForScene final : public GenericYieldInstruction<WaitForScene> {};

}  // namespace lumora
