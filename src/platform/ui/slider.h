#pragma once

#include "platform/templates/bound_event.h"
#include "platform/ui/control.h"

namespace lumora {

// A value shown by a fill and a handle, each of which runs along its own parent. A fill that is a
// filled image is cut; any other is stretched. One that is not interactable is a progress bar.
class Slider : public Control, public DragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  Slider() { dimsWhenLocked = false; }

  float Value() const { return m_value; }
  // Clamps the value, and raises `onValueChanged` on a change.
  void SetValue(float value);
  void SetValueQuietly(float value);
  float NormalizedValue() const;
  void SetNormalizedValue(float fraction) { SetValue(Lerp(m_min, m_max, fraction)); }

  float Min() const { return m_min; }
  float Max() const { return m_max; }
  void SetRange(float min, float max);

  void OnPointerDown(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override { Follow(event); }
  void Bind(Binder& b) override;

  BoundEvent<float> onValueChanged;

 protected:
  void OnActivate() override { SetValueQuietly(m_value); }

 private:
  void Follow(const PointerEvent& event);
  void Show();
  int Axis() const;
  bool IsReversed() const;

  float m_value = 0;
  float m_min = 0;
  float m_max = 1;
  bool m_wholeNumbers = false;
  Direction m_direction = Direction::LeftToRight;
  Ref<Node> m_fill;
  Ref<Node> m_handle;
};

}  // namespace lumora
