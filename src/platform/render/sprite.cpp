/*
 * Draws one picture over its node's rectangle, placed by the pivot.
 */
#include "platform/render/sprite.h"

#include <glm/ext/matrix_transform.hpp>

#include "platform/render/draw_list.h"
#include "platform/templates/binder.h"

namespace lumora {

void Sprite::Bind(Binder& b) {
  Renderer::Bind(b);
  b.Field("picture", picture);
  b.Field("color", color);
  b.Field("flipX", flipX);
  b.Field("flipY", flipY);
  b.Field("additive", additive);
  effect.Bind(b);
}

Vec2 Sprite::Size() const {
  const Vec2 size = GetNode().Size();
  // A node without a size takes the picture's own: 200 pixels become 2 units.
  return size == Vec2(0) ? picture.Size() / kPixelsPerUnit : size;
}

void Sprite::Draw(DrawList& list) {
  if (flipX || flipY) {
    // The flip is applied before the node's transform, so it mirrors about the pivot. Unflipped
    // sprites keep the transform the list came with.
    list.SetTransform(glm::scale(PixelsToWorld(GetNode()), {flipX ? -1 : 1, flipY ? -1 : 1, 1}));
  }
  const Vec2 size = Size() * kPixelsPerUnit;
  const Vec2 corner = -size * GetNode().Pivot();
  list.DrawPicture(picture, {corner, corner + size}, {color, additive, effect});
}

LUMORA_COMPONENT(Sprite);

}  // namespace lumora
