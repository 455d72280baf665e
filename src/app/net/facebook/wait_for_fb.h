#pragma once

#include <optional>

#include "app/framework/awaitables/generic_yield_instruction.h"
#include "app/net/facebook/fb_pay_response.h"
#include "platform/services/facebook.h"

namespace lumora {

// A call to Facebook. Only a payment, or an answer that lists permissions as a login's does, counts
// as a success: of any other call, read `Result` whatever `IsError` says.
class WaitForFB final : public GenericYieldInstruction<WaitForFB> {
 public:
  void Done(const FacebookAnswer& answer);
  void DonePayment(const FacebookAnswer& answer);
  using GenericYieldInstruction::Done;

  FacebookAnswer Result;
  std::optional<FBPayResponse> PayResp;
  bool Cancelled = false;  // By the player, or for want of a permission.

 private:
  void Cancel(std::string_view message);
};

}  // namespace lumora
