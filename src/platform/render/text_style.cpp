/*
 * Binds the text settings to named fields, and reads a shadow from a compact array.
 */
#include "platform/render/text_style.h"

#include "platform/templates/binder.h"

namespace lumora {

void TextIcon::Bind(Binder& b) {
  b.Field("name", name);
  b.Field("picture", picture);
}

void FieldType<TextShadow>::Read(TextShadow& field, const Json& value, const ReadContext& context) {
  // Resetting first makes null mean the default shadow, whose alpha of 0 makes TextLayout::Passes
  // leave its pass out.
  field = {};
  if (value.IsNull()) return;
  if (!value.IsArray() || value.Size() != 3) context.Expected("[x, y, colour]", value);
  ReadField(field.offset.x, value[0], context);
  ReadField(field.offset.y, value[1], context);
  ReadField(field.color, value[2], context);
}

// WorldText passes its own binder here, so these names stand beside its "text", "color" and
// "characterSize" and must differ from them.
void TextStyle::Bind(Binder& b) {
  b.Field("fontSize", fontSize);
  b.Field("weight", weight);
  b.Field("align", align);
  b.Field("verticalAlign", verticalAlign);
  b.Field("wrap", wrap);
  b.Field("shrink", shrink);
  b.Field("minFontSize", minFontSize);
  b.Field("lineSpacing", lineSpacing);
  b.Field("letterSpacing", letterSpacing);
  b.Field("richText", richText);
  b.Field("gradient", gradient);
  b.Field("outline", outline);
  b.Field("shadow", shadow);
  b.Field("icons", icons);
}

}  // namespace lumora
