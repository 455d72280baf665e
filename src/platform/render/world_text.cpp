/*
 * Keeps one text layout and makes it anew only when needed: SetText and EditStyle drop it, and
 * Layout, which both Size and Draw go through, rebuilds it if it is gone or the node's rectangle
 * has changed. Colour and character size are applied outside the layout.
 */
#include "platform/render/world_text.h"

#include <glm/ext/matrix_transform.hpp>

#include "platform/render/draw_list.h"
#include "platform/templates/binder.h"

namespace lumora {

void WorldText::Bind(Binder& b) {
  Renderer::Bind(b);
  b.Field("text", m_text);
  b.Field("color", m_color);
  b.Field("characterSize", characterSize);
  m_style.Bind(b);
}

void WorldText::SetText(std::string text) {
  if (text == m_text) return;
  m_text = std::move(text);
  m_layout.reset();
}

// Call this for each edit: changes through a kept reference do not drop a layout made since.
TextStyle& WorldText::EditStyle() {
  m_layout.reset();
  return m_style;
}

Vec2 WorldText::Size() { return Layout().Size() * characterSize / kPixelsPerUnit; }

const TextLayout& WorldText::Layout() {
  const Rect box = RectInPixels(GetNode());
  if (!m_layout || box != m_layoutBox) m_layout.emplace(m_text, m_style, m_layoutBox = box);
  return *m_layout;
}

void WorldText::Draw(DrawList& list) {
  list.SetTransform(glm::scale(PixelsToWorld(GetNode()), {characterSize, characterSize, 1}));
  list.DrawText(Layout(), {m_color});
}

LUMORA_COMPONENT(WorldText);

}  // namespace lumora
