/*
 * Asks a yes-or-no question in a bubble placed at a world position. Open stores the caller's
 * callback, shows one of two texts and plays the opening animation. Both buttons lead to Answer,
 * which starts the closing animation and then passes the result to the stored callback.
 */
#include "lobby/top_bar/lobby_setting_ui_alert.h"

#include "app/framework/popups/popup_animator.h"
#include "platform/templates/binder.h"
#include "platform/ui/button.h"

namespace lumora {

LUMORA_COMPONENT(LobbySettingUIAlert);

void LobbySettingUIAlert::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("okButton", okButton);
  b.Field("noButton", noButton);
  b.Field("pushObject", pushObject);
  b.Field("broadcastObject", broadcastObject);
}

void LobbySettingUIAlert::OnCreate() {
  ShowOnly(nullptr);
  m_animator = GetNode().Get<PopupAnimator>();
  m_animator->AutoDeactiveWhenClosed = true;
  okButton->onClick.Subscribe(this, [this] { Answer(true); });
  noButton->onClick.Subscribe(this, [this] { Answer(false); });
}

void LobbySettingUIAlert::Open(Vec3 position, const Ref<Node>& text, Callback<bool> callback) {
  GetNode().SetWorldPosition(position);
  SetNodeActive(true);
  ShowOnly(text);
  m_callback = std::move(callback);
  m_animator->PlayOpen();
}

void LobbySettingUIAlert::ShowOnly(const Ref<Node>& text) {
  // Null matches neither bound node, so OnCreate passes it to start with both texts hidden.
  pushObject->SetActive(text == pushObject);
  broadcastObject->SetActive(text == broadcastObject);
}

void LobbySettingUIAlert::Answer(bool ok) {
  m_animator->PlayClose();
  m_callback.CallOnce(ok);
}

}  // namespace lumora
