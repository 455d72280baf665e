#pragma once

#include "platform/base/geometry.h"
#include "platform/events/event.h"
#include "platform/scene/component.h"

namespace lumora {

class InfinityScrollView;

// A row of an `InfinityScrollView`. One object shows many entries in turn.
class InfinityBaseItem : public Component {
 public:
  static constexpr int kUnplaced = -1;

  void Bind(Binder& b) override;

  // The entry that it shows; of a fixed item, its place among the fixed ones.
  int Index() const { return m_index; }
  // Its slot, among all slots of the list.
  int Location() const { return m_location; }
  Ref<InfinityScrollView> GetInfinityScrollView() const { return m_list; }
  float Width() const;
  float Height() const;

  // Fills the row from `Index`.
  virtual void UpdateItem() {}
  virtual void SetPosition(Vec3 position);
  // A row may animate these two.
  virtual void MovePosition(Vec3 position) { SetPosition(position); }
  virtual void Remove(Callback<InfinityBaseItem&> callback);

  // A row calls this when it is clicked.
  void TriggerEvent() { OnItemClick.Raise(*this); }

  Event<InfinityBaseItem&> OnItemClick;

 protected:
  // For a row that stays in sight for a while after its entry has gone.
  void Unplace() { m_index = kUnplaced; }

 private:
  friend class InfinityScrollView;

  void Assign(InfinityScrollView& list, int index, int location);
  void Hide();

  Ref<InfinityScrollView> m_list;
  int m_index = kUnplaced;
  int m_location = kUnplaced;
};

}  // namespace lumora
