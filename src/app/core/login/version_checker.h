#pragma once

#include "platform/scene/component.h"

namespace lumora {

class Text;

// A label that shows the build's version, which the version check may change.
class VersionChecker final : public Component {
 public:
  void Bind(Binder& b) override;

 private:
  void OnStart() override;
  Routine DrawInfo();
  void DrawVersion();

  Ref<Text> _txt;  // That of its own node, unless set.
};

}  // namespace lumora
