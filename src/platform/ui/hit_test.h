#pragma once

#include <optional>

#include "platform/scene/node.h"

// What a player can see and reach. These walk the canvases, so they are not for every frame.
namespace lumora {

class Graphic;

// The topmost node that catches the pointer at a screen point: one with a graphic, or one with a 2D
// collider and a pointer handler on it or above it.
Ref<Node> NodeAt(Vec2 screenPoint);

// A screen point at which a click would reach `target` and be accepted: by its own click handler,
// or if it has none, by whatever is at or below it being on top there. None when it is hidden,
// locked, covered or off the screen.
std::optional<Vec2> FindClickPoint(Node& target);

// Whether the graphic is drawn, with something to show, not (all but) transparent, and at least in
// part on the screen and inside its masks. What is drawn over it does not count.
bool IsVisible(const Graphic& graphic);

}  // namespace lumora
