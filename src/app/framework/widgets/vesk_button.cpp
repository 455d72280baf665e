#include "app/framework/widgets/vesk_button.h"

#include "platform/scene/node.h"
#include "platform/ui/button.h"

namespace lumora {

void VeskButton::OnCreate() {
  Button = GetNode().Get<lumora::Button>();
  Button->onClick.Subscribe(this, &VeskButton::ClickAction);
}

}  // namespace lumora
