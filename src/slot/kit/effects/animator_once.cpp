/*
 * Plays an animator's current state through once as a routine, enabling it before and disabling it
 * after.
 */
#include "slot/kit/effects/animator_once.h"

#include "platform/animation/animator.h"

namespace lumora {

Routine PlayCurrentStateOnce(Ref<Animator> animator) {
  if (!animator) co_return;
  animator->SetEnabled(true);
  co_await Until([animator] {
    // An animator that goes away during the wait ends it, and the switch-off below is skipped.
    if (!animator) return true;
    const StateInfo state = animator->CurrentState();
    return state.length <= 0 || state.normalizedTime >= 1;
  });
  if (animator) animator->SetEnabled(false);
}

}  // namespace lumora
