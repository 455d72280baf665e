#pragma once

#include <string_view>

#include "platform/scene/component.h"

// Each has one look for the mode "normal", and one for all others.
namespace lumora {

// The landscape, whose skeleton is on its child "BackAni".
class Slot3_MainBg final : public Component {
 public:
  void SetMode(std::string_view mode);
};

// What lies behind the symbols: its child "Normal" or "Freegame".
class Slot3_ReelBg final : public Component {
 public:
  void SetMode(std::string_view mode);
};

}  // namespace lumora
