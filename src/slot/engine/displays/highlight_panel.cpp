/*
 * Fades a sprite in and out, with at most one fade of its own running at a time.
 */
#include "slot/engine/displays/highlight_panel.h"

#include "platform/render/sprite.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"

namespace lumora {

LUMORA_COMPONENT(HighlightPanel);

void FadingPanel::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("color", color);
  b.Field("duration", duration);
}

void FadingPanel::OnCreate() {
  m_sprite = GetNode().Get<Sprite>();
  if (!m_sprite) return;
  m_sprite->SetEnabled(false);
  // Starts transparent, so that the first `Show` has something to fade from.
  m_sprite->color = color.WithAlpha(0);
}

void FadingPanel::Show() {
  if (!m_sprite) return;
  // A fade-out still running would otherwise pull the alpha down while this one raises it.
  KillTweens(m_sprite);
  m_sprite->SetEnabled(true);
  ColorTo(m_sprite, color, duration).Ease(Ease::Linear);
}

void FadingPanel::Hide() {
  if (!m_sprite) return;
  KillTweens(m_sprite);
  FadeTo(m_sprite, 0, duration).Ease(Ease::Linear);
}

}  // namespace lumora
