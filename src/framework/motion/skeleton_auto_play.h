#pragma once

#include <string>

#include "platform/scene/component.h"

namespace lumora {

// Starts an animation of the skeleton on its node at each activation, or once there is a skeleton.
class SkeletonAutoPlay : public Component {
 public:
  std::string animationName;
  bool loop = false;
  int trackIndex = 0;

  void Play();

  void Bind(Binder& b) override;

 protected:
  void OnActivate() override;

 private:
  Routine FindState();
};

}  // namespace lumora
