#include "app/framework/widgets/auto_destroyer.h"

#include "platform/templates/binder.h"

namespace lumora {

LUMORA_COMPONENT(AutoDestroyer);

void AutoDestroyer::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("TimeBeforeDestruction", TimeBeforeDestruction);
}

Routine AutoDestroyer::DestroyLater() {
  if (TimeBeforeDestruction > 0) co_await Seconds(TimeBeforeDestruction);
  GetNode().Destroy();
}

}  // namespace lumora
