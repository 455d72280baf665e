#pragma once

#include <memory>

#include "app/framework/scenes/wait_for_scene.h"
#include "platform/routines/routine.h"
#include "slot/app/screen/lobby_ui_module.h"

namespace lumora {

// The body of the lobby. The scene loads one from its bundle, and prepares and opens it once.
class LobbyLounge : public LobbyUIModule {
 public:
  // Reports its progress, and a failure, on `sceneYield`.
  virtual Routine Prepare(std::shared_ptr<WaitForScene> sceneYield) {
    _sceneYield = std::move(sceneYield);
    co_return;
  }
  virtual void Open() { IsOpen = true; }
  virtual void PlayBGM() {}
  virtual void Close() { IsOpen = false; }

  bool IsOpen = false;

 protected:
  LobbyLounge() = default;

  std::shared_ptr<WaitForScene> _sceneYield;
};

}  // namespace lumora
