#pragma once

#include <vector>

#include "platform/events/event.h"
#include "platform/input/pointer.h"

namespace lumora {

// The service that turns what the pointer does into the events of pointer.h. It looks at the scene
// only when the pointer does something.
class PointerRouter {
 public:
  void Move(Vec2 screenPoint);
  void Press();
  void Release();
  void Leave();
  void TurnWheel(Vec2 notches);

  int dragThreshold = 10;
  Event<const PointerEvent&> onPress;  // Every press, ahead of its handlers.

 private:
  void LookUnderPointer();
  void Hover(const Ref<Node>& over);
  void BeginDrag();
  void EndPress();

  PointerEvent m_event;
  std::vector<Ref<Node>> m_hovered;  // From the node under the pointer up to its root.
  Ref<Node> m_pressed;
  Ref<Node> m_clickable;
  Ref<Node> m_grabbed;
  bool m_dragging = false;
};

}  // namespace lumora
