#include "app/framework/widgets/async_button.h"

#include "platform/templates/binder.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace lumora {

LUMORA_COMPONENT(AsyncButton);

void AsyncButton::Bind(Binder& b) {
  VeskButton::Bind(b);
  b.Field("_pendingObject", _pendingObject);
}

void AsyncButton::ClickAction() {
  Pending();
  if (AsyncJob) StartRoutine(RunJob());
}

Routine AsyncButton::RunJob() {
  // Started on its own, so that a fault in it does not leave the button locked.
  co_await StartRoutine(AsyncJob());
  Done();
}

void AsyncButton::ShowWaiting(bool waiting) {
  if (Button) Button->SetInteractable(!waiting);
  if (!_pendingObject) return;
  _pendingObject->SetActive(waiting);
  if (const auto image = GetNode().Get<Image>()) image->SetEnabled(!waiting);
}

}  // namespace lumora
