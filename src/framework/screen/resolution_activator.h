#pragma once

#include <vector>

#include "framework/screen/resolution_detecter.h"

namespace lumora {

// Switches nodes on and off by the shape of the screen.
class ResolutionActivator : public Component {
 public:
  void Bind(Binder& b) override;

 protected:
  void OnStart() override;

 private:
  void Apply();

  ScreenResolution _limitResolution = ScreenResolution::UNKNOWN;
  ResolutionDetecter::Comparison _condition = ResolutionDetecter::Comparison::More;
  std::vector<Ref<Node>> _activeObjects;    // Active while the condition holds.
  std::vector<Ref<Node>> _deActiveObjects;  // Active while it does not.
};

}  // namespace lumora
