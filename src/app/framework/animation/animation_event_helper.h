#pragma once

#include <string>

#include "platform/events/event.h"
#include "platform/scene/component.h"

namespace lumora {

// Relays the events of its node's animation clips to code. Clips call its methods by name.
class AnimationEventHelper final : public Component {
 public:
  void Bind(Binder& b) override;

  void SelfDeactive();
  void AnimationStart(const std::string& state) { OnAnimationStart.Raise(state); }
  void AnimationEnd(const std::string& state) { OnAnimationEnd.Raise(state); }
  void CustomEventInt(int value) { OnCustomInt.Raise(value); }
  void CustomEventString(const std::string& value) { OnCustomString.Raise(value); }
  void CustomEventObjecy(const Ref<Node>& node) { OnCustomSceneObject.Raise(node); }

  Event<> OnDeactive;
  Event<const std::string&> OnAnimationStart;
  Event<const std::string&> OnAnimationEnd;
  Event<int> OnCustomInt;
  Event<const std::string&> OnCustomString;
  Event<const Ref<Node>&> OnCustomSceneObject;
};

}  // namespace lumora
