#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/base/json.h"
#include "slot/app/screen/slot_ui_module.h"

namespace lumora {

class Animator;
class BroadCastUICongrat;
class Button;
class IconAvatar;
class IconSlot;
class ParticleEmitter;
class Text;
class WaitForHTTPReq;

// The panel with another player's big win. Liking it earns gems. Each spin at the present bet
// allows one query for such a win.
class BroadCastUIWin final : public SlotUIModule {
 public:
  struct WinDTO {
    int avatarID = 0;
    std::string picture;
    std::string userName;
    std::string userID;
    int winID = 0;
    int slotID = 0;
    std::string winType;
    Coins winCoin = 0;
    bool like = false;  // It may be liked.
  };

  void Bind(Binder& b) override;
  void Ready(BroadCastUICongrat& cong);
  void OnExit() override;

  bool Available() const;
  // Takes the place of a win that has not been shown yet, unless the answer is empty.
  void AddLikeDTO(const Json& json);
  void Play();
  void Close();

  void AddChance() { ++_reqChance; }
  void RemoveChance() { --_reqChance; }
  void ResetChance() { _reqChance = 0; }
  static std::string GetRandomWinType();

  bool IsPlaying = false;
  bool ShortResolution = false;

 private:
  void OnCreate() override;

  void ServerLisnter(const WaitForHTTPReq& request);
  Routine QueryLoop();
  Routine ShowLoop();
  Routine AutoClose();
  void OnClick();
  Routine Claim();
  void AllowLike(bool allowed);
  Coins TotalBet() const;

  Ref<Button> _likeButton;
  Ref<IconAvatar> _avatar;
  Ref<IconSlot> _slotIcon;
  Ref<Text> _userName;
  Ref<Text> _wincoin;
  Ref<Node> _likeBT;
  std::vector<Ref<ParticleEmitter>> _particles;

  Ref<Animator> _anim;
  Ref<BroadCastUICongrat> _cong;
  RoutineHandle _autoCloseCoroutine;
  std::optional<WinDTO> _dto;
  int m_shownWinID = 0;  // A query may replace `_dto` while the panel is up.
  int _reqChance = 0;
};

}  // namespace lumora
