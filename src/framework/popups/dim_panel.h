#pragma once

#include "platform/ui/image.h"

namespace lumora {

// The black sheet beneath the top popup. It also keeps the pointer from what is behind it.
class DimPanel final : public Image {
 public:
  // Hidden, and stretched over `parent`.
  static DimPanel& Create(Node& parent);

  // A fade of no time happens at once.
  void Show(float alpha, float seconds);
  void Hide(float seconds);
};

}  // namespace lumora
