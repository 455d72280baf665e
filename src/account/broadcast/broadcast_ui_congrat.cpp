/*
 * Fetches the congratulations on the player's win and shows them one after another in a fixed set
 * of lanes. The opening of a win or jackpot popup sends the query, its answer fills the queue, and
 * the closing of the popup starts a coroutine that empties it. IsPlaying keeps that to one
 * coroutine at a time, and _usingYposes marks a lane as taken until its item reports that it has
 * disappeared.
 */
#include "account/broadcast/broadcast_ui_congrat.h"

#include <algorithm>

#include "account/broadcast/broadcast_ui_congrat_item.h"
#include "app/core/lumora.h"
#include "app/core/model/lm_model.h"
#include "app/core/popups/lm_popup_manager.h"
#include "app/core/requests/lm_http.h"
#include "app/net/user/user.h"
#include "framework/json/json_wrapper.h"
#include "framework/popups/auto_close_popup.h"
#include "framework/popups/popup_manager.h"
#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "slot/engine/machine/slot_machine.h"
#include "slot/engine/model/base_slot_model.h"

namespace lumora {
namespace {

constexpr float kFirstAfterSeconds = 1;
constexpr float kLeastGapSeconds = 1;
constexpr float kMostGapSeconds = 4;
constexpr float kLingerSeconds = 5;

}  // namespace

LUMORA_COMPONENT(BroadCastUICongrat);

void BroadCastUICongrat::Bind(Binder& b) {
  SlotUIModule::Bind(b);
  b.Field("_templateCong", _templateCong);
  b.Field("_space", _space);
}

void BroadCastUICongrat::OnCreate() {
  // The template itself stays hidden and marks the top lane: at y 100 with a space of 40, lane 0
  // lies at 100 and lane 1 at 60.
  _templateCong->SetNodeActive(false);
  const float top = _templateCong->GetNode().AnchoredPosition().y;
  for (int lane = 0; lane < kLanes; ++lane) _yPoses[lane] = top - _space * lane;
}

void BroadCastUICongrat::Ready() {
  Lumora::Instance().Popup->OnPopupEvent.Subscribe(this, &BroadCastUICongrat::OnPopupEvent);
  PopupManager::Instance().EventOpenPopup.Subscribe(this, &BroadCastUICongrat::OnOpenSlotPopup);
  PopupManager::Instance().EventClosePopup.Subscribe(this, &BroadCastUICongrat::OnCloseSlotPopup);
}

// Asked before the query and again before playing, so congratulations already queued stay there if
// the screen has turned narrow in between.
bool BroadCastUICongrat::Available() const {
  return User::Me().EnableBroadCast && !ShortResolution;
}

void BroadCastUICongrat::OnPopupEvent(CustomPopupManager::Event event, const CustomPopup& popup) {
  const PopupType type{popup.PopupType};
  // Popups of this manager are told apart by their type, those of PopupManager by whether their
  // node carries an IJackpotPopup.
  if (type != PopupType::SlotWinDefault && type != PopupType::SlotJackpotDefault) return;
  if (event == CustomPopupManager::Event::Added) QueryBroadcast();
  if (event == CustomPopupManager::Event::Remove) PlayCong();
}

void BroadCastUICongrat::OnOpenSlotPopup(const Popup& popup) {
  if (popup.GetNode().Get<IJackpotPopup>()) QueryBroadcast();
}

void BroadCastUICongrat::OnCloseSlotPopup(const Popup& popup) {
  if (popup.GetNode().Get<IJackpotPopup>()) PlayCong();
}

void BroadCastUICongrat::QueryBroadcast() {
  if (!Available()) return;
  const WinData win = Lumora::Instance().Model->GetWinData();
  if (win.winID == 0) return;
  LMHTTP::Instance().QueryBroadcastCong(win.winID, slot->model->totalBet.Get(),
                                        {this, &BroadCastUICongrat::OnQueryBroadCastCong});
}

void BroadCastUICongrat::OnQueryBroadCastCong(const WaitForHTTPReq& request) {
  using namespace JsonWrapper;
  // New entries go behind those still waiting from an earlier win, so they are shown in the order
  // they came.
  for (const Json& entry : request.Data["list"].Items()) {
    _congratQueue.push_back({.userID = GetString(entry, "userID"),
                             .userName = GetString(entry, "name"),
                             .avatarID = GetInt(entry, "avatarID"),
                             .picture = GetString(entry, "picture"),
                             .inboxID = GetInt(entry, "inboxID"),
                             .reward = entry["reward"]});
  }
}

void BroadCastUICongrat::PlayCong() {
  if (Available() && !IsPlaying) StartRoutine(PlayCongCoroutine());
}

// With two queued, the first shows after 1 second and the second 1 to 4 seconds later, and then
// the loop lingers for 5. A queue that is empty at the start gets that time as well, so an answer
// that arrives during it is still played.
Routine BroadCastUICongrat::PlayCongCoroutine() {
  IsPlaying = true;
  co_await Seconds(kFirstAfterSeconds);
  // The queue is looked at again after lingering: a win meanwhile cannot start the lanes itself.
  do {
    PlayCongratulation();
    co_await Seconds(_congratQueue.empty() ? kLingerSeconds
                                           : Random::Range(kLeastGapSeconds, kMostGapSeconds));
  } while (!_congratQueue.empty());
  IsPlaying = false;
}

void BroadCastUICongrat::PlayCongratulation() {
  const int lane = std::ranges::find(_usingYposes, false) - _usingYposes.begin();
  // With no lane free, find gives the end and so kLanes; the entry then stays at the front for a
  // later turn.
  if (_congratQueue.empty() || lane == kLanes) return;
  _usingYposes[lane] = true;
  BroadCastUICongratItem& item = Instantiate(*_templateCong, GetNode());
  item.SetNodeActive(true);
  item.SetIndex(lane, _yPoses[lane]);
  item.Play(_congratQueue.front(), {}, {this, &BroadCastUICongrat::OnCompleteDisappear});
  _congratQueue.pop_front();
}

void BroadCastUICongrat::OnCompleteDisappear(BroadCastUICongratItem& item) {
  // The lane is freed first, as Index belongs to the item whose node is about to be destroyed.
  _usingYposes.at(item.Index) = false;
  item.GetNode().Destroy();
}

}  // namespace lumora
