/*
 * Passes a component's requests on to its node, the life cycle and the routines; enabling and
 * stopping skip the call where nothing would change.
 */
#include "platform/scene/component.h"

#include "platform/scene/life_cycle.h"
#include "platform/scene/service.h"
#include "platform/templates/binder.h"

namespace lumora {

void Component::SetNodeActive(bool active) const { m_node->SetActive(active); }

void Component::SetEnabled(bool enabled) {
  // Before there is a node only the flag changes, since a refresh reads `m_node`.
  if (std::exchange(m_enabled, enabled) != enabled && m_node) LifeCycle::Refresh(*this);
}

void Component::DestroyComponent() { Service<LifeCycle>().DestroyLater(*this); }

RoutineHandle Component::StartRoutine(Routine routine, std::string_view name) {
  return lumora::StartRoutine(*this, std::move(routine), name);
}

void Component::StopRoutine(std::string_view name) {
  if (m_routineCount > 0) StopRoutines(*this, name);
}

void Component::StopAllRoutines() {
  if (m_routineCount > 0) StopRoutines(*this);
}

void Component::Bind(Binder& b) { b.Field("enabled", m_enabled); }

}  // namespace lumora
