/*
 * Passes an item's pointer events to its list, together with the index last set by that list.
 */
#include "framework/widgets/list_event_trigger.h"

#include "framework/widgets/list_view.h"
#include "platform/templates/binder.h"

namespace lumora {

void ListEventTrigger::SetItem(ListView& listView, int index) {
  listView_ = listView;
  index_ = index;
}

void ListEventTrigger::Forward(Type type, const PointerEvent& event) {
  for (const Type each : delegates) {
    // Before the first `SetItem` there is no list, and the event is dropped.
    if (each == type && listView_) listView_->ExcuteTriggerEvent(index_, type, &event);
  }
}

void ListEventTrigger::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("delegates", delegates);
}
LUMORA_COMPONENT(ListEventTrigger);

}  // namespace lumora
