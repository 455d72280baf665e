#pragma once

#include <optional>

#include "platform/events/event.h"
#include "platform/routines/routine.h"

namespace lumora {

// An event whose listeners each give a routine. Only the last one's is run.
class InterludeEvent {
 public:
  template <class Owner>
  Subscription Subscribe(Owner* owner, Routine (Owner::*interlude)()) {
    return m_event.Subscribe(owner, [owner, interlude](std::optional<Routine>& chosen) {
      chosen.emplace((owner->*interlude)());
    });
  }
  void Unsubscribe(const Object* owner) { m_event.Unsubscribe(owner); }

  // None without listeners.
  std::optional<Routine> Invoke() const {
    std::optional<Routine> chosen;
    m_event.Raise(chosen);
    return chosen;
  }

 private:
  Event<std::optional<Routine>&> m_event;
};

}  // namespace lumora
