/*
 * Leaves a game through the slot scene's own exit, and loads the lobby directly when there is no
 * slot scene.
 */
#include "lobby/top_bar/lobby_button.h"

#include "app/core/lumora.h"
#include "platform/templates/binder.h"
#include "slot/app/scene/slot_scene.h"

namespace lumora {

LUMORA_COMPONENT(LobbyButton);

void LobbyButton::ClickAction() {
  if (const Ref<SlotScene> scene = VeskScene::GetScene<SlotScene>()) {
    scene->ExitSlotScene();
  } else {
    Lumora::Instance().LoadLobby();
  }
}

}  // namespace lumora
