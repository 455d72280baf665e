#include "app/framework/widgets/scroll_rect_drag_deceleration.h"

#include "platform/templates/binder.h"
#include "platform/ui/scroll_view.h"

namespace lumora {

LUMORA_COMPONENT(ScrollRectDragDeceleration);

void ScrollRectDragDeceleration::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_startRate", _startRate);
  b.Field("_endRate", _endRate);
}

void ScrollRectDragDeceleration::Apply(float rate) const {
  if (const auto view = GetNode().Get<ScrollView>()) view->decelerationRate = rate;
}

}  // namespace lumora
