#pragma once

#include <optional>
#include <string>

#include "platform/base/coins.h"
#include "platform/base/json.h"
#include "platform/routines/routine.h"
#include "slot/app/screen/lobby_ui_module.h"

namespace lumora {

class Animator;
class IconAvatar;
class NumberCount;
class Text;
enum class ScreenResolution;

// Slides other players' high-roller wins in, one after another. The lounge's template starts it.
class HighBroadcastLobbyUI final : public LobbyUIModule {
 public:
  struct WinDTO {
    int avatarID = 0;
    std::string picture;
    std::string userName;
    std::string userID;
    int userLevel = 0;
    int slotID = 0;
    std::string winType;
    Coins winCoin = 0;
    bool like = false;
  };

  void Bind(Binder& b) override;
  void Init() override;

  void StartHighBroadcast();
  void StopHighBroadcast();
  void OnCompleteCloseAnim() { _playAnimCoroutine.Stop(); }

  bool Available() const;

  bool ShortResolution = false;  // The screen is too square for the panel.
  bool IsPlaying = false;

 private:
  void OnDeactivate() override { StopHighBroadcast(); }
  void HandleResolutionListener(ScreenResolution resolution, float ratio);
  Routine Poll();
  void ShowWin(const Json& win);
  Routine PlayAnim();

  Ref<Animator> _anim;
  Ref<Text> _userNameText;
  Ref<Text> _userLevelText;
  Ref<Text> _winTypeText;
  Ref<Text> _slotNameText;
  Ref<IconAvatar> _avatar;
  Ref<NumberCount> _winCoin;

  std::optional<WinDTO> _dto;  // The win shown last.
  RoutineHandle _highBroadcastCoroutine;
  RoutineHandle _playAnimCoroutine;
};

}  // namespace lumora
