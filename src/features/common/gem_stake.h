#pragma once

#include "app/net/http/wait_for_http_req.h"

namespace lumora {

// Changes the shown gems at once, without a fly-in.
void AddGems(int gems);

// Gives back a stake that was taken ahead of its claim if that fails, also when the screen is gone
// by then.
void RefundGemsOnFailure(WaitForHTTPReq& claim, int stake);

}  // namespace lumora
