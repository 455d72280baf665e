/*
 * Polls the server for other players' wins while the player is in high-roller mode, and shows each
 * one on a panel that opens and closes again. Two routines share the work: Poll fetches and hands
 * a win to ShowWin, which fills the widgets and starts PlayAnim. StartHighBroadcast and
 * StopHighBroadcast, also bound as template handlers, switch the whole on and off together with
 * the node.
 */
#include "lobby/high/high_broadcast_lobby_ui.h"

#include "app/core/lumora.h"
#include "app/core/model/lm_model.h"
#include "app/core/model/slot_info.h"
#include "app/core/requests/lm_http.h"
#include "app/framework/counters/number_count.h"
#include "app/net/user/user.h"
#include "framework/json/json_wrapper.h"
#include "framework/screen/resolution_detecter.h"
#include "lobby/icons/icon_avatar.h"
#include "platform/animation/animator.h"
#include "platform/templates/binder.h"
#include "platform/ui/text.h"

namespace lumora {
namespace {

// The pause begins after an answer is handled, so wins come at least five seconds apart. With two
// seconds on show, PlayAnim has ended before the next win starts it again; keep the show time the
// shorter of the two.
constexpr float kPollSeconds = 5;
constexpr float kShowSeconds = 2;

}  // namespace

LUMORA_COMPONENT(HighBroadcastLobbyUI);

void HighBroadcastLobbyUI::Bind(Binder& b) {
  LobbyUIModule::Bind(b);
  b.Field("_anim", _anim);
  b.Field("_userNameText", _userNameText);
  b.Field("_userLevelText", _userLevelText);
  b.Field("_winTypeText", _winTypeText);
  b.Field("_slotNameText", _slotNameText);
  b.Field("_avatar", _avatar);
  b.Field("_winCoin", _winCoin);
  b.Handler("StartHighBroadcast", &HighBroadcastLobbyUI::StartHighBroadcast);
  b.Handler("StopHighBroadcast", &HighBroadcastLobbyUI::StopHighBroadcast);
  b.Handler("OnCompleteCloseAnim", &HighBroadcastLobbyUI::OnCompleteCloseAnim);
}

void HighBroadcastLobbyUI::Init() {
  LobbyUIModule::Init();
  Lumora::Instance().Resolution->AddListener(
      {this, &HighBroadcastLobbyUI::HandleResolutionListener}, true);
  SetNodeActive(false);
}

void HighBroadcastLobbyUI::HandleResolutionListener(ScreenResolution resolution, float /*ratio*/) {
  // Rests on the order of the enumerators: whatever stands at or before RESOLUTION_4_3 counts as
  // too square.
  ShortResolution = resolution <= ScreenResolution::RESOLUTION_4_3;
}

bool HighBroadcastLobbyUI::Available() const {
  return User::Me().EnableBroadCast && !ShortResolution;
}

void HighBroadcastLobbyUI::StartHighBroadcast() {
  // A second start while the poll is running changes nothing, so two polls never run side by side.
  if (_highBroadcastCoroutine.IsRunning()) return;
  SetNodeActive(true);
  _highBroadcastCoroutine = StartRoutine(Poll());
}

void HighBroadcastLobbyUI::StopHighBroadcast() {
  _highBroadcastCoroutine.Stop();
  _playAnimCoroutine.Stop();
  SetNodeActive(false);
}

Routine HighBroadcastLobbyUI::Poll() {
  // The flag is read once per round, so leaving high-roller mode ends the loop at the next pass,
  // not at once. While the panel is unavailable the rounds go on without a query, and polling
  // picks up again by itself.
  while (_model->HighRoller) {
    if (Available()) {
      const RequestPtr query = co_await LMHTTP::Instance().QueryHighBroadcast();
      // A failed query and an empty answer are treated alike: nothing is shown and the next round
      // tries again.
      if (query->IsSuccess() && !JsonWrapper::GetBoolean(query->Data, "empty"))
        ShowWin(query->Data);
    }
    co_await Seconds(kPollSeconds);
  }
}

void HighBroadcastLobbyUI::ShowWin(const Json& win) {
  using namespace JsonWrapper;
  // C++ wants these designators in the order of WinDTO's members, so a new entry must stand where
  // its member does.
  _dto = {.avatarID = GetInt(win, "avatarID"),
          .picture = GetString(win, "picture"),
          .userName = GetString(win, "name"),
          .userID = GetString(win, "userID"),
          .userLevel = GetInt(win, "userLevel"),
          .slotID = GetInt(win, "slotID"),
          .winType = GetString(win, "winType"),
          .winCoin = GetULong(win, "winAmount"),
          .like = GetBoolean(win, "like")};

  const Ref<SlotInfo> slot = SlotInfo::GetSlotInfo(_dto->slotID);
  _userNameText->SetText(_dto->userName);
  // A game unknown to this application still gets its win shown, with an empty name.
  _slotNameText->SetText(slot ? slot->Name : "");
  _winTypeText->SetText(_dto->winType);
  _avatar->UpdateIcon(_dto->avatarID, _dto->picture);
  _winCoin->SetNumber(_dto->winCoin, false);
  _playAnimCoroutine = StartRoutine(PlayAnim());
}

Routine HighBroadcastLobbyUI::PlayAnim() {
  _anim->SetBool("isopen", true);
  co_await Seconds(kShowSeconds);
  _anim->SetBool("isopen", false);
}

}  // namespace lumora
