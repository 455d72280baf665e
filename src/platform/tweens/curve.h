#pragma once

#include <span>
#include <vector>

#include "platform/templates/field_type.h"
#include "platform/tweens/ease.h"

namespace lumora {

// A function of time that a designer draws: a standard easing over 0..1, or a line through keys.
// Before its first key and after its last it stays level.
//
// In content: "OutBack", or [[0, 0], [0.7, 1.1], [1, 1]] for a smooth line that never swings past
// its keys. A key may add its slope, or one for each side: [0, 0, 2], [0.5, 1, 2, -2].
class Curve {
 public:
  struct Key {
    float time = 0;
    float value = 0;
    float inSlope = 0;
    float outSlope = 0;
  };

  Curve(Ease ease = Ease::Linear) : m_ease(ease) {}
  explicit Curve(std::vector<Key> keys);

  float Evaluate(float time) const;

  // In order of time; none for a standard easing.
  std::span<const Key> Keys() const { return m_keys; }

 private:
  Ease m_ease = Ease::Linear;
  std::vector<Key> m_keys;
};

LUMORA_PLAIN_FIELD_TYPE(Curve);

}  // namespace lumora
