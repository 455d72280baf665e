/*
 * Declares the colour adjustments of a ColorEffect as fields for a Binder.
 */
#include "platform/render/paint.h"

#include "platform/templates/binder.h"

namespace lumora {

void ColorEffect::Bind(Binder& b) {
  b.Field("hue", hue);
  b.Field("saturation", saturation);
  b.Field("value", value);
  b.Field("flash", flash);
}

}  // namespace lumora
