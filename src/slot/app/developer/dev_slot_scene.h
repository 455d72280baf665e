#pragma once

#include "app/core/model/slot_info.h"
#include "slot/app/scene/slot_scene.h"

namespace lumora {

// A slot scene for working on one game. A machine in its layout is played in place of the bundle's,
// and its settings name the game when the lobby has not chosen one.
class DevSlotScene final : public SlotScene {
 public:
  void Bind(Binder& b) override;

 private:
  void OnCreate() override;
  Routine PrepareSceneCoroutine() override;
  void InitSlotInfo() override;

  int m_SlotKind = -1;
  int m_AssetBundleKind = 0;  // The game whose bundle it uses.
  int m_Version = 0;
  std::unique_ptr<SlotInfo> m_unlistedGame;  // For one that the server does not list.
};

}  // namespace lumora
