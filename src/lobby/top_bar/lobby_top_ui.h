#pragma once

#include "app/core/effects/collect_targets.h"
#include "slot/app/screen/lobby_ui_module.h"

namespace lumora {

class IconAvatar;

// The top bar of the lobby and of the slot screen ("Prefabs/TopUI").
class LobbyTopUI final : public LobbyUIModule, public CollectTargets {
 public:
  // The bar that started last, while it exists.
  static Ref<LobbyTopUI> Current();

  void Bind(Binder& b) override;
  void Init() override;

  // Shows the one button at the left that fits the scene and the lounge.
  void ButtonActivate();

  Vec3 CoinDestination() const override { return _collectCoinDest->WorldPosition(); }
  Vec3 GemDestination() const override { return _collectGemDest->WorldPosition(); }

 private:
  void OnStart() override;
  void UpdateAvatar();

  Ref<Node> _profile;
  Ref<IconAvatar> _profileAvatar;
  Ref<Node> _lobbyButton;
  Ref<Node> _exitHighButton;
  Ref<Node> _collectCoinDest;
  Ref<Node> _collectGemDest;
};

}  // namespace lumora
