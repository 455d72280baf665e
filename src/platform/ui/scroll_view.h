#pragma once

#include "platform/input/pointer.h"
#include "platform/templates/bound_event.h"

namespace lumora {

class Slider;

// Moves `content` behind a viewport by drag, inertia and wheel. Clipping is the job of a `Mask` on
// the viewport. Code may move or resize the content at any time; the view notices in that frame.
class ScrollView : public Component, public DragHandler, public WheelHandler {
 public:
  // What happens at the ends of the content.
  enum class Movement { Unrestricted, Elastic, Clamped };

  Node& Viewport() const { return viewport ? *viewport : GetNode(); }

  Vec2 Velocity() const { return m_velocity; }  // Of the content, in its pixels a second.
  void SetVelocity(Vec2 velocity) { m_velocity = velocity; }
  void StopMovement() { m_velocity = {0, 0}; }
  bool IsDragging() const { return m_dragging; }

  // (0, 0) shows the content's bottom left corner and (1, 1) its top right; overshoot lies outside.
  Vec2 NormalizedPosition() const;
  void SetNormalizedPosition(Vec2 position);
  void SetHorizontalPosition(float position) { SetNormalized(0, position); }
  void SetVerticalPosition(float position) { SetNormalized(1, position); }

  void OnGrab() override { StopMovement(); }
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent&) override { m_dragging = false; }
  void OnWheel(const PointerEvent& event) override;
  void Bind(Binder& b) override;

  Ref<Node> content;
  Ref<Node> viewport;     // The view's own node when none.
  Ref<Slider> scrollbar;  // From 0 to 1 along the vertical axis, if that scrolls.
  bool horizontal = true;
  bool vertical = true;
  Movement movement = Movement::Elastic;
  float elasticity = 0.1f;  // About how long it takes to spring back, in seconds.
  bool inertia = true;
  float decelerationRate = 0.135f;  // The part of the speed that is left after a second.
  float wheelStep = 60;             // Pixels for each notch.
  BoundEvent<Vec2> onValueChanged;  // With the normalized position.

 protected:
  void OnActivate() override;
  void OnDeactivate() override;

 private:
  struct Geometry {
    Vec2 position{0, 0};
    Vec2 contentSize{0, 0};
    Vec2 viewSize{0, 0};
    bool operator==(const Geometry&) const = default;
  };

  void OnLateFrame() override;
  void Coast(float seconds);
  Geometry Measure() const;
  Rect ContentBounds() const;
  Vec2 Overshoot(Vec2 position) const;
  void MoveContent(Vec2 position);
  void SetNormalized(int axis, float position);
  bool Scrolls(int axis) const { return axis == 0 ? horizontal : vertical; }
  int MainAxis() const { return vertical ? 1 : 0; }

  Vec2 m_velocity{0, 0};
  bool m_dragging = false;
  bool m_settled = false;
  Vec2 m_grabPoint{0, 0};
  Vec2 m_grabPosition{0, 0};
  Geometry m_seen;
};

}  // namespace lumora
