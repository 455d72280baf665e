#pragma once

#include "platform/base/geometry.h"
#include "platform/scene/component.h"

namespace lumora {

// Makes the screen canvas on its node count in design pixels. Without one it counts in screen
// pixels.
class CanvasScaler final : public Component {
 public:
  static constexpr float kMatchWidth = 0;
  static constexpr float kMatchHeight = 1;

  Vec2 ReferenceSize() const { return m_referenceSize; }
  float Match() const { return m_match; }
  // `match` tells which side of the design fills the screen; it may lie between the two.
  void ScaleWithScreen(Vec2 referenceSize, float match);

  float ScaleFactor() const;

  void Bind(Binder& b) override;

 private:
  void OnActivate() override { Refit(); }
  void Refit();

  Vec2 m_referenceSize{1334, 750};
  float m_match = kMatchHeight;
};

}  // namespace lumora
