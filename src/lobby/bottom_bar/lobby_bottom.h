#pragma once

#include "slot/app/screen/lobby_ui_module.h"

namespace lumora {

class Button;
class CountIndicator;

// Keeps the badges of the bottom bar current. Its buttons open their popups by themselves.
class LobbyBottom final : public LobbyUIModule {
 public:
  void Bind(Binder& b) override;
  void Init() override;

 private:
  void UpdateChallengeCount();

  Ref<CountIndicator> _challengeCount;
  Ref<CountIndicator> _friendCount;
  Ref<CountIndicator> _inboxCount;
  Ref<CountIndicator> _bonusCount;
  Ref<CountIndicator> _stampCount;
  Ref<CountIndicator> _gemCount;
  Ref<Button> _highButton;
};

}  // namespace lumora
