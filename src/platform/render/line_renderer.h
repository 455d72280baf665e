#pragma once

#include <vector>

#include "platform/render/renderer.h"

namespace lumora {

// A smooth-edged band through points, facing along z. Widths are world units, whatever the
// node's scale.
class LineRenderer : public Renderer {
 public:
  void Bind(Binder& b) override;
  void Draw(DrawList& list) override;

  void SetWidth(float width) { startWidth = endWidth = width; }
  void SetColor(Color color) { startColor = endColor = color; }

  std::vector<Vec3> points;
  bool useWorldSpace = true;
  bool loop = false;
  float startWidth = 0.06f;
  float endWidth = 0.06f;
  Color startColor;
  Color endColor;
  float glow = 0;  // How far light of the line's colour spreads on each side.
  bool additive = false;

 protected:
  Vec3 SortingPoint() const override;
};

}  // namespace lumora
