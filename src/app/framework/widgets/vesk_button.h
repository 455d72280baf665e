#pragma once

#include "platform/scene/component.h"

namespace lumora {

class Button;

// The base of the application's buttons: gives the `Button` of its node something to do.
class VeskButton : public Component {
 public:
  Ref<lumora::Button> Button;

 protected:
  void OnCreate() override;
  virtual void ClickAction() = 0;
};

}  // namespace lumora
