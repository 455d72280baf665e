#pragma once

#include "platform/scene/component.h"

namespace lumora {

class ReelController;

// Lays the reels of the controller on its node out on a centred grid, row by row from the top left.
class ReelLayout : public Component {
 public:
  void Bind(Binder& b) override;

  void UpdatePosition();

  int column = 5;
  float reelWidth = 1.5f;
  float reelHeight = 1.5f;
  float spaceX = 0.1f;
  float spaceY = 0.1f;

 protected:
  void OnCreate() override;

 private:
  Ref<ReelController> m_ReelController;
};

}  // namespace lumora
