/*
 * Turns the animator's enter, update and exit calls into finer hooks, using two flags that last
 * for one stay in the state.
 */
#include "app/framework/animation/abstract_smb.h"

#include "platform/templates/binder.h"

namespace lumora {

void AbstractSMB::Bind(Binder& b) {
  StateBehaviour::Bind(b);
  b.Field("stateName", stateName);
  b.Field("useLog", useLog);
}

void AbstractSMB::OnStateEnter(Animator& animator, const StateInfo& info) {
  _isRun = true;
  _firstFrameHappened = false;
  OnSLStateEnter(animator, info);
}

void AbstractSMB::OnStateUpdate(Animator& animator, const StateInfo& info) {
  // While the node is switched off no hook runs, `UpdateHook` included.
  if (!animator.GetNode().IsActiveSelf()) return;

  if (const std::optional<StateInfo> next = animator.NextState()) {
    if (next->name == info.name) OnSLTransitionToStateUpdate(animator, info);
    // `_firstFrameHappened` is set only by an update outside a transition, so blending into the
    // state does not count as leaving it.
    if (_firstFrameHappened && !std::exchange(_lastFrameHappened, true)) {
      OnSLStatePreExit(animator, info);
    }
    if (animator.CurrentState().name == info.name) OnSLTransitionFromStateUpdate(animator, info);
  } else if (std::exchange(_firstFrameHappened, true)) {
    OnSLStateNoTransitionUpdate(animator, info);
  } else {
    OnSLStatePostEnter(animator, info);
  }
  UpdateHook();
}

void AbstractSMB::OnStateExit(Animator& animator, const StateInfo& info) {
  _lastFrameHappened = false;
  _isRun = false;
  OnSLStateExit(animator, info);
}

}  // namespace lumora
