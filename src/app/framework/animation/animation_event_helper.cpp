/*
 * Registers the methods that animation clips call, most of which just raise the matching event.
 */
#include "app/framework/animation/animation_event_helper.h"

#include "platform/templates/binder.h"

namespace lumora {

LUMORA_COMPONENT(AnimationEventHelper);

void AnimationEventHelper::Bind(Binder& b) {
  Component::Bind(b);
  // Clips find a method by this string, so the spelling must stay as the clips have it,
  // `CustomEventObjecy` included.
  b.Handler("SelfDeactive", &AnimationEventHelper::SelfDeactive);
  b.Handler("AnimationStart", &AnimationEventHelper::AnimationStart);
  b.Handler("AnimationEnd", &AnimationEventHelper::AnimationEnd);
  b.Handler("CustomEventInt", &AnimationEventHelper::CustomEventInt);
  b.Handler("CustomEventString", &AnimationEventHelper::CustomEventString);
  b.Handler("CustomEventObjecy", &AnimationEventHelper::CustomEventObjecy);
}

void AnimationEventHelper::SelfDeactive() {
  // Listeners find the node already switched off.
  SetNodeActive(false);
  OnDeactive.Raise();
}

}  // namespace lumora
