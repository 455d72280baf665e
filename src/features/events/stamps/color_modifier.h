#pragma once

#include "platform/render/paint.h"
#include "platform/scene/component.h"

namespace lumora {

// Gives the graphic on its node another hue, saturation and value while it is enabled.
class ColorModifier final : public Component {
 public:
  void Bind(Binder& b) override;

 private:
  void OnActivate() override { Apply(m_effect); }
  void OnDeactivate() override { Apply({}); }
  void Apply(const ColorEffect& effect);

  ColorEffect m_effect;
};

}  // namespace lumora
