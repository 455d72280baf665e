/*
 * Advances awake components once in each animation phase and drops those with nothing more to do.
 * Wake puts a component on a shared list, and m_listed keeps it from being added twice. The list
 * calls the component's own Advance and keeps the entry only if m_awake is set afterwards.
 */
#include "platform/animation/animated.h"

#include <vector>

#include "platform/animation/rig.h"
#include "platform/scene/clock.h"
#include "platform/scene/component.h"
#include "platform/scene/runtime.h"

namespace lumora {

class AwakeList : public Object {
 public:
  AwakeList() { OnPhase(Phase::Animation).Subscribe(this, &AwakeList::Advance); }

  void Add(Animated& animated) { m_entries.push_back({Lifetime(&animated.m_self), &animated}); }

 private:
  struct Entry {
    Lifetime life;
    Animated* animated;
  };

  void Advance() {
    const float seconds = Clock::Delta();
    // One that is woken on the way gets this frame too, so that it is never drawn unposed.
    for (size_t i = 0; i < m_entries.size(); ++i) {
      if (m_entries[i].life.HasEnded()) continue;
      // Refers to the component and not to the entry, because a Wake during the call may append to
      // m_entries and move its storage.
      Animated& animated = *m_entries[i].animated;
      // Cleared before the call, so a component that is inactive, fails or returns false is
      // dropped, while one that calls Wake within its own Advance stays.
      animated.m_awake = false;
      if (!animated.m_self.IsActiveAndEnabled()) continue;
      ContainFaults([&] {
        if (animated.Advance(seconds)) animated.m_awake = true;
      });
    }
    std::erase_if(m_entries, [](const Entry& entry) {
      // Must come first: the pointer of an ended entry may no longer be followed.
      if (entry.life.HasEnded()) return true;
      entry.animated->m_listed = entry.animated->m_awake;
      return !entry.animated->m_listed;
    });
  }

  std::vector<Entry> m_entries;
};

Animated::Animated(Component& self) : m_self(self) {}

Animated::~Animated() = default;

void Animated::Wake() {
  m_awake = true;
  if (!std::exchange(m_listed, true)) Service<AwakeList>().Add(*this);
}

Rig& Animated::GetRig() {
  if (!m_rig) m_rig = std::make_unique<Rig>(m_self.GetNode());
  return *m_rig;
}

}  // namespace lumora
