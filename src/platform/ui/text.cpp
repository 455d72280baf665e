/*
 * Draws a string through a cached layout and can resize its node to fit. The setters drop the
 * cache by way of `Changed`, and `Draw` builds it again when it is gone or the box differs.
 */
#include "platform/ui/text.h"

#include "platform/render/draw_list.h"
#include "platform/render/text_layout.h"
#include "platform/templates/binder.h"

namespace lumora {

Text::Text() { catchesPointer = false; }
// Defined here because the header only declares `TextLayout`, which the `unique_ptr` needs
// complete to delete.
Text::~Text() = default;

void Text::SetText(std::string text) {
  if (text == m_text) return;
  m_text = std::move(text);
  Changed();
}

void Text::SetFontSize(float size) {
  if (size == m_style.fontSize) return;
  m_style.fontSize = size;
  Changed();
}

void Text::SetStyle(TextStyle style) {
  m_style = std::move(style);
  Changed();
}

Vec2 Text::PreferredSize() const {
  // A width that follows the text cannot also limit it, so 0 is passed instead.
  return MeasureText(m_text, m_style, m_fitWidth ? 0 : GetNode().Size().x);
}

void Text::Draw(DrawList& list, const Paint& paint) {
  const Rect box = GetNode().LocalRect();
  if (!m_layout || box != m_layoutBox) {
    m_layout = std::make_unique<TextLayout>(m_text, m_style, box);
    m_layoutBox = box;
  }
  list.DrawText(*m_layout, paint);
}

void Text::Bind(Binder& b) {
  Graphic::Bind(b);
  b.Field("text", m_text);
  m_style.Bind(b);
  b.Field("fitWidth", m_fitWidth);
  b.Field("fitHeight", m_fitHeight);
  b.Handler("SetText", &Text::SetText);
}
LUMORA_COMPONENT(Text);

void Text::Changed() {
  m_layout.reset();
  // An inactive text is fitted later, by `OnActivate`.
  if (IsActiveAndEnabled()) FitNode();
}

void Text::FitNode() {
  if (m_fitting || (!m_fitWidth && !m_fitHeight)) return;
  const Vec2 preferred = PreferredSize();
  const Vec2 size = GetNode().Size();
  const Vec2 fitted(m_fitWidth ? preferred.x : size.x, m_fitHeight ? preferred.y : size.y);
  // Resizing the node can lead back here through `OnResized`; the flag ends that loop.
  m_fitting = true;
  GetNode().SetSize(fitted);
  m_fitting = false;
}

}  // namespace lumora
