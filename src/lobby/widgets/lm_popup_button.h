#pragma once

#include "app/core/popups/popup_type.h"
#include "app/framework/widgets/vesk_button.h"

namespace lumora {

class CustomPopup;

// Opens an application popup with its default values. The shop has a button of its own.
class LMPopupButton final : public VeskButton {
 public:
  void Bind(Binder& b) override;

  PopupType popupType = PopupType::None;
  bool closeParentPopup = false;  // First closes the popup that the button is in.

 private:
  void OnCreate() override;
  void ClickAction() override;

  Ref<CustomPopup> _parentPopup;
};

}  // namespace lumora
