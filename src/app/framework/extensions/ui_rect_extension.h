#pragma once

#include "platform/scene/node.h"

// Placing a node's rectangle in its parent's.
namespace lumora::UIRectExtension {

void FullArea(Node& rect);
// A strip of the parent's full height along one of its edges.
Node& AlignLeft(Node& rect, float width);
Node& AlignRight(Node& rect, float width);

// The anchored position.
Node& SetX(Node& rect, float x);
Node& SetY(Node& rect, float y);
inline float GetX(const Node& rect) { return rect.AnchoredPosition().x; }
inline float GetY(const Node& rect) { return rect.AnchoredPosition().y; }

// These put that corner at a local position.
void SetLeftBottomPosition(Node& rect, Vec2 position);
void SetLeftTopPosition(Node& rect, Vec2 position);
void SetRightBottomPosition(Node& rect, Vec2 position);
void SetRightTopPosition(Node& rect, Vec2 position);

inline float GetWidth(const Node& rect) { return rect.Size().x; }
inline float GetHeight(const Node& rect) { return rect.Size().y; }
// The rectangle grows or shrinks about its pivot.
inline void SetSizeDelta(Node& rect, Vec2 size) { rect.SetSize(size); }
inline void SetWidth(Node& rect, float width) { rect.SetSize({width, GetHeight(rect)}); }
inline void SetHeight(Node& rect, float height) { rect.SetSize({GetWidth(rect), height}); }

}  // namespace lumora::UIRectExtension
