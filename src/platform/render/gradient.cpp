/*
 * Reads gradients and strokes from JSON and blends a gradient's stops into a colour. The object
 * form and a stroke's fill both go back through the gradient reader, so they take the same colour
 * forms.
 */
#include "platform/render/gradient.h"

#include <algorithm>

#include "platform/render/raster/bitmap.h"

namespace lumora {

Vec4 Gradient::PremultipliedAt(float position) const {
  if (stops.empty()) return Vec4(1);
  // With three stops, 0.75 gives step 1.5, halfway between the second and the third.
  const float step = position > 0 ? std::min(position, 1.0f) * (stops.size() - 1) : 0;
  const auto before = static_cast<size_t>(step);
  const size_t after = std::min(before + 1, stops.size() - 1);
  return Lerp(Premultiplied(stops[before]), Premultiplied(stops[after]), step - before);
}

void FieldType<Gradient>::Read(Gradient& field, const Json& value, const ReadContext& context) {
  field = {};
  if (value.IsObject()) {
    const bool radial = value.Has("radial");
    if (value.Size() != 1 || !(radial || value.Has("across"))) {
      context.Expected(R"(colours, {"across": colours} or {"radial": colours})", value);
    }
    ReadField(field, value.Members().front().second, context);
    // Set only after the nested read, which resets the whole field, direction included.
    field.direction = radial ? Gradient::Direction::Radial : Gradient::Direction::Across;
  } else if (value.IsArray() && !value[0].IsNumber()) {
    // An array that starts with a number does not come here: it is a single colour, read below.
    ReadField(field.stops, value, context);
  } else if (!value.IsNull()) {
    ReadField(field.stops.emplace_back(), value, context);
  }
}

void FieldType<Stroke>::Read(Stroke& field, const Json& value, const ReadContext& context) {
  constexpr float kWidest = 256;
  field = {};
  if (value.IsNull()) return;
  if (!value.IsArray() || value.Size() != 2) context.Expected("[width, colour]", value);
  ReadField(field.width, value[0], context);
  ReadField(field.fill, value[1], context);
  if (field.width < 0 || field.width > kWidest) context.Expected("a width from 0 to 256", value);
}

}  // namespace lumora
