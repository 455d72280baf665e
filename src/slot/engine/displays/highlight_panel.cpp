#include "slot/engine/displays/highlight_panel.h"

#include "platform/render/sprite.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"

namespace lumora {

LUMORA_COMPONENT(HighlightPanel);

void HighlightPanel::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("color", color);
  b.Field("duration", duration);
}

void HighlightPanel::OnCreate() {
  m_sprite = GetNode().Get<Sprite>();
  m_sprite->SetEnabled(false);
  m_sprite->color = color.WithAlpha(0);
}

void HighlightPanel::Show() {
  KillTweens(m_sprite);
  m_sprite->SetEnabled(true);
  ColorTo(m_sprite, color, duration).Ease(Ease::Linear);
}

void HighlightPanel::Hide() {
  KillTweens(m_sprite);
  FadeTo(m_sprite, 0, duration).Ease(Ease::Linear);
}

}  // namespace lumora
