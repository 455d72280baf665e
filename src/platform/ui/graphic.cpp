/*
 * Binds a graphic's fields, the component's own first and the effect's last, and makes
 * `GraphicCast` a component.
 */
#include "platform/ui/graphic.h"

#include "platform/templates/binder.h"

namespace lumora {

void Graphic::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("color", m_color);
  b.Field("catchesPointer", catchesPointer);
  b.Field("additive", additive);
  effect.Bind(b);
}

LUMORA_COMPONENT(GraphicCast);

}  // namespace lumora
