#include "platform/templates/binder.h"
#include "slot/app/scene/common_freespin_result.h"
#include "slot/engine/machine/slot_machine.h"
#include "slot/kit/popups/result_popup.h"

namespace lumora {
namespace {

class CommonFreespinResultPopup final : public ResultPopup, public CommonFreespinResult {
  void ShowResult(Coins win, Coins totalBet) override {
    Init(win, totalBet, SlotMachine::SLOT_FREESPINSRESULT_POPUP_AUTOCLOSE_TIME);
  }
};

LUMORA_COMPONENT(CommonFreespinResultPopup);

}  // namespace
}  // namespace lumora
