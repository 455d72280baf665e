/*
 * Shows wins fetched from the server and claims the gems for a like. `QueryLoop` puts an answer
 * into `_dto` and `ShowLoop` plays it, both only while `Available` holds. The HTTP listener feeds
 * that test by counting the player's spins as chances. A shown panel ends in `Close`, reached
 * through `AutoClose` or, after a click, through `Claim`.
 */
#include "account/broadcast/broadcast_ui_win.h"

#include "account/broadcast/broadcast_ui_congrat.h"
#include "account/common/inbox_claim.h"
#include "app/core/lumora.h"
#include "app/core/requests/lm_http.h"
#include "app/net/user/user.h"
#include "framework/json/json_wrapper.h"
#include "framework/text/string_util.h"
#include "lobby/icons/icon_avatar.h"
#include "lobby/icons/icon_slot.h"
#include "platform/animation/animator.h"
#include "platform/animation/particle_emitter.h"
#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "slot/engine/machine/slot_machine.h"
#include "slot/engine/model/base_slot_model.h"

namespace lumora {
namespace {

using namespace JsonWrapper;

constexpr float kQueryInterval = 20;
// Shorter than the time a panel stays up, so `ShowLoop` comes round several times during one
// showing; `Play` then returns at its `IsPlaying` test.
constexpr float kPlayInterval = 2;
constexpr float kShownSeconds = 8;
constexpr char kDisappear[] = "disappear";

}  // namespace

LUMORA_COMPONENT(BroadCastUIWin);

void BroadCastUIWin::Bind(Binder& b) {
  SlotUIModule::Bind(b);
  b.Field("_likeButton", _likeButton);
  b.Field("_avatar", _avatar);
  b.Field("_slotIcon", _slotIcon);
  b.Field("_userName", _userName);
  b.Field("_wincoin", _wincoin);
  b.Field("_likeBT", _likeBT);
  b.Field("_particles", _particles);
}

void BroadCastUIWin::OnCreate() {
  _anim = GetNode().Get<Animator>();
  _likeButton->onClick.Subscribe(this, &BroadCastUIWin::OnClick);
  AllowLike(false);
}

void BroadCastUIWin::Ready(BroadCastUICongrat& cong) {
  // `Available` dereferences `_cong`, so it must be set before the loops get to run their checks.
  _cong = cong;
  ResetChance();
  SetNodeActive(true);
  StartRoutine(ShowLoop());
  StartRoutine(QueryLoop());
  LMHTTP::Instance().AddListener({this, &BroadCastUIWin::ServerLisnter});
}

void BroadCastUIWin::OnExit() {
  LMHTTP::Instance().RemoveListener({this, &BroadCastUIWin::ServerLisnter});
  ResetChance();
}

// Keeps the chances in step with the requests that go out. Three spins make `_reqChance` 3, and a
// "bet" request puts it back to 0, since chances count for the present bet only.
void BroadCastUIWin::ServerLisnter(const WaitForHTTPReq& request) {
  const std::string& proto = request.Proto;
  if (proto == "spin" || proto == "next" || proto == "choice" || proto == "freegame") AddChance();
  if (proto == "bet") ResetChance();
}

bool BroadCastUIWin::Available() const {
  return !ShortResolution && _reqChance > 0 && !_cong->IsPlaying && User::Me().EnableBroadCast;
}

Coins BroadCastUIWin::TotalBet() const { return slot->model->totalBet.Get(); }

Routine BroadCastUIWin::QueryLoop() {
  while (true) {
    co_await Seconds(kQueryInterval);
    // A failed test costs a whole interval: a chance won just afterwards waits for the next round,
    // up to 20 seconds.
    if (!Available()) continue;
    const RequestPtr query = co_await LMHTTP::Instance().QueryBroadcastLike(TotalBet());
    // A failed query leaves a waiting win in `_dto` as it is, but uses up a chance all the same.
    if (query->IsSuccess()) AddLikeDTO(query->Data);
    // A change of bet may have taken the chance meanwhile.
    if (_reqChance > 0) RemoveChance();
  }
}

void BroadCastUIWin::AddLikeDTO(const Json& json) {
  if (GetBoolean(json, "empty")) return;
  _dto = WinDTO{.avatarID = GetInt(json, "avatarID"),
                .picture = GetString(json, "picture"),
                .userName = GetString(json, "name"),
                .userID = GetString(json, "userID"),
                .winID = GetInt(json, "winID"),
                .slotID = GetInt(json, "slotID"),
                .winType = GetString(json, "winType"),
                .winCoin = GetULong(json, "winAmount"),
                .like = GetBoolean(json, "like")};
}

Routine BroadCastUIWin::ShowLoop() {
  while (true) {
    co_await Seconds(kPlayInterval);
    // `Available` knows nothing of the slot's state, so the panel is kept out of the states other
    // than idle and spinning here.
    const bool isCalm =
        currentState == SlotState::IdleState || currentState == SlotState::SpinState;
    if (isCalm && Available()) Play();
  }
}

void BroadCastUIWin::Play() {
  // A second run during a showing would start another `AutoClose` and lose the handle of the
  // first, which could then no longer be stopped.
  if (IsPlaying || !_dto) return;
  IsPlaying = true;
  // If win 7 is up and a query brings win 9, the like must still be claimed for 7.
  m_shownWinID = _dto->winID;
  _likeBT->SetActive(_dto->like);
  AllowLike(_dto->like);
  // `Claim` raises this trigger and `Close` raises it again, so one may be left over that would
  // take the new panel away.
  _anim->ResetTrigger(kDisappear);
  // The win type is itself the name of the trigger, so the animator needs one for whatever type
  // the server sends.
  _anim->SetTrigger(_dto->winType);
  _avatar->UpdateIcon(_dto->avatarID, _dto->picture);
  _slotIcon->UpdateIcon(_dto->slotID);
  _userName->SetText(_dto->userName);
  _wincoin->SetText(StringUtil::ToComma(_dto->winCoin));
  _autoCloseCoroutine = StartRoutine(AutoClose());
}

Routine BroadCastUIWin::AutoClose() {
  co_await Seconds(kShownSeconds);
  Close();
}

void BroadCastUIWin::Close() {
  _autoCloseCoroutine.Stop();
  _dto.reset();
  _anim->SetTrigger(kDisappear);
  AllowLike(false);
  IsPlaying = false;
}

// Switches the input and the pointer catching together, so a button that cannot be used does not
// hold the pointer either. `OnClick` turns off the input alone.
void BroadCastUIWin::AllowLike(bool allowed) {
  _likeButton->SetInteractable(allowed);
  _likeButton->GetNode().Get<Graphic>()->catchesPointer = allowed;
}

void BroadCastUIWin::OnClick() {
  if (!IsPlaying) return;
  // Keeps a second click from starting a second claim while the first is on its way.
  _likeButton->SetInteractable(false);
  StartRoutine(Claim());
  for (const Ref<ParticleEmitter>& particles : _particles) particles->Play();
}

// Stops the timer first, or it could close the panel while the answers are awaited. `IsPlaying`
// stays true until `Close` at the end, so `ShowLoop` cannot put up another win although this one
// is already disappearing.
Routine BroadCastUIWin::Claim() {
  _autoCloseCoroutine.Stop();
  const Ref<CollectEffector> effector = Lumora::Instance().Effector;
  // The gems appear before the server has answered. A good claim gives them their amount, and
  // otherwise they are destroyed.
  const Ref<CollectableEmitter> gems = effector->ShowGem(_likeBT->WorldPosition());
  _anim->SetTrigger(kDisappear);

  const RequestPtr like = co_await LMHTTP::Instance().ClaimBroadcastLike(m_shownWinID, TotalBet());
  const int inboxID = GetInt(like->Data, "inboxID");
  InboxClaim claim;
  // Without a positive ID nothing is claimed. The default `InboxClaim` has no request and so
  // counts as a failure.
  if (inboxID > 0) claim = co_await ClaimInboxEntry(inboxID);
  if (claim.IsSuccess()) {
    effector->AddGem(claim.reward.gems, gems);
  } else if (gems) {
    gems->DestroyForce();
  }
  Close();
}

std::string BroadCastUIWin::GetRandomWinType() {
  // The bounds are tested in rising order: 0.2 gives "hugewin", 0.45 gives "megawin", and 0.6 or
  // more gives "bigwin".
  const float draw = Random::Value();
  return draw < 0.3f ? "hugewin" : draw < 0.6f ? "megawin" : "bigwin";
}

}  // namespace lumora
