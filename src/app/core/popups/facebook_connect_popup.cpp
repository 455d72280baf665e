/*
 * Wires the connect button to a handler that leads on to the settings; no sign-in takes place
 * here.
 */
#include "app/core/popups/facebook_connect_popup.h"

#include "app/core/lumora.h"
#include "app/core/popups/lm_popup_manager.h"
#include "app/framework/counters/number_count.h"
#include "platform/templates/binder.h"
#include "platform/ui/button.h"

namespace lumora {

LUMORA_COMPONENT(FacebookConnectPopup);

void FacebookConnectPopup::Bind(Binder& b) {
  CustomPopup::Bind(b);
  b.Field("_rewardCoin", _rewardCoin);
  b.Field("_connectButton", _connectButton);
}

void FacebookConnectPopup::OnCreate() {
  CustomPopup::OnCreate();
  // Needs the button that Bind has filled in.
  _connectButton->onClick.Subscribe(this, &FacebookConnectPopup::OnConnect);
}

void FacebookConnectPopup::OnConnect() {
  // This popup is told to close before the settings are requested, so it does not wait for them.
  Close();
  Lumora::Instance().Popup->OpenSettingPopup(/*account=*/true);
}

}  // namespace lumora
