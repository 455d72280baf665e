#pragma once

#include "platform/scene/node.h"

namespace lumora {

// A background layer that follows a scrolling strip at its own pace. With a copy of itself beside
// it, a horizontal layer has no end.
class ParallelMove final : public Component {
 public:
  enum class PossibleDirections { Left, Right, Up, Down };

  void Bind(Binder& b) override;

  // The move is made in the layer's next frame.
  void MoveX(float dx) { Move(dx, 0); }
  void Move(float dx, float dy) { _moveValue = Vec2(dx, dy) * _factor; }

 private:
  void OnStart() override;
  void OnFrame() override;
  bool IsHorizontal() const { return _positiveDirection.x != 0; }
  void Shift(Vec2 by);

  PossibleDirections _diretionType = PossibleDirections::Left;
  float _factor = 1;

  Ref<Node> _clone;
  Vec2 _defaultAncherPos{0, 0};
  Vec2 _positiveDirection{0, 0};
  float _size = 0;
  Vec2 _moveValue{0, 0};
};

}  // namespace lumora
