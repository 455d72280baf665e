#pragma once

#include "app/framework/popups/custom_popup.h"

namespace lumora {

// The spinner that a screen shows while it waits for the server.
class LoadingPopup final : public CustomPopup {
 private:
  Routine Ready() override;

  Ref<Node> _spinner;
};

}  // namespace lumora
