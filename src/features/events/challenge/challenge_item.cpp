/*
 * Fills one mission row and passes its buttons on to the popup that owns it. `UpdateItem` stores
 * the mission and chooses between the ongoing view, the waiting view and a hidden row. The
 * requests behind refresh and collect run as routines of the popup, which afterwards updates its
 * rows through `UpdateItem` again.
 */
#include "features/events/challenge/challenge_item.h"

#include <fmt/format.h>

#include "app/core/lumora.h"
#include "app/core/model/lm_model.h"
#include "app/core/popups/lm_popup_manager.h"
#include "app/core/text/emoji_font_util.h"
#include "features/events/challenge/challenge_popup.h"
#include "framework/text/string_util.h"
#include "lobby/icons/icon_slot.h"
#include "platform/templates/binder.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "slot/app/events/challenge_slider.h"

namespace lumora {
namespace {

constexpr int kMinute = 60;
constexpr int kHour = 60 * kMinute;
constexpr int kDay = 24 * kHour;

const PopupMessage kChangeQuestion{
    .message =
        "Challenge change is possible only once a day.\nAre you sure you want to change "
        "this Challenge?",
    .title = "Challenge Change",
    .submit = "Yes",
    .cancel = "No"};

}  // namespace

LUMORA_COMPONENT(ChallengeItem);

void ChallengeItem::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_ongoingObject", _ongoingObject);
  b.Field("_nextObject", _nextObject);
  b.Field("_progressBG", _progressBG);
  b.Field("_completeBG", _completeBG);
  b.Field("_iconSlot", _iconSlot);
  b.Field("_iconSocial", _iconSocial);
  b.Field("_iconAnySlot", _iconAnySlot);
  b.Field("_message", _message);
  b.Field("_sliderText", _sliderText);
  b.Field("_rewardGold", _rewardGold);
  b.Field("_rewardPoint", _rewardPoint);
  b.Field("_remainTime", _remainTime);
  b.Field("_slider", _slider);
  b.Field("_btnRefresh", _btnRefresh);
  b.Field("_btnCollect", _btnCollect);
  b.Field("_btnGonow", _btnGonow);
}

void ChallengeItem::OnCreate() {
  _btnRefresh->onClick.Subscribe(this, &ChallengeItem::OnRefresh);
  _btnCollect->onClick.Subscribe(this, &ChallengeItem::OnCollect);
  _btnGonow->onClick.Subscribe(this, &ChallengeItem::OnGonow);
}

// Looks the popup up early; `Parent` keeps the result and searches again only while it has none.
void ChallengeItem::OnStart() { Parent(); }

ChallengePopup& ChallengeItem::Parent() {
  if (!_parent) _parent = GetNode().GetInParents<ChallengePopup>();
  return *_parent;
}

Vec3 ChallengeItem::ButtonPosition() const { return _btnCollect->GetNode().WorldPosition(); }

void ChallengeItem::UpdateItem(std::optional<ChallengeModel::Challenge> mission) {
  Challenge = std::move(mission);
  const bool isPackFull = Lumora::Instance().Model->Challenge.IsComplted();
  // An uncollected mission is shown even when the pack is full, so its reward can still be taken.
  // A collected one shows the waiting view while the pack has room; with a full pack, or with no
  // mission, the row is hidden.
  if (Challenge && !Challenge->Collected) {
    Ongoing();
  } else if (Challenge && !isPackFull) {
    NextChallenge();
  } else {
    SetNodeActive(false);
  }
}

void ChallengeItem::NextChallenge() {
  SetNodeActive(true);
  _ongoingObject->SetActive(false);
  _nextObject->SetActive(true);
}

void ChallengeItem::Ongoing() {
  const ChallengeModel::Challenge& mission = *Challenge;
  const bool completed = mission.IsCompleted();
  SetNodeActive(true);
  _ongoingObject->SetActive(true);
  _nextObject->SetActive(false);
  _progressBG->SetActive(!completed);
  _completeBG->SetActive(completed);

  // Exactly one of the three icons is on: a social mission shows the social icon, otherwise slot
  // ID 0 means any slot and another ID shows that slot's own icon.
  _iconSocial->SetActive(mission.IsSocial);
  _iconSlot->SetNodeActive(!mission.IsSocial && mission.SlotID != 0);
  _iconAnySlot->SetActive(!mission.IsSocial && mission.SlotID == 0);
  if (!mission.IsSocial && mission.SlotID != 0) _iconSlot->UpdateIcon(mission.SlotID);

  _message->SetText(mission.Message);
  _slider->UpdateSlider(mission.Current, mission.Max, 0);
  _sliderText->SetText(fmt::format("{} / {} ", StringUtil::ToComma(mission.Current),
                                   StringUtil::ToComma(mission.Max)));
  _rewardGold->SetText(EmojiFontUtil::GetCoins(mission.Coins));
  _rewardPoint->SetText(EmojiFontUtil::GetChallengePoint(mission.Points));
  _btnRefresh->SetInteractable(Lumora::Instance().Model->Challenge.Changeable);
  // Collect and go-now exclude each other: a finished mission can only be collected, an unfinished
  // one only played.
  _btnCollect->SetNodeActive(completed);
  _btnGonow->SetNodeActive(!completed);
}

void ChallengeItem::UpdateRemainTime(int seconds) {
  // The time is written only for a completed mission; other rows keep the text they have.
  if (!Challenge || !Challenge->IsCompleted()) return;
  // Whole days are taken off before the hours are counted. 7384 seconds give 2 hours, 3 minutes
  // and 4 seconds, shown as 02:03:04.
  _remainTime->SetText(fmt::format("{:02}:{:02}:{:02}", seconds % kDay / kHour,
                                   seconds % kHour / kMinute, seconds % kMinute));
}

void ChallengeItem::OnRefresh() {
  // Checked here as well as on the button's state, since a completed mission must not be exchanged
  // and `UpdateItem` does not turn the button off for it.
  if (!Challenge || Challenge->IsCompleted()) return;
  Lumora::Instance().Popup->OpenSystemConfirm(
      kChangeQuestion,
      {this, [this] { Parent().StartRoutine(Parent().ItemRefreshCoroutine(this)); }});
}

// Started on the popup and not on the row, because the `UpdateAll` at the routine's end may hide
// this very row.
void ChallengeItem::OnCollect() { Parent().StartRoutine(Parent().ItemCollectCoroutine(this)); }

void ChallengeItem::OnGonow() { Parent().Gonow(*this); }

}  // namespace lumora
