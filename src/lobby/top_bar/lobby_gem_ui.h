/*
 * Follows the user's gem count once Init has subscribed to it.
 */
#pragma once

#include "slot/app/screen/lobby_ui_module.h"

namespace lumora {

class NumberCount;

// The player's gems.
class LobbyGemUI final : public LobbyUIModule {
 public:
  void Bind(Binder& b) override;
  void Init() override;

 private:
  void UpdateUserGem(int gems);

  Ref<NumberCount> _text;
  // True until the first update arrives.
  bool _isFirst = true;
};

}  // namespace lumora
