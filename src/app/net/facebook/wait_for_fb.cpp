#include "app/net/facebook/wait_for_fb.h"

namespace lumora {

void WaitForFB::Done(const FacebookAnswer& answer) {
  Result = answer;
  if (!answer) return Fail("Null Response");
  if (answer->cancelled || (PayResp && PayResp->response.error_code == FBPayResponse::kCancelled)) {
    return Cancel("Cancelled");
  }
  if (!answer->error.empty()) return Fail(answer->error);
  if (answer->raw.empty()) return Fail("Empty RawResult");
  if (!PayResp && answer->values["permissions"].AsString().empty()) return Cancel("No Permission");
  Done();
}

void WaitForFB::DonePayment(const FacebookAnswer& answer) {
  if (answer) PayResp = FBPayResponse::Parse(answer->raw);
  Done(answer);
}

void WaitForFB::Cancel(std::string_view message) {
  Cancelled = true;
  Fail(message);
}

}  // namespace lumora
