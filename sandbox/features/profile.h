#pragma once

#include "sandbox/core/call.h"

namespace lumora::sandbox {

// The player's "name", "avatarID", "email", "picture" and "private".
Json& ProfileOf(Player& player);

}  // namespace lumora::sandbox
