/*
 * Replays pays by position in a list that may change between turns.
 */
#include "slot/kit/board/pay_loop.h"

namespace lumora {

Routine LoopPays(PayLoop loop) {
  bool shownInRound = false;
  for (int next = 0;; ++next) {
    const SharedList<PaylineHitInfo> pays = loop.pays();
    if (pays.empty()) co_return;
    // Past the end, a round that showed something starts again at 0, which exists because the list
    // is not empty.
    if (!pays.Has(next)) {
      if (!shownInRound) co_return;
      next = 0;
      shownInRound = false;
    }
    // A copy, which outlasts the list while `show` is awaited.
    const PaylineHitInfo pay = pays[next];
    switch (loop.turn(pay)) {
      case PayTurn::Show:
        shownInRound = true;
        co_await loop.show(pay);
        break;
      case PayTurn::PassForFrame: co_await NextFrame(); break;
      case PayTurn::PassAtOnce: break;
    }
  }
}

}  // namespace lumora
