#pragma once

#include "app/framework/awaitables/generic_yield_instruction.h"
#include "platform/base/json.h"

namespace lumora {

// The values are percentages.
enum class LoginState {
  None = 0,
  Start = 10,
  FB_Login = 21,
  LoginServer = 50,
  ConnectFB = 60,
  Complete = 100,
};

// A login, or the linking or unlinking of a social account.
class WaitForLogin final : public GenericYieldInstruction<WaitForLogin> {
 public:
  float Progress() const override { return static_cast<float>(CurrentState) / 100; }
  void SetState(LoginState next);
  void Done() override;
  void Done(Json data);

  LoginState CurrentState = LoginState::Start;
  // The social sign-in did not go through, or a scene change gave the request up. Nothing has
  // changed, and there is nothing to tell the player.
  bool Cancelled = false;
  Json Data;  // The server's answer to a link.
  Event<WaitForLogin&> OnStateChange;
};

}  // namespace lumora
