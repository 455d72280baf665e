#pragma once

#include "platform/scene/component.h"

namespace lumora {

// Destroys its node some time after its start.
class AutoDestroyer final : public Component {
 public:
  void Bind(Binder& b) override;

  float TimeBeforeDestruction = 0;

 private:
  void OnStart() override { StartRoutine(DestroyLater()); }
  Routine DestroyLater();
};

}  // namespace lumora
