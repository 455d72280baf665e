#pragma once

#include "framework/screen/resolution_detecter.h"

namespace lumora {

// Stretches a rectangle over its parent, but docks it with a fixed width on the screens that meet a
// condition.
class LimitHResolutionStretch final : public Component {
 public:
  enum class Alignment { Left, Right };

  void Bind(Binder& b) override;
  void UpdateResolution();

 private:
  void OnStart() override;

  Alignment _alignment = Alignment::Left;
  ResolutionDetecter::Comparison _condition = ResolutionDetecter::Comparison::More;
  ScreenResolution _limitResolution = ScreenResolution::UNKNOWN;  // This one switches it off.
  float _limitSize = 0;
  Ref<Node> _rtf;  // Its own node, unless set.
};

}  // namespace lumora
