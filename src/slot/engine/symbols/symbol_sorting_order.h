#pragma once

#include <vector>

#include "platform/scene/component.h"

namespace lumora {

class Renderer;

// Gives renderers an order that depends on the reel on which the `Symbol` of its node stands.
class SymbolSortingOrder : public Component {
 public:
  struct OrderInfo {
    int reelIndex = 0;
    int sortingOrder = 0;

    void Bind(Binder& b);
  };

  void Bind(Binder& b) override;

  std::vector<Ref<Renderer>> spriteRenderers;
  std::vector<OrderInfo> OrderInfoList;  // On a reel that is not listed, nothing changes.

 protected:
  void OnCreate() override;

 private:
  void OnChangeReel(int reelIndex);
};

}  // namespace lumora
