#pragma once

#include <vector>

#include "platform/scene/node.h"
#include "slot/engine/paylines/paylines_interface.h"

namespace lumora {

// Switches on a ready-made picture for each line, whatever the length of the hit.
class ImagePaylines : public Component, public IPaylines {
 public:
  void Bind(Binder& b) override;

  void Init(ReelController& reelController, const PaylineList& paylineList) override;
  void Draw(int lineIndex, int length, bool clear) override;
  void Clear() override;

  SharedList<Ref<Node>> m_LineObjectList;  // By line.

 private:
  std::vector<Ref<Node>> m_ActiveObjectList;
};

}  // namespace lumora
