#pragma once

#include <optional>
#include <string>

#include "platform/render/renderer.h"
#include "platform/render/text_layout.h"

namespace lumora {

// Text in the world, set in its node's rectangle or, on a node without a size, aligned to the
// node's position. The style counts in design pixels, a hundred to the unit.
class WorldText : public Renderer {
 public:
  void Bind(Binder& b) override;
  void Draw(DrawList& list) override;

  const std::string& GetText() const { return m_text; }
  void SetText(std::string text);

  Color GetColor() const { return m_color; }
  void SetColor(Color color) { m_color = color; }
  void SetAlpha(float alpha) { m_color.a = alpha; }

  const TextStyle& Style() const { return m_style; }
  TextStyle& EditStyle();

  // The room that the text takes, in the node's units.
  Vec2 Size();

  float characterSize = 1;  // Scales the text without setting it anew.

 private:
  const TextLayout& Layout();

  std::string m_text;
  Color m_color;
  TextStyle m_style;
  std::optional<TextLayout> m_layout;
  Rect m_layoutBox;
};

}  // namespace lumora
