/*
 * Shows the user's gems from Init on and passes each change to the popup manager; the first amount
 * appears without counting.
 */
#include "lobby/top_bar/lobby_gem_ui.h"

#include "app/core/lumora.h"
#include "app/core/popups/lm_popup_manager.h"
#include "app/framework/counters/number_count.h"
#include "app/net/user/user.h"
#include "platform/templates/binder.h"

namespace lumora {

LUMORA_COMPONENT(LobbyGemUI);

void LobbyGemUI::Bind(Binder& b) {
  LobbyUIModule::Bind(b);
  b.Field("_text", _text);
}

void LobbyGemUI::Init() {
  LobbyUIModule::Init();
  User::Me().Gem.Subscribe(this, &LobbyGemUI::UpdateUserGem);
}

void LobbyGemUI::UpdateUserGem(int gems) {
  // Negative amounts are shown as 0, so -3 reads as 0.
  _text->SetNumber(std::max(gems, 0), !std::exchange(_isFirst, false));
  Lumora::Instance().Popup->HighlightAndHideGem(GetNode(), gems, _text->duration);
}

}  // namespace lumora
