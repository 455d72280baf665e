#pragma once

#include "platform/base/color.h"
#include "platform/scene/component.h"

namespace lumora {

class Sprite;

// Dims what lies behind the sprite of its node, with a fade each way: a board behind what is laid
// on it, or the cells that are not to be tapped. It is no highlight panel of the machine's, so it
// shows only when its game asks.
class SpriteDimmer : public Component {
 public:
  void Bind(Binder& b) override;

  // Fades in to `color`, from wherever it is.
  void Show();
  // Fades out to nothing; the sprite stays enabled.
  void Hide();

  Color color{1, 1, 1, 0.5f};
  float duration = 0.15f;

 protected:
  // Hidden until the first `Show`.
  void OnCreate() override;

 private:
  Ref<Sprite> m_sprite;
};

}  // namespace lumora
