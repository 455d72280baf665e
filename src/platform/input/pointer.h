#pragma once

#include "platform/base/geometry.h"
#include "platform/scene/node.h"

// A component hears the pointer by deriving from these handlers. An event starts at the node on
// top under the pointer (a graphic that catches it, or a 2D collider) and goes up through its
// parents to the first that has an active and enabled handler of that kind; there it reaches every
// such handler.
namespace lumora {

// Points and distances are in screen pixels.
struct PointerEvent {
  Vec2 position{0, 0};
  Vec2 delta{0, 0};  // Since the last event.
  Vec2 pressPosition{0, 0};
  Vec2 wheel{0, 0};  // Notches; y is positive away from the player.
  Ref<Node> over;    // What is on top under the pointer.
};

// Unlike the others, these reach the node under the pointer and all of its parents.
class PointerHoverHandler {
 public:
  virtual void OnPointerEnter(const PointerEvent&) {}
  virtual void OnPointerExit(const PointerEvent&) {}

 protected:
  ~PointerHoverHandler() = default;
};

// Whoever got the press gets its end, wherever that happens. A drag that another node handles ends
// the press early.
class PointerPressHandler {
 public:
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}

 protected:
  ~PointerPressHandler() = default;
};

// A press and a release on the same handler, with no drag between them.
class PointerClickHandler {
 public:
  virtual void OnPointerClick(const PointerEvent&) = 0;
  // False while a click would be swallowed to no effect.
  virtual bool AcceptsClicks() const { return true; }

 protected:
  ~PointerClickHandler() = default;
};

class DragHandler {
 public:
  // The press that may become a drag, also when a node further down takes it.
  virtual void OnGrab() {}
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}

 protected:
  ~DragHandler() = default;
};

class WheelHandler {
 public:
  virtual void OnWheel(const PointerEvent&) = 0;

 protected:
  ~WheelHandler() = default;
};

// `component` as a handler of that kind, if it is one and is listening.
template <class Handler>
Handler* AsListening(Component& component) {
  return component.IsActiveAndEnabled() ? As<Handler>(component) : nullptr;
}

// The node that an event of that kind reaches from `start`, which may be null; null for none.
template <class Handler>
Node* FindReceiver(Node* start) {
  for (Node* node = start; node; node = node->ParentOrNull()) {
    for (const auto& component : node->Components()) {
      if (AsListening<Handler>(*component)) return node;
    }
  }
  return nullptr;
}

}  // namespace lumora
