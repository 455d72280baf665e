#pragma once

#include <memory>

#include "platform/events/event.h"
#include "platform/scene/runtime.h"

namespace lumora {

// Calls `onChange` with what `read` gives now, and again in each frame in which that differs.
template <class Owner, class Read, class F>
Subscription WatchEveryFrame(Owner* owner, Read read, F onChange) {
  using Value = std::decay_t<decltype(read())>;
  const Callback<const Value&> callback(owner, std::move(onChange));
  const auto last = std::make_shared<Value>(read());
  callback(*last);
  return OnPhase(Phase::Watch).Subscribe(owner, [read, callback, last] {
    Value now = read();
    if (now == *last) return;
    *last = std::move(now);
    callback(*last);
  });
}

}  // namespace lumora
