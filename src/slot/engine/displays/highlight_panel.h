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

// Fades the sprite of its node in and out.
class HighlightPanel : public Component, public IHighlightPanel {
 public:
  void Bind(Binder& b) override;

  void Show() override;
  void Hide() override;

  Color color{1, 1, 1, 0.5f};
  float duration = 0.15f;

 protected:
  void OnCreate() override;

 private:
  Ref<Sprite> m_sprite;
};

}  // namespace lumora
