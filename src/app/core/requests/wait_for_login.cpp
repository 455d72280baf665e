/*
 * Moves a login request through its states; finishing raises the last change before the listeners
 * are dropped, and an answer is stored before either.
 */
#include "app/core/requests/wait_for_login.h"

namespace lumora {

void WaitForLogin::SetState(LoginState next) {
  if (std::exchange(CurrentState, next) != next) OnStateChange.Raise(*this);
}

void WaitForLogin::Done() {
  SetState(LoginState::Complete);
  GenericYieldInstruction::Done();
  OnStateChange.Clear();
}

void WaitForLogin::Done(Json data) {
  Data = std::move(data);
  Done();
}

}  // namespace lumora
