#pragma once

#include "platform/base/color.h"
#include "platform/scene/component.h"

namespace lumora {

class Sprite;

// Shown by the machine while it marks symbols.
class IHighlightPanel {
 public:
  virtual void Show() = 0;
  virtual void Hide() = 0;

 protected:
  ~IHighlightPanel() = default;
};

// Fades the sprite of its node in to `color` and out again, each from wherever the last fade had
// come to; nothing on a node without a sprite.
class FadingPanel : public Component {
 public:
  void Bind(Binder& b) override;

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

// The panel that the machine shows behind the symbols it marks.
class HighlightPanel : public FadingPanel, public IHighlightPanel {
 public:
  void Show() override { FadingPanel::Show(); }
  void Hide() override { FadingPanel::Hide(); }
};

}  // namespace lumora
