#pragma once

#include "platform/templates/bound_event.h"
#include "platform/ui/control.h"

namespace lumora {

class Button : public Control, public PointerClickHandler {
 public:
  // Raises `onClick` if the button is usable, as a click does.
  void Click();

  void OnPointerClick(const PointerEvent&) override { Click(); }
  bool AcceptsClicks() const override { return IsUsable(); }
  void Bind(Binder& b) override;

  BoundEvent<> onClick;
};

}  // namespace lumora
