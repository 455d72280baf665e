/*
 * Asks the lobby scene for the normal lounge; when the lobby isn't the current scene, a click does
 * nothing.
 */
#include "lobby/top_bar/exit_highroller_button.h"

#include "lobby/scene/lobby_scene.h"
#include "platform/templates/binder.h"

namespace lumora {

LUMORA_COMPONENT(ExitHighrollerButton);

void ExitHighrollerButton::ClickAction() {
  if (const auto lobby = VeskScene::GetScene<LobbyScene>()) lobby->ChangeLounge(false);
}

}  // namespace lumora
