/*
 * Follows the user's coin balance once Init has subscribed to it.
 */
#pragma once

#include "platform/base/coins.h"
#include "slot/app/screen/lobby_ui_module.h"

namespace lumora {

class Animator;
class NumberCount;

// The player's coins.
class LobbyCoinUI final : public LobbyUIModule {
 public:
  void Bind(Binder& b) override;
  void Init() override;

 private:
  void UpdateUserCoin(Coins coins);

  Ref<NumberCount> _text;
  Ref<Animator> _popCoin;
  // Cleared by the first update, which sets the number without counting.
  bool _isFirst = true;
};

}  // namespace lumora
