/*
 * Moves a layer together with one copy of it and wraps the pair, so that a horizontal strip never
 * runs out. `OnStart` records the start position and places the copy one size behind it; `OnFrame`
 * applies the stored move once.
 */
#include "lobby/high/parallel_move.h"

#include "platform/templates/binder.h"

namespace lumora {
namespace {

constexpr float kLeastSquaredMove = 1e-10f;
// Indexed by `PossibleDirections`, so both must keep the same order.
constexpr Vec2 kDirections[] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};

}  // namespace

LUMORA_COMPONENT(ParallelMove);

void ParallelMove::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_diretionType", _diretionType);
  b.Field("_factor", _factor);
}

void ParallelMove::OnStart() {
  Node& layer = GetNode();
  _defaultAncherPos = layer.AnchoredPosition();
  _positiveDirection = kDirections[static_cast<int>(_diretionType)];
  // `IsHorizontal` reads `_positiveDirection`, which must be set by now.
  _size = IsHorizontal() ? layer.Size().x : layer.Size().y;

  _clone = Instantiate(layer, layer.Parent());
  _clone->SetSiblingIndex(layer.SiblingIndex());
  _clone->SetAnchoredPosition(_defaultAncherPos - _positiveDirection * _size);
  // Disabled first, or it would start in this frame and copy itself in turn.
  ParallelMove& copy = *_clone->Get<ParallelMove>();
  copy.SetEnabled(false);
  copy.DestroyComponent();
}

void ParallelMove::OnFrame() {
  if (glm::dot(_moveValue, _moveValue) < kLeastSquaredMove) return;
  const Vec2 move = std::exchange(_moveValue, Vec2(0));
  Shift(move);
  if (!IsHorizontal()) return;

  const float travelled =
      glm::dot(GetNode().AnchoredPosition() - _defaultAncherPos, _positiveDirection);
  if (glm::dot(move, _positiveDirection) > 0) {
    // For Left with size 500 and start 0, x = -510 has travelled 510 and goes back to -10, the
    // copy from -10 to 490.
    if (travelled > _size) Shift(-_positiveDirection * _size);
  } else if (travelled < 0) {
    Shift(_positiveDirection * _size);
  }
}

void ParallelMove::Shift(Vec2 by) {
  for (Node* node : {&GetNode(), &*_clone})
    node->SetAnchoredPosition(node->AnchoredPosition() + by);
}

}  // namespace lumora
