/*
 * Declares a digit that keeps its value within 0 to 9 and can be linked to a more significant one.
 * SetNumber changes it at once and without a carry, Flip with an animation.
 */
#pragma once

#include "platform/base/color.h"
#include "platform/scene/node.h"
#include "platform/tweens/tween.h"

namespace lumora {

class Text;

// One digit of a split-flap counter.
class FlipNumber final : public Component {
 public:
  // The second modulo is for negative input: -1 % 10 is -1 in C++, and adding 10 gives 9. A 12
  // becomes 2.
  static int GetCircularNum(int value) { return (value % kBase + kBase) % kBase; }

  void Bind(Binder& b) override;

  int Number() const { return _currentNum; }
  void SetNumber(int value);
  // The next more significant digit, which takes the carry.
  Ref<FlipNumber> GetHead() const { return _head; }
  void SetHead(const Ref<FlipNumber>& head);
  void Flip(int value, float duration);

 private:
  static constexpr int kBase = 10;

  void OnCreate() override;
  void ShowFlapSide(Color color, Vec3 rotation);

  Ref<Text> _topText;
  Ref<Text> _bottomText;
  Ref<Text> _flipText;
  Ref<Node> _flipRect;
  bool _useLink = false;
  Ref<FlipNumber> _head;
  int _currentNum = 0;
  Tween _seq;
  Color _topColor;
  Color _bottomColor;
};

}  // namespace lumora
