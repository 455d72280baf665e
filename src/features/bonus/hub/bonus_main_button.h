#pragma once

#include "app/core/popups/popup_type.h"
#include "app/framework/widgets/vesk_button.h"
#include "features/bonus/hub/bonus_main_item.h"

namespace lumora {

class CustomPopup;

// Leaves the hub for the popup of one bonus.
class BonusMainButton final : public VeskButton {
 public:
  void Bind(Binder& b) override;

  void SetInfo(BonusMainItem::BonusInfo info) { _info = std::move(info); }
  // A close callback for a bonus's popup, which brings the hub back.
  void ActionAfterClosing(const Ref<CustomPopup>& closed);

  PopupType popupType = PopupType::None;

 private:
  void ClickAction() override;

  Ref<CustomPopup> _mainPopup;
  BonusMainItem::BonusInfo _info;
};

}  // namespace lumora
