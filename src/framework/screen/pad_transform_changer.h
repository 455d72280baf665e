#pragma once

#include "platform/base/geometry.h"
#include "platform/scene/component.h"

namespace lumora {

// Adjusts its node once for tablets.
class PadTransformChanger : public Component {
 public:
  enum class InitType { ON_CREATE, ON_START };

  InitType initType = InitType::ON_CREATE;
  bool useScale = true;
  Vec3 scale{1};
  bool usePosition = false;
  Vec3 offsetLocalPosition{};
  bool showOnlyPad = false;
  bool useSize = false;
  Vec2 size{};
  bool useSizeOffset = false;
  Vec2 sizeOffset{};
  bool useRecttransformOffset = false;
  Vec2 recttransformOffsetMin{};
  Vec2 recttransformOffsetMax{};

  // Applies the changes again; the offsets add up.
  void ForceUpdate();

  void Bind(Binder& b) override;

 protected:
  void OnCreate() override;
  void OnStart() override;
};

}  // namespace lumora
