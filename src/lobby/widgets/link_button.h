#pragma once

#include <string>

#include "app/framework/widgets/vesk_button.h"

namespace lumora {

// Opens a page outside the application.
class LinkButton final : public VeskButton {
 public:
  void Bind(Binder& b) override;

  std::string linkURL;

 private:
  void ClickAction() override;
};

}  // namespace lumora
