/*
 * Declares a component with no members of its own.
 */
#pragma once

#include "platform/scene/component.h"

namespace lumora {

class MyNet final : public Component {};

}  // namespace lumora
