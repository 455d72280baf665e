#pragma once

#include <vector>

#include "platform/input/pointer.h"

namespace lumora {

class ListView;

enum class ListViewEventTriggerType {
  PointerEnter,
  PointerExit,
  PointerDown,
  PointerUp,
  PointerClick,
  PageIncrease,
  PageDecrease,
};

// On a list's item, or below one: passes the chosen pointer events on to the list.
class ListEventTrigger : public Component,
                         public PointerHoverHandler,
                         public PointerPressHandler,
                         public PointerClickHandler {
 public:
  using Type = ListViewEventTriggerType;

  std::vector<Type> delegates;

  int index() const { return index_; }
  // The list calls this in every frame in which the item is in sight.
  void SetItem(ListView& listView, int index);

  void OnPointerEnter(const PointerEvent& event) override { Forward(Type::PointerEnter, event); }
  void OnPointerExit(const PointerEvent& event) override { Forward(Type::PointerExit, event); }
  void OnPointerDown(const PointerEvent& event) override { Forward(Type::PointerDown, event); }
  void OnPointerUp(const PointerEvent& event) override { Forward(Type::PointerUp, event); }
  void OnPointerClick(const PointerEvent& event) override { Forward(Type::PointerClick, event); }

  void Bind(Binder& b) override;

 private:
  void Forward(Type type, const PointerEvent& event);

  Ref<ListView> listView_;
  int index_ = 0;
};

}  // namespace lumora
