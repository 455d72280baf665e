/*
 * Turns a click on the dot's button into OnSelect, passing the dot itself so that one handler can
 * serve several dots and tell them apart by Index.
 */
#include "lobby/banners/lobby_lounge_banner_page.h"

#include "platform/templates/binder.h"
#include "platform/ui/button.h"

namespace lumora {

LUMORA_COMPONENT(LobbyLoungeBannerPage);

void LobbyLoungeBannerPage::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_activeObject", _activeObject);
}

void LobbyLoungeBannerPage::OnCreate() {
  GetNode().Get<Button>()->onClick.Subscribe(this, [this] { OnSelect.Raise(*this); });
}

}  // namespace lumora
