/*
 * Draws a picture, whole or in part, in its node's rectangle. `Draw` settles the rectangle first
 * (aspect, then sliding) and leaves the cutting to `FilledPart`, which works in the unit square
 * and so knows nothing of the node's size.
 */
#include "platform/ui/image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/render/draw_list.h"
#include "platform/templates/binder.h"

namespace lumora {
namespace {

std::vector<Vec2> Box(Vec2 min, Vec2 max) { return {min, {max.x, min.y}, max, {min.x, max.y}}; }

// Where a hand that has made this part of a turn from the top meets the edge of the unit square.
Vec2 EdgeAt(float turn) {
  // Dividing by the longer component pushes the hand out from the circle to the square: turn 0
  // gives (0.5, 1), and 0.125 gives the corner (1, 1).
  const float angle = turn * 2 * std::numbers::pi_v<float>;
  const Vec2 hand(std::sin(angle), std::cos(angle));
  return Vec2(0.5f) + hand * 0.5f / std::max(std::abs(hand.x), std::abs(hand.y));
}

// Adds each corner that the hand has passed, as a straight line between the ends would cut it off.
// Half a turn clockwise gives the centre, (0.5, 1), (1, 1), (1, 0) and (0.5, 0).
std::vector<Vec2> Sector(float amount, float direction) {
  std::vector<Vec2> fan{{0.5f, 0.5f}, EdgeAt(0)};
  for (const float corner : {0.125f, 0.375f, 0.625f, 0.875f}) {
    if (corner < amount) fan.push_back(EdgeAt(corner * direction));
  }
  fan.push_back(EdgeAt(amount * direction));
  return fan;
}

Rect FittedInto(const Rect& rect, Vec2 size, Vec2 pivot) {
  if (size.x <= 0 || size.y <= 0) return rect;
  // The smaller ratio keeps the whole picture inside: 50 by 50 in 200 by 100 becomes 100 by 100.
  // The pivot shares out the spare width of 100.
  const Vec2 fitted = size * std::min(rect.Width() / size.x, rect.Height() / size.y);
  const Vec2 min = rect.min + (rect.Size() - fitted) * pivot;
  return {min, min + fitted};
}

}  // namespace

std::vector<Vec2> FilledPart(Image::Fill fill, float amount) {
  switch (fill) {
    case Image::Fill::FromLeft: return Box({0, 0}, {amount, 1});
    case Image::Fill::FromRight: return Box({1 - amount, 0}, {1, 1});
    case Image::Fill::FromBottom: return Box({0, 0}, {1, amount});
    case Image::Fill::FromTop: return Box({0, 1 - amount}, {1, 1});
    case Image::Fill::Clockwise: return Sector(amount, 1);
    case Image::Fill::CounterClockwise: return Sector(amount, -1);
    case Image::Fill::Whole: break;
  }
  return Box({0, 0}, {1, 1});
}

void Image::SetNativeSize() {
  if (m_picture) GetNode().SetSize(m_picture.Size());
}

bool Image::HasContent() const {
  return (!m_picture || !m_picture.IsBlank()) && (fill == Fill::Whole || m_fillAmount > 0);
}

void Image::Draw(DrawList& list, const Paint& paint) {
  const Picture picture = m_picture ? m_picture : Picture::White();
  Rect rect = GetNode().LocalRect();
  if (keepAspect) rect = FittedInto(rect, m_picture.Size(), GetNode().Pivot());

  const bool slides = pictureOffset != Vec2(0);
  if (slides) {
    // The clip takes the rectangle before it is moved, so the picture slides while its frame
    // stays.
    list.PushClip(rect);
    const Vec2 shift = pictureOffset * rect.Size();
    rect = {rect.min - shift, rect.max - shift};
  }
  if (fill == Fill::Whole || m_fillAmount >= 1) {
    list.DrawPicture(picture, rect, paint);
  } else {
    list.DrawPicturePart(picture, rect, FilledPart(fill, m_fillAmount), paint);
  }
  if (slides) list.PopClip();
}

void Image::Bind(Binder& b) {
  Graphic::Bind(b);
  b.Field("picture", m_picture);
  b.Field("fill", fill);
  b.Field("fillAmount", m_fillAmount);
  b.Field("keepAspect", keepAspect);
  b.Field("pictureOffset", pictureOffset);
  b.Handler("SetFillAmount", &Image::SetFillAmount);
}
LUMORA_COMPONENT(Image);

void Image::OnCreate() {
  const Node& node = GetNode();
  // Equal anchors mean that the node does not stretch with its parent, so without extra size it
  // would have none.
  if (node.AnchorMin() == node.AnchorMax() && node.ExtraSize() == Vec2(0)) SetNativeSize();
}

}  // namespace lumora
