#pragma once

#include <array>
#include <deque>
#include <string>

#include "app/framework/popups/custom_popup_manager.h"
#include "platform/base/json.h"
#include "slot/app/screen/slot_ui_module.h"

namespace lumora {

class BroadCastUICongratItem;
class Popup;
class WaitForHTTPReq;

// The congratulations on the player's own big wins. They are fetched when a win's popup opens, and
// shown in three lanes once it has closed.
class BroadCastUICongrat final : public SlotUIModule {
 public:
  struct CongDTO {
    std::string userID;
    std::string userName;
    int avatarID = 0;
    std::string picture;
    int inboxID = 0;
    Json reward;  // The server has booked it already.
  };

  void Bind(Binder& b) override;
  void Ready();

  // A game calls these two itself around a jackpot that it shows without a popup.
  void QueryBroadcast();
  void PlayCong();

  bool Available() const;
  bool CanDisplayWinLike() const { return !IsPlaying; }

  bool ShortResolution = false;
  bool IsPlaying = false;

 private:
  static constexpr int kLanes = 3;

  void OnCreate() override;

  void OnPopupEvent(CustomPopupManager::Event event, const CustomPopup& popup);
  void OnOpenSlotPopup(const Popup& popup);
  void OnCloseSlotPopup(const Popup& popup);
  void OnQueryBroadCastCong(const WaitForHTTPReq& request);
  Routine PlayCongCoroutine();
  void PlayCongratulation();
  void OnCompleteDisappear(BroadCastUICongratItem& item);

  Ref<BroadCastUICongratItem> _templateCong;  // Lies in the first lane.
  float _space = 0;

  std::deque<CongDTO> _congratQueue;
  std::array<float, kLanes> _yPoses{};
  std::array<bool, kLanes> _usingYposes{};
};

}  // namespace lumora
