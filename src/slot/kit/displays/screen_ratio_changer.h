#pragma once

#include <functional>

#include "framework/screen/resolution_detecter.h"
#include "platform/scene/component.h"

namespace lumora {

// A condition on the screen's shape as a template gives it; by default a screen of 4:3 or
// squarer, a tablet's.
struct RatioCondition {
  ScreenResolution targetResolution = ScreenResolution::RESOLUTION_4_3;
  ResolutionDetecter::Comparison targetComparison = ResolutionDetecter::Comparison::EqualOrLess;

  bool Holds() const;
  void Bind(Binder& b);
};

// Tells `handler` the screen's ratio class and ratio now, and at every change after, until
// `owner` is destroyed or stops listening.
void ListenToScreenRatio(Object& owner, std::function<void(ScreenResolution, float)> handler);
void StopListeningToScreenRatio(const Object& owner);

// Something that changes with the screen's shape: it hears the ratio as it starts, and at every
// change after until it is destroyed.
//
//   void UpdateResolution(ScreenResolution, float) override {
//     m_condition.Holds() ? ChangeTransform() : RevertTransform();
//   }
class ScreenRatioChanger : public Component {
 public:
  virtual void UpdateResolution(ScreenResolution resolution, float ratio) = 0;

 protected:
  void OnStart() override;
  void OnDestroy() override;
};

}  // namespace lumora
