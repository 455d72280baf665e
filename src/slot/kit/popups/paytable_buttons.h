#pragma once

#include "platform/events/callback.h"

namespace lumora {

// Every paytable button of the running scene drops what it did on a click and does `onClick`
// instead, for a game that opens its paytable its own way.
void TakeOverPaytableButtons(Callback<> onClick);

}  // namespace lumora
