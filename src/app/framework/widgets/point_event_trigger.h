#pragma once

#include <vector>

#include "platform/input/pointer.h"
#include "platform/scene/component.h"
#include "platform/templates/bound_event.h"

namespace lumora {

// Raises the pointer's doings on its node as events, those in `allowEvents` only. Templates may
// bind handlers to them, as to a button's "onClick".
class PointEventTrigger final : public Component,
                                public PointerHoverHandler,
                                public PointerPressHandler,
                                public PointerClickHandler {
 public:
  enum class TriggerType { Click, Enter, Exit, Down, Up };
  using Trigger = BoundEvent<const PointerEvent&>;

  void Bind(Binder& b) override;

  void OnPointerEnter(const PointerEvent& e) override { Relay(TriggerType::Enter, OnEnter, e); }
  void OnPointerExit(const PointerEvent& e) override { Relay(TriggerType::Exit, OnExit, e); }
  void OnPointerDown(const PointerEvent& e) override { Relay(TriggerType::Down, OnDown, e); }
  void OnPointerUp(const PointerEvent& e) override { Relay(TriggerType::Up, OnUp, e); }
  void OnPointerClick(const PointerEvent& e) override { Relay(TriggerType::Click, OnClick, e); }

  void ClearEvent();
  // A handler for a click that a template wants swallowed.
  void Clicked() {}

  std::vector<TriggerType> allowEvents;
  Trigger OnClick;
  Trigger OnEnter;
  Trigger OnExit;
  Trigger OnDown;
  Trigger OnUp;

 private:
  void Relay(TriggerType type, const Trigger& trigger, const PointerEvent& event) const;
};

}  // namespace lumora
