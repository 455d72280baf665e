/*
 * Gathers what a node's graphics inherit by letting the modifiers on each node alter one shared
 * state.
 */
#include "platform/ui/canvas_state.h"

#include "platform/input/pointer.h"
#include "platform/render/renderer.h"

namespace lumora {

void ApplyModifiers(const Node& node, CanvasState& state) {
  for (const auto& component : node.Components()) {
    if (const auto* modifier = AsListening<CanvasModifier>(*component)) modifier->Modify(state);
  }
}

Color TintOn(const Node& node) {
  Color color = kWhite;
  for (const auto& component : node.Components()) {
    if (const auto* tint = As<Tint>(*component)) color = color * tint->color;
  }
  return color;
}

CanvasState CanvasStateAt(const Node& node) {
  // The parents go first, up to the topmost node, because a modifier may overwrite a value instead
  // of multiplying it, and then the one nearest the graphic has the last word.
  CanvasState state = node.ParentOrNull() ? CanvasStateAt(*node.ParentOrNull()) : CanvasState();
  ApplyModifiers(node, state);
  return state;
}

}  // namespace lumora
