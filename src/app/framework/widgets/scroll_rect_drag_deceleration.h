#pragma once

#include "platform/input/pointer.h"
#include "platform/scene/component.h"

namespace lumora {

// Gives the `ScrollView` of its node one deceleration rate during a drag and another after it.
class ScrollRectDragDeceleration final : public Component, public DragHandler {
 public:
  void Bind(Binder& b) override;

  void SetStartRate(float rate) { _startRate = rate; }
  void SetEndRate(float rate) { _endRate = rate; }

  void OnBeginDrag(const PointerEvent&) override { Apply(_startRate); }
  void OnEndDrag(const PointerEvent&) override { Apply(_endRate); }

 private:
  void Apply(float rate) const;

  float _startRate = 0.15f;
  float _endRate = 0.01f;
};

}  // namespace lumora
