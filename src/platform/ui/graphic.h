#pragma once

#include "platform/base/color.h"
#include "platform/render/paint.h"
#include "platform/scene/component.h"

namespace lumora {

class DrawList;

// Something that a canvas draws in its node's rectangle. A disabled one is neither drawn nor hit.
class Graphic : public Component {
 public:
  Color GetColor() const { return m_color; }
  void SetColor(Color color) { m_color = color; }
  float Alpha() const { return m_color.a; }
  void SetAlpha(float alpha) { m_color.a = alpha; }

  // False when there is nothing to draw, whatever the colour.
  virtual bool HasContent() const = 0;
  // Draws in the node's own coordinates; `paint` holds this graphic's colour and all it inherits.
  virtual void Draw(DrawList& list, const Paint& paint) = 0;

  void Bind(Binder& b) override;

  bool catchesPointer = true;  // In its whole rectangle, whatever the alpha.
  bool additive = false;
  ColorEffect effect;

 private:
  Color m_color = kWhite;
};

// Catches the pointer and draws nothing.
class GraphicCast : public Graphic {
 public:
  bool HasContent() const override { return false; }
  void Draw(DrawList&, const Paint&) override {}
};

}  // namespace lumora
