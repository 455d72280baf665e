#pragma once

#include "app/framework/popups/custom_popup.h"

namespace lumora {

class NumberCount;

// Invites a guest to connect a Facebook account, and leads to the account page of the settings.
class FacebookConnectPopup final : public CustomPopup {
 public:
  void Bind(Binder& b) override;

 private:
  void OnCreate() override;
  void OnConnect();

  Ref<NumberCount> _rewardCoin;
  Ref<Button> _connectButton;
};

}  // namespace lumora
