#pragma once

#include "app/framework/widgets/vesk_button.h"

namespace lumora {

// Goes back to the lobby.
class LobbyButton final : public VeskButton {
 private:
  void ClickAction() override;
};

}  // namespace lumora
