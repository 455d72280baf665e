#pragma once

#include "platform/events/callback.h"
#include "platform/scene/node.h"

namespace lumora {

class Button;
class PopupAnimator;

// A bubble that asks the player to confirm a change to the push or the broadcast switch.
class LobbySettingUIAlert final : public Component {
 public:
  void Bind(Binder& b) override;

  // At a world position. `callback` is told once whether the answer was OK.
  void OpenPush(float x, float y, float z, Callback<bool> callback) {
    Open({x, y, z}, pushObject, std::move(callback));
  }
  void OpenBroadCast(float x, float y, float z, Callback<bool> callback) {
    Open({x, y, z}, broadcastObject, std::move(callback));
  }

 private:
  void OnCreate() override;
  void Open(Vec3 position, const Ref<Node>& text, Callback<bool> callback);
  void ShowOnly(const Ref<Node>& text);
  void Answer(bool ok);

  Ref<Button> okButton;
  Ref<Button> noButton;
  Ref<Node> pushObject;
  Ref<Node> broadcastObject;
  Ref<PopupAnimator> m_animator;
  Callback<bool> m_callback;
};

}  // namespace lumora
