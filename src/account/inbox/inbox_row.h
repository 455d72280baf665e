#pragma once

#include "app/framework/lists/infinity_base_item.h"

namespace lumora {

// Any row of the inbox. It slides up when one above it has gone.
class InboxRow : public InfinityBaseItem {
 public:
  void MovePosition(Vec3 position) override;
};

}  // namespace lumora
