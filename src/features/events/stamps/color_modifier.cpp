/*
 * Puts the bound colour effect on the node's graphic on activation and a default one on
 * deactivation; without a graphic, nothing happens.
 */
#include "features/events/stamps/color_modifier.h"

#include "platform/scene/node.h"
#include "platform/templates/binder.h"
#include "platform/ui/graphic.h"

namespace lumora {

LUMORA_COMPONENT(ColorModifier);

void ColorModifier::Bind(Binder& b) {
  Component::Bind(b);
  m_effect.Bind(b);
}

void ColorModifier::Apply(const ColorEffect& effect) {
  if (const Ref<Graphic> graphic = GetNode().Get<Graphic>()) graphic->effect = effect;
}

}  // namespace lumora
