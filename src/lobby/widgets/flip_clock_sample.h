#pragma once

#include "platform/scene/node.h"

namespace lumora {

class FlipNumber;

// Demonstrates four linked digits: A, S, D and F turn them up, and with the left shift key down.
class FlipClockSample final : public Component {
 public:
  void Bind(Binder& b) override;

 private:
  void OnStart() override;
  void OnFrame() override;

  Ref<FlipNumber> flip1;
  Ref<FlipNumber> flip2;
  Ref<FlipNumber> flip3;
  Ref<FlipNumber> flip4;
};

}  // namespace lumora
