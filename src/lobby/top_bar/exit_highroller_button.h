#pragma once

#include "app/framework/widgets/vesk_button.h"

namespace lumora {

// Leads from the high-roller lounge back to the normal one.
class ExitHighrollerButton final : public VeskButton {
 private:
  void ClickAction() override;
};

}  // namespace lumora
