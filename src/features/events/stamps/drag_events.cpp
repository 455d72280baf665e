#include "platform/input/pointer.h"
#include "platform/templates/binder.h"
#include "platform/templates/bound_event.h"

namespace lumora {

// Beside a scroll view: lets its template bind the start and the end of a drag.
class DragEvents final : public Component, public DragHandler {
 public:
  void Bind(Binder& b) override {
    Component::Bind(b);
    b.Field("onBeginDrag", m_onBeginDrag);
    b.Field("onEndDrag", m_onEndDrag);
  }

  void OnBeginDrag(const PointerEvent&) override { m_onBeginDrag.Raise(); }
  void OnDrag(const PointerEvent&) override {}
  void OnEndDrag(const PointerEvent&) override { m_onEndDrag.Raise(); }

 private:
  BoundEvent<> m_onBeginDrag;
  BoundEvent<> m_onEndDrag;
};

LUMORA_COMPONENT(DragEvents);

}  // namespace lumora
