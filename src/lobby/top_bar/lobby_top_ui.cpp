/*
 * Runs the top bar: it chooses what stands at the left, keeps the avatar up to date and offers
 * itself to the rest of the program. OnStart stores the bar in a service entry, which Current
 * reads, and makes it the target of the collect effects.
 */
#include "lobby/top_bar/lobby_top_ui.h"

#include "app/core/effects/collect_effector.h"
#include "app/core/model/lm_model.h"
#include "app/framework/scenes/vesk_scene.h"
#include "app/net/user/user.h"
#include "lobby/icons/icon_avatar.h"
#include "platform/scene/service.h"
#include "platform/templates/binder.h"

namespace lumora {
namespace {

struct CurrentTopBar {
  Ref<LobbyTopUI> bar;
};

}  // namespace

LUMORA_COMPONENT(LobbyTopUI);

Ref<LobbyTopUI> LobbyTopUI::Current() { return Service<CurrentTopBar>().bar; }

void LobbyTopUI::Bind(Binder& b) {
  LobbyUIModule::Bind(b);
  b.Field("_profile", _profile);
  b.Field("_profileAvatar", _profileAvatar);
  b.Field("_lobbyButton", _lobbyButton);
  b.Field("_exitHighButton", _exitHighButton);
  b.Field("_collectCoinDest", _collectCoinDest);
  b.Field("_collectGemDest", _collectGemDest);
}

void LobbyTopUI::OnStart() {
  Service<CurrentTopBar>().bar = this;
  CollectEffector::SetTargets(this);
  ButtonActivate();
}

void LobbyTopUI::Init() {
  LobbyUIModule::Init();
  User::Me().AvatarID.Subscribe(this, &LobbyTopUI::UpdateAvatar);
  User::Me().Picture.Subscribe(this, &LobbyTopUI::UpdateAvatar);
}

void LobbyTopUI::UpdateAvatar() {
  const User& me = User::Me();
  // ID 0 draws the user's own picture, so Init subscribes to both values and either change redraws
  // the icon.
  if (me.AvatarID.Get() == 0) {
    _profileAvatar->UpdateIcon(0, me.Picture.Get());
  } else {
    _profileAvatar->UpdateIcon(me.AvatarID.Get());
  }
}

void LobbyTopUI::ButtonActivate() {
  const bool inSlot = VeskScene::IsSlotScene();
  // The slot scene goes first, so exactly one of the three nodes is active: a high roller in a
  // slot sees only _lobbyButton. Without a model the lounge counts as off.
  const bool inHighLounge = !inSlot && _model && _model->HighRoller;
  _lobbyButton->SetActive(inSlot);
  _exitHighButton->SetActive(inHighLounge);
  _profile->SetActive(!inSlot && !inHighLounge);
}

}  // namespace lumora
