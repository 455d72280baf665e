#pragma once

#include "platform/events/event.h"
#include "platform/scene/node.h"

namespace lumora {

// The dot that stands for one banner.
class LobbyLoungeBannerPage final : public Component {
 public:
  void Bind(Binder& b) override;
  void SetOn(bool on) { _activeObject->SetActive(on); }

  int Index = 0;
  Event<LobbyLoungeBannerPage&> OnSelect;

 private:
  void OnCreate() override;

  Ref<Node> _activeObject;
};

}  // namespace lumora
