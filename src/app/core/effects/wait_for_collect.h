#pragma once

#include "app/framework/awaitables/generic_yield_instruction.h"

namespace lumora {

// A fly-in, which is done when its first piece arrives; or several of them together.
class WaitForCollect final : public GenericYieldInstruction<WaitForCollect> {
 public:
  // Adds a part. The whole is done when its last part is.
  void AddYield(const std::shared_ptr<WaitForCollect>& child);
  bool HasChild() const { return m_childCount > 0; }
  bool IsChildDone() const { return _childCompleteCount == m_childCount; }

  bool keepWaiting() const override { return !IsDone() || !IsChildDone(); }
  // Does nothing while a part is under way.
  void Done() override;

 private:
  int m_childCount = 0;
  int _childCompleteCount = 0;
};

}  // namespace lumora
