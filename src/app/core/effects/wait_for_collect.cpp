#include "app/core/effects/wait_for_collect.h"

namespace lumora {

void WaitForCollect::AddYield(const std::shared_ptr<WaitForCollect>& child) {
  if (child->IsDone()) return;
  ++m_childCount;
  // The parts keep the whole alive, so its callback runs also when nobody waits for it.
  const auto whole = std::static_pointer_cast<WaitForCollect>(shared_from_this());
  child->OnComplete(Completion::Unowned([whole] {
    ++whole->_childCompleteCount;
    whole->Done();
  }));
}

void WaitForCollect::Done() {
  if (IsChildDone()) GenericYieldInstruction::Done();
}

}  // namespace lumora
