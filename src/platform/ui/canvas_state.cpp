#include "platform/ui/canvas_state.h"

#include "platform/input/pointer.h"

namespace lumora {

void ApplyModifiers(const Node& node, CanvasState& state) {
  for (const auto& component : node.Components()) {
    if (const auto* modifier = AsListening<CanvasModifier>(*component)) modifier->Modify(state);
  }
}

CanvasState CanvasStateAt(const Node& node) {
  CanvasState state = node.ParentOrNull() ? CanvasStateAt(*node.ParentOrNull()) : CanvasState();
  ApplyModifiers(node, state);
  return state;
}

}  // namespace lumora
