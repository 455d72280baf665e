#pragma once

#include <functional>

#include "platform/routines/routine.h"
#include "slot/engine/model/payline_hit_info.h"
#include "slot/engine/model/spin_result.h"

namespace lumora {

// How a pay takes its turn in the replay of a result's pays.
enum class PayTurn {
  Show,          // the loop's `show` step shows it
  PassForFrame,  // passed over a frame later
  PassAtOnce,    // passed over in the same frame
};

// A replay of the pays that passes some of them over, as the game's filter says.
//
//   co_await LoopPays({.pays = [this] { return CurrentPays(); },
//                      .turn = [](const PaylineHitInfo& pay) {
//                        return pay.IsOnPayline() ? PayTurn::Show : PayTurn::PassForFrame;
//                      },
//                      .show = [this, delay](const PaylineHitInfo& pay) {
//                        return ReplayPay(pay, delay, true);
//                      }});
struct PayLoop {
  // The pays to replay, read again at every turn: none, or an empty list, ends the loop.
  std::function<SharedList<PaylineHitInfo>()> pays;
  std::function<PayTurn(const PaylineHitInfo&)> turn;
  std::function<Routine(PaylineHitInfo)> show;
};

// Goes through the pays in order and starts again from the first after the last, until it is
// stopped. A round in which no pay was shown ends it: a result whose pays are all passed over
// would otherwise turn round for ever, in the worst case without ever yielding a frame.
Routine LoopPays(PayLoop loop);

}  // namespace lumora
