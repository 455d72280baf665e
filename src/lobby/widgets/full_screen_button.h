#pragma once

#include "platform/scene/node.h"

namespace lumora {

// The full-screen switch of a web page. An application always fills its screen, so it removes
// itself.
class FullScreenButton final : public Component {
 private:
  void OnCreate() override;
  void OnStart() override { GetNode().Destroy(); }
};

}  // namespace lumora
