#pragma once

#include <cstdint>

namespace lumora {

// Decides which cameras see a node. No camera sees `Hidden`.
enum class Layer { Default, UI, Reel, Paylines, Popup, Effect, Loading, Hidden };

using LayerMask = uint32_t;
constexpr LayerMask MaskOf(Layer layer) { return 1u << static_cast<int>(layer); }
inline constexpr LayerMask kAllLayers = MaskOf(Layer::Hidden) - 1;

}  // namespace lumora
