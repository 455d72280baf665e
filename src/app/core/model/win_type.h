#pragma once

namespace lumora {

// How large a win is for its bet.
enum class WinType { NORMAL, BIGWIN, HUGEWIN, MEGAWIN };

}  // namespace lumora
