#pragma once

#include "platform/routines/routine.h"
#include "platform/scene/object.h"

namespace lumora {

class Animator;

// Switches the animator on, waits until its current state has played its clip once (at once for a
// state without one), and switches it off again: a machine's intro that its first spin waits for.
// Nothing without an animator.
Routine PlayCurrentStateOnce(Ref<Animator> animator);

}  // namespace lumora
