/*
 * Keeps one running PointerEvent and turns raw moves, presses and releases into handler calls on
 * nodes. Move, Press, Release and TurnWheel first look up what is under the pointer, which also
 * sends the hover changes. Press remembers a separate receiver for press, click and drag; Move may
 * turn the grab into a drag, and Release settles whatever is left.
 */
#include "platform/input/pointer_router.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "platform/ui/hit_test.h"

namespace lumora {
namespace {

template <class Handler, class... Args>
void Tell(const Ref<Node>& node, void (Handler::*method)(const Args&...), const Args&... args) {
  if (!node) return;
  // A handler may add components to its node, or switch the others off.
  for (const Ref<Component>& component : node->GetAll<Component>()) {
    // Checked just before each call, because an earlier handler may have switched this component
    // off.
    if (Handler* handler = component ? AsListening<Handler>(*component) : nullptr) {
      ContainFaults([&] { (handler->*method)(args...); });
    }
  }
}

bool Holds(const std::vector<Ref<Node>>& nodes, const Ref<Node>& node) {
  return std::find(nodes.begin(), nodes.end(), node) != nodes.end();
}

}  // namespace

void PointerRouter::Move(Vec2 screenPoint) {
  const Vec2 delta = screenPoint - m_event.position;
  m_event.position = screenPoint;
  m_event.delta = delta;
  LookUnderPointer();

  // Measured from the press and not from the last move, so slow movement adds up. With a threshold
  // of 10, a press at (100, 100) becomes a drag at (106, 108). That same move then also sends
  // OnDrag.
  if (m_grabbed && !m_dragging &&
      glm::distance(screenPoint, m_event.pressPosition) >= static_cast<float>(dragThreshold)) {
    BeginDrag();
  }
  if (m_dragging && delta != Vec2(0)) Tell(m_grabbed, &DragHandler::OnDrag, m_event);
  // Presses, releases and wheel turns reuse this event and must not see an old movement.
  m_event.delta = {0, 0};
}

void PointerRouter::Press() {
  m_event.pressPosition = m_event.position;
  LookUnderPointer();
  Node* const over = m_event.over.Get();
  m_pressed = FindReceiver<PointerPressHandler>(over);
  m_clickable = FindReceiver<PointerClickHandler>(over);
  m_grabbed = FindReceiver<DragHandler>(over);

  onPress.Raise(m_event);
  Tell(m_pressed, &PointerPressHandler::OnPointerDown, m_event);
  Tell(m_grabbed, &DragHandler::OnGrab);
}

void PointerRouter::Release() {
  LookUnderPointer();
  // The receivers are taken out before the up, click and end handlers run, so those find no grab
  // still in place.
  const Ref<Node> clickable = std::exchange(m_clickable, nullptr);
  const Ref<Node> grabbed = std::exchange(m_grabbed, nullptr);
  // After a drag `clickable` is null. Should nothing clickable be under the pointer either, the
  // two compare equal, but Tell ignores a null node.
  const bool isClick = clickable == FindReceiver<PointerClickHandler>(m_event.over.Get());

  EndPress();
  if (isClick) Tell(clickable, &PointerClickHandler::OnPointerClick, m_event);
  if (std::exchange(m_dragging, false)) Tell(grabbed, &DragHandler::OnEndDrag, m_event);
}

void PointerRouter::Leave() { Hover(nullptr); }

void PointerRouter::TurnWheel(Vec2 notches) {
  LookUnderPointer();
  // A copy, so that the notches do not linger in the events that follow.
  PointerEvent event = m_event;
  event.wheel = notches;
  Tell(FindReceiver<WheelHandler>(event.over.Get()), &WheelHandler::OnWheel, event);
}

void PointerRouter::LookUnderPointer() { Hover(NodeAt(m_event.position)); }

void PointerRouter::Hover(const Ref<Node>& over) {
  m_event.over = over;
  std::vector<Ref<Node>> chain;
  for (Node* node = over.Get(); node; node = node->ParentOrNull()) chain.emplace_back(node);

  // Only the difference between the chains is told. Going from one child to its sibling sends an
  // exit to the first and an enter to the second, while their shared parents hear nothing.
  const std::vector<Ref<Node>> before = std::exchange(m_hovered, chain);
  for (const Ref<Node>& node : before) {
    if (!Holds(chain, node)) Tell(node, &PointerHoverHandler::OnPointerExit, m_event);
  }
  for (const Ref<Node>& node : chain) {
    if (!Holds(before, node)) Tell(node, &PointerHoverHandler::OnPointerEnter, m_event);
  }
}

void PointerRouter::BeginDrag() {
  m_dragging = true;
  m_clickable = nullptr;
  // Ahead of the drag's own beginning, so that a handler of both ends up in its dragging state.
  if (m_pressed != m_grabbed) EndPress();
  Tell(m_grabbed, &DragHandler::OnBeginDrag, m_event);
}

void PointerRouter::EndPress() {
  // Emptying m_pressed limits a press to one OnPointerUp, even when a drag ended it before the
  // release.
  Tell(std::exchange(m_pressed, nullptr), &PointerPressHandler::OnPointerUp, m_event);
}

}  // namespace lumora
