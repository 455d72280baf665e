#pragma once

#include "app/net/user/level_info.h"
#include "slot/app/screen/lobby_ui_module.h"

namespace lumora {

class NumberCount;
class PopupAnimator;
class Text;

// Announces a new level, and claims its reward.
class LobbyLevelUpUI final : public LobbyUIModule {
 public:
  void Bind(Binder& b) override;
  void Init() override;

 private:
  void OnCreate() override;
  void OnUpdateLevel(const LevelInfo& info);
  Routine LevelUP(LevelInfo info);

  Ref<NumberCount> _reward;
  Ref<Text> _txtLevel;
  Ref<PopupAnimator> _anim;
  float _thresholdTime = 2;  // How long the panel stays after the claim.
};

}  // namespace lumora
