#pragma once

#include "platform/scene/node.h"

namespace lumora {

class NumberCount;

// A badge with a count ("kit/lobby/badge").
class CountIndicator : public Component {
 public:
  void Bind(Binder& b) override;

  // 0 hides it.
  virtual void Show(int count);
  void Hide() { CountIndicator::Show(0); }

 private:
  // Both are optional.
  Ref<Node> _newIcon;
  Ref<NumberCount> _newCount;
};

}  // namespace lumora
