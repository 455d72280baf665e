#include "account/slot_popups/slot_freespin_result_popup.h"

#include "app/core/effects/collect_effector.h"
#include "app/core/lumora.h"
#include "app/core/model/slot_info.h"
#include "framework/text/string_util.h"
#include "platform/templates/binder.h"
#include "platform/ui/text.h"

namespace lumora {

LUMORA_COMPONENT(SlotFreespinResultPopup);

void SlotFreespinResultPopup::Bind(Binder& b) {
  CustomPopup::Bind(b);
  b.Field("_coin", _coin);
}

Routine SlotFreespinResultPopup::Ready() {
  _coin->SetText(_winCoin == 0 ? "" : StringUtil::ToComma(_winCoin));
  return CustomPopup::Ready();
}

void SlotFreespinResultPopup::CloseAction() {
  Lumora& app = Lumora::Instance();
  // The popup is kept, and a showing for a server entry brings no win of its own.
  app.Effector->AddCoin(std::exchange(_winCoin, 0), Vec3(0));
  if (app.CurrentSlotInfo) app.CurrentSlotInfo->ClearFreegame();
}

}  // namespace lumora
