/*
 * Sets its node's scale by the screen's class, from a list of conditions tried in order. It
 * applies them at the start and whenever the detecter raises its event; a condition added in
 * between waits for the next one.
 */
#include "framework/screen/resolution_local_scale.h"

#include <algorithm>

#include "platform/templates/binder.h"

namespace lumora {

void ScaleCondition::Bind(Binder& b) {
  b.Field("resolution", resolution);
  b.Field("comparison", comparison);
  b.Field("targetScale", targetScale);
}

void ResolutionLocalScale::OnStart() {
  // Saved before subscribing, since `Apply` runs at once and may need it.
  _originScale = GetNode().LocalScale();
  ResolutionDetecter::Instance().AddListener({this, &ResolutionLocalScale::Apply}, true);
}

void ResolutionLocalScale::Apply() {
  const auto met = std::ranges::find_if(_conditions, [](const ScaleCondition& condition) {
    return ResolutionDetecter::Instance().CheckResolution(condition.resolution,
                                                          condition.comparison);
  });
  GetNode().SetLocalScale(met == _conditions.end() ? _originScale : met->targetScale);
}

void ResolutionLocalScale::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_conditions", _conditions);
  b.Field("_useAnim", _useAnim);
}
LUMORA_COMPONENT(ResolutionLocalScale);

}  // namespace lumora
