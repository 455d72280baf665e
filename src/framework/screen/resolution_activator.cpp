/*
 * Switches two lists of nodes by one test of the screen's class, the second list opposite to the
 * first. It subscribes at the start and is told at once, then again whenever the detecter raises
 * its event.
 */
#include "framework/screen/resolution_activator.h"

#include "platform/templates/binder.h"

namespace lumora {

void ResolutionActivator::OnStart() {
  ResolutionDetecter::Instance().AddListener({this, &ResolutionActivator::Apply}, true);
}

void ResolutionActivator::Apply() {
  const bool holds = ResolutionDetecter::Instance().CheckResolution(_limitResolution, _condition);
  for (const Ref<Node>& node : _activeObjects) {
    if (node) node->SetActive(holds);
  }
  // A node in both lists ends up as this second one says.
  for (const Ref<Node>& node : _deActiveObjects) {
    if (node) node->SetActive(!holds);
  }
}

void ResolutionActivator::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_limitResolution", _limitResolution);
  b.Field("_condition", _condition);
  b.Field("_activeObjects", _activeObjects);
  b.Field("_deActiveObjects", _deActiveObjects);
}
LUMORA_COMPONENT(ResolutionActivator);

}  // namespace lumora
