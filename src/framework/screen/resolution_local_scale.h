#pragma once

#include <vector>

#include "framework/screen/resolution_detecter.h"

namespace lumora {

struct ScaleCondition {
  ScreenResolution resolution = ScreenResolution::UNKNOWN;
  ResolutionDetecter::Comparison comparison = ResolutionDetecter::Comparison::More;
  Vec3 targetScale{};

  void Bind(Binder& b);
};

// Scales its node by the first condition that the screen meets, or back to the scale it started
// with when there is none.
class ResolutionLocalScale : public Component {
 public:
  void SetResolution(const ScaleCondition& condition) { _conditions = {condition}; }
  void AddCondition(const ScaleCondition& condition) { _conditions.push_back(condition); }
  // The scale is set at once either way.
  void UseAnim(bool useAnim) { _useAnim = useAnim; }

  void Bind(Binder& b) override;

 protected:
  void OnStart() override;

 private:
  void Apply();

  std::vector<ScaleCondition> _conditions;
  bool _useAnim = false;
  Vec3 _originScale{1};
};

}  // namespace lumora
