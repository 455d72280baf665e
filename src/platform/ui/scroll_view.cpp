/*
 * Scrolls content by changing its anchored position. Pointer events and normalized positions move
 * it at once, and the late frame step then coasts, springs back or measures the speed of a drag.
 * That step also compares the geometry with the one it last saw, and only a difference reaches the
 * scrollbar and the listeners. The limits come from `ContentBounds` by way of `Overshoot`, both in
 * the viewport's coordinates. The private helpers read `content` without a check, so their callers
 * make sure that it is set.
 */
#include "platform/ui/scroll_view.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

#include "platform/scene/clock.h"
#include "platform/templates/binder.h"
#include "platform/ui/canvas.h"
#include "platform/ui/layout.h"
#include "platform/ui/slider.h"

namespace lumora {
namespace {

constexpr float kRestSpeed = 1;          // Pixels a second.
constexpr float kRestDistance = 0.05f;   // Pixels.
constexpr float kVelocityResponse = 10;  // How fast the velocity follows a drag, per second.
constexpr float kStiffness = 0.55f;

// How far content that is pulled beyond its end follows: less and less, and never a whole view.
float Stretched(float pull, float viewSize) {
  if (viewSize <= 0) return 0;
  // Close to linear for a small pull, with `viewSize` as the limit for a huge one. In a view of
  // 200, a pull of 100 gives 55 / 1.275, about 43, and a pull of 1000 gives about 147.
  return pull * kStiffness / (std::abs(pull) * kStiffness / viewSize + 1);
}

// A step of a critically damped spring towards no offset.
void SpringBack(float& offset, float& velocity, float duration, float seconds) {
  // The floor keeps a duration of zero from dividing by zero. A duration of 0.1 gives a rate of
  // 20.
  const float rate = 2 / std::max(duration, 0.001f);
  const float decay = std::exp(-rate * seconds);
  // This is the exact solution and not an approximation, so a long frame cannot make the spring
  // overshoot wildly. From offset 10 at rest, with rate 20 and 0.05 seconds, drift is 10 and decay
  // 0.37, which leaves an offset of about 7.4.
  const float drift = (velocity + rate * offset) * seconds;
  offset = (offset + drift) * decay;
  velocity = (velocity - rate * drift) * decay;
}

}  // namespace

Vec2 ScrollView::NormalizedPosition() const {
  if (!content) return {0, 0};
  const Rect view = Viewport().LocalRect();
  const Rect bounds = ContentBounds();
  Vec2 position{};
  for (int axis = 0; axis < 2; ++axis) {
    // With 300 pixels of content in a view of 100, 200 are hidden; if 50 of them lie before the
    // view's minimum, the position is 0.25. With nothing hidden there is nothing to divide by, and
    // the answer is 0 or 1.
    const float hidden = bounds.Size()[axis] - view.Size()[axis];
    const float scrolled = view.min[axis] - bounds.min[axis];
    position[axis] =
        hidden > kRestDistance ? scrolled / hidden : (scrolled > kRestDistance ? 1 : 0);
  }
  return position;
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
  SetNormalized(0, position.x);
  SetNormalized(1, position.y);
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
  const std::optional<Vec2> point = ScreenToLocal(Viewport(), event.position);
  if (!content || !point) return;
  m_dragging = true;
  // Kept in the viewport's coordinates, which stay put while the content moves under the pointer.
  m_grabPoint = *point;
  m_grabPosition = content->AnchoredPosition();
}

void ScrollView::OnDrag(const PointerEvent& event) {
  const std::optional<Vec2> point = ScreenToLocal(Viewport(), event.position);
  if (!m_dragging || !content || !point) return;
  // Measured from the start of the drag and not from the last event, so the resistance beyond an
  // end does not add up and the content returns to the same spot under the pointer.
  const Vec2 wanted = m_grabPosition + *point - m_grabPoint;
  const Vec2 over = Overshoot(wanted);
  // Without the overshoot the content lies exactly at its end. Elastic movement adds a weakened
  // part of it back; clamped movement leaves it there.
  Vec2 position = wanted - over;
  if (movement == Movement::Elastic) {
    const Vec2 view = Viewport().Size();
    position += Vec2(Stretched(over.x, view.x), Stretched(over.y, view.y));
  }
  MoveContent(position);
}

void ScrollView::OnWheel(const PointerEvent& event) {
  if (!content || wheelStep == 0) return;
  // Most wheels turn one way only, which then serves whichever way the view scrolls.
  const Vec2 turn = vertical ? -event.wheel : Vec2(event.wheel.y - event.wheel.x, 0);
  const Vec2 wanted = content->AnchoredPosition() + turn * wheelStep;
  StopMovement();
  // The wheel stops at the ends even when the movement is elastic, so it causes no spring.
  MoveContent(wanted - Overshoot(wanted));
}

void ScrollView::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("content", content);
  b.Field("viewport", viewport);
  b.Field("scrollbar", scrollbar);
  b.Field("horizontal", horizontal);
  b.Field("vertical", vertical);
  b.Field("movement", movement);
  b.Field("elasticity", elasticity);
  b.Field("inertia", inertia);
  b.Field("decelerationRate", decelerationRate);
  b.Field("wheelStep", wheelStep);
  b.Field("onValueChanged", onValueChanged);
}
LUMORA_COMPONENT(ScrollView);

void ScrollView::OnActivate() {
  m_settled = false;
  if (!scrollbar) return;
  // `OnLateFrame` writes to the slider quietly, so its own updates do not come back through here.
  scrollbar->onValueChanged.Subscribe(this, [this](float at) { SetNormalized(MainAxis(), at); });
}

void ScrollView::OnDeactivate() {
  if (scrollbar) scrollbar->onValueChanged.Unsubscribe(this);
  // `OnDrag` does nothing after this until a new drag begins.
  m_dragging = false;
  StopMovement();
}

void ScrollView::OnLateFrame() {
  if (!content) return;
  // Nothing to do at rest: within the ends, without speed, and with position and sizes as last
  // seen. Any change made by code shows up in `Measure` and wakes the view.
  if (m_settled && m_velocity == Vec2(0) && Measure() == m_seen) return;

  // Sizes must be up to date before the ends are worked out from them.
  Layout::UpdateAll();
  const float seconds = Clock::UnscaledDelta();
  if (!m_dragging) {
    Coast(seconds);
  } else if (inertia && seconds > 0) {
    // The speed blends towards that of the last frame: 8 pixels in 0.02 seconds are 400 a second,
    // of which a view at rest takes on a fifth, 80. A pointer held still lets the speed fade, so a
    // late release does not fling the content.
    const Vec2 current = (content->AnchoredPosition() - m_seen.position) / seconds;
    m_velocity = Lerp(m_velocity, current, Clamp01(seconds * kVelocityResponse));
  }
  m_settled = !m_dragging && Overshoot(content->AnchoredPosition()) == Vec2(0);

  const Geometry now = Measure();
  // The new geometry is stored before anyone is told, so a listener that moves the content is
  // noticed in the next frame.
  if (std::exchange(m_seen, now) == now) return;
  const Vec2 position = NormalizedPosition();
  if (scrollbar) scrollbar->SetValueQuietly(position[MainAxis()]);
  onValueChanged.Raise(position);
}

void ScrollView::Coast(float seconds) {
  Vec2 position = content->AnchoredPosition();
  const Vec2 over = Overshoot(position);
  for (int axis = 0; axis < 2; ++axis) {
    float& velocity = m_velocity[axis];
    if (movement == Movement::Elastic && over[axis] != 0) {
      float offset = over[axis];
      SpringBack(offset, velocity, elasticity, seconds);
      // The spring alone would only ever approach zero, and the view would never settle.
      if (std::abs(offset) < kRestDistance) offset = velocity = 0;
      position[axis] += offset - over[axis];
    } else {
      // The power makes the slowing independent of the frame rate: at 0.135, a speed of 1000 is
      // about 367 after half a second and 135 after a whole one, however many frames that took.
      velocity *= inertia && Scrolls(axis) ? std::pow(decelerationRate, seconds) : 0;
      if (std::abs(velocity) < kRestSpeed) velocity = 0;
      position[axis] += velocity * seconds;
    }
  }
  if (movement == Movement::Clamped) {
    const Vec2 excess = Overshoot(position);
    position -= excess;
    // Only the axis that hit its end loses its speed; the other coasts on.
    m_velocity = {excess.x == 0 ? m_velocity.x : 0, excess.y == 0 ? m_velocity.y : 0};
  }
  MoveContent(position);
}

ScrollView::Geometry ScrollView::Measure() const {
  return {content->AnchoredPosition(), content->Size(), Viewport().Size()};
}

// In the viewport's coordinates. Content that is smaller than the view counts as just as large,
// grown about its pivot. The world is not asked, since a popup that opens from nothing has no size
// there.
Rect ScrollView::ContentBounds() const {
  Rect bounds = content->LocalRect();
  // Climbs from the content to the viewport and applies each node's scale and position: an extent
  // of -50 to 50 with scale 2 and position 10 becomes -90 to 110.
  for (const Node* node = content.Get(); node && node != &Viewport(); node = node->ParentOrNull()) {
    const Vec2 scale(node->LocalScale());
    const Vec2 position(node->LocalPosition());
    bounds = {bounds.min * scale + position, bounds.max * scale + position};
  }
  // Content of 60 in a view of 100 has 40 to spare. With its pivot at the top, all 40 are added
  // below, so the content rests at the top.
  const Vec2 spare = glm::max(Viewport().Size() - bounds.Size(), Vec2(0));
  return {bounds.min - spare * content->Pivot(), bounds.max + spare * (1.0f - content->Pivot())};
}

// How far beyond its ends the content would be at `position`.
Vec2 ScrollView::Overshoot(Vec2 position) const {
  if (movement == Movement::Unrestricted) return {0, 0};
  const Rect view = Viewport().LocalRect();
  const Rect bounds = ContentBounds();
  const Vec2 shift = position - content->AnchoredPosition();
  // Positive for a gap at the minimum side, negative for one at the maximum side. The bounds are
  // never smaller than the view, so an axis has one gap at most.
  Vec2 over = glm::max(bounds.min + shift - view.min, Vec2(0)) +
              glm::min(bounds.max + shift - view.max, Vec2(0));
  for (int axis = 0; axis < 2; ++axis) {
    // Tiny remainders of rounding count as none, or they would keep the view from settling.
    if (!Scrolls(axis) || std::abs(over[axis]) < kRestDistance / 2) over[axis] = 0;
  }
  return over;
}

void ScrollView::MoveContent(Vec2 position) {
  const Vec2 before = content->AnchoredPosition();
  const Vec2 after(horizontal ? position.x : before.x, vertical ? position.y : before.y);
  if (after != before) content->SetAnchoredPosition(after);
}

// The inverse of `NormalizedPosition`. It neither clamps nor asks whether the axis scrolls, so a
// position outside 0 to 1 leaves the content beyond its end.
void ScrollView::SetNormalized(int axis, float position) {
  if (!content) return;
  Layout::UpdateAll();
  const Rect view = Viewport().LocalRect();
  const Rect bounds = ContentBounds();
  const float hidden = bounds.Size()[axis] - view.Size()[axis];
  Vec2 moved = content->AnchoredPosition();
  moved[axis] += view.min[axis] - position * hidden - bounds.min[axis];
  content->SetAnchoredPosition(moved);
  // Otherwise `Coast` would carry the content away from the position just set.
  m_velocity[axis] = 0;
}

}  // namespace lumora
