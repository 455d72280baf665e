#pragma once

#include "app/net/http/wait_for_http_req.h"

namespace lumora {

// Changes the shown gems at once, without a fly-in.
void AddGems(int gems);

}  // namespace lumora
