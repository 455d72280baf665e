#pragma once

#include "app/core/popups/popup_type.h"
#include "app/framework/widgets/vesk_button.h"
#include "platform/events/event.h"
#include "platform/input/pointer.h"

namespace lumora {

class CustomPopup;

// Marks a game's entry in the hub.
class GemExchangePopupItem final : public Component {};

class GemExchangeButonEvent final : public Component, public PointerHoverHandler {
 public:
  void OnPointerEnter(const PointerEvent& event) override { OnEnter.Raise(event); }
  void OnPointerExit(const PointerEvent&) override {}

  Event<const PointerEvent&> OnEnter;
};

// Closes the popup that holds it and opens a game. The hub opens when that has closed.
class GemExchangeButton final : public VeskButton {
 public:
  void Bind(Binder& b) override;

  PopupType popupType = PopupType::None;

 protected:
  void ClickAction() override;

 private:
  Ref<CustomPopup> _mainPopup;
};

}  // namespace lumora
