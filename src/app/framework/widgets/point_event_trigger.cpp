#include "app/framework/widgets/point_event_trigger.h"

#include "app/framework/extensions/collection_extension.h"
#include "platform/templates/binder.h"

namespace lumora {

LUMORA_COMPONENT(PointEventTrigger);

void PointEventTrigger::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("allowEvents", allowEvents);
  b.Field("OnClick", OnClick);
  b.Field("OnEnter", OnEnter);
  b.Field("OnExit", OnExit);
  b.Field("OnDown", OnDown);
  b.Field("OnUp", OnUp);
  b.Handler("Clicked", &PointEventTrigger::Clicked);
}

void PointEventTrigger::ClearEvent() {
  for (Trigger* trigger : {&OnClick, &OnEnter, &OnExit, &OnDown, &OnUp}) trigger->Clear();
}

void PointEventTrigger::Relay(TriggerType type, const Trigger& trigger,
                              const PointerEvent& event) const {
  if (CollectionExtension::Contains(allowEvents, type)) trigger.Raise(event);
}

}  // namespace lumora
