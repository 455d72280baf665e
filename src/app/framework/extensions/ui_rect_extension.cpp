/*
 * Places a rectangle by its edges or corners. The edge functions set pivot, anchors and size
 * together, while the corner functions leave those alone and only work out where the pivot must
 * go.
 */
#include "app/framework/extensions/ui_rect_extension.h"

#include "framework/extensions/transform_extensions.h"

namespace lumora::UIRectExtension {
namespace {

// `edge` is 0 for the left one and 1 for the right.
Node& AlignToEdge(Node& rect, float edge, float width) {
  rect.SetPivot({edge, 0.5f});
  rect.SetAnchors({edge, 0}, {edge, 1});
  // Both anchors share one x, so the width comes from here alone; the height is stretched by the
  // anchors and needs no extra.
  rect.SetExtraSize({width, 0});
  rect.SetAnchoredPosition({0, 0});
  return rect;
}

void PlaceCorner(Node& rect, Vec2 corner, Vec2 position) {
  // With the pivot at (0.5, 0.5), a size of (100, 40) and the corner (0, 1) wanted at (10, 20),
  // the offset is (50, -20) and the pivot goes to (60, 0).
  rect.SetLocalPosition(
      Vec3(position + (rect.Pivot() - corner) * rect.Size(), rect.LocalPosition().z));
}

}  // namespace

void FullArea(Node& rect) {
  rect.SetPivot({0.5f, 0.5f});
  RectTransformExtensions::Fit(rect);
}

Node& AlignLeft(Node& rect, float width) { return AlignToEdge(rect, 0, width); }
Node& AlignRight(Node& rect, float width) { return AlignToEdge(rect, 1, width); }

Node& SetX(Node& rect, float x) {
  rect.SetAnchoredPosition({x, GetY(rect)});
  return rect;
}

Node& SetY(Node& rect, float y) {
  rect.SetAnchoredPosition({GetX(rect), y});
  return rect;
}

void SetLeftBottomPosition(Node& rect, Vec2 position) { PlaceCorner(rect, {0, 0}, position); }
void SetLeftTopPosition(Node& rect, Vec2 position) { PlaceCorner(rect, {0, 1}, position); }
void SetRightBottomPosition(Node& rect, Vec2 position) { PlaceCorner(rect, {1, 0}, position); }
void SetRightTopPosition(Node& rect, Vec2 position) { PlaceCorner(rect, {1, 1}, position); }

}  // namespace lumora::UIRectExtension
