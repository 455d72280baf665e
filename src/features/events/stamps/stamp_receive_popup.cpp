/*
 * Shows won stamps, flips the ones already owned over to their coin reward, and claims those coins
 * when the player leaves. Ready copies the result from the shared stamp model into the slots and
 * starts their tweens. Both buttons go through Leave, which notes the choice in the model and
 * starts ClaimCoroutine. That routine stores the notice setting, collects the inbox entry if there
 * is one to collect, and then closes the popup.
 */
#include "account/common/inbox_claim.h"
#include "app/core/constants.h"
#include "app/core/lumora.h"
#include "app/core/model/lm_model.h"
#include "app/core/requests/lm_http.h"
#include "app/framework/popups/custom_popup.h"
#include "app/net/user/save_data.h"
#include "app/net/user/user.h"
#include "features/events/stamps/delayed_spinner.h"
#include "features/events/stamps/stamp_nodes.h"
#include "framework/sound/sound_manager.h"
#include "framework/text/string_util.h"
#include "lobby/icons/icon_item.h"
#include "platform/animation/animator.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/toggle.h"

namespace lumora {
namespace {

constexpr float kSecondsBetweenStamps = 0.1f;
constexpr Vec3 kFacing{0, 0, 0};
// A quarter turn about the vertical axis shows a card from its edge, so the two sides can be
// swapped there unnoticed.
constexpr Vec3 kEdgeOn{0, 90, 0};
constexpr int kSetEmblem = -1;

StampCollectionModel& Model() { return Lumora::Instance().Model->StampCollection; }

}  // namespace

// Shows the stamps that a spin has won. One that the player owns already turns into coins.
class StampReceivePopup final : public CustomPopup {
 public:
  void Bind(Binder& b) override;

 private:
  void OnCreate() override;
  Routine Ready() override;
  void OpenAction() override;
  void CloseAction() override;

  void SetData();
  void ShowStamp(const Node& slot, const StampCollectionModel::StampInfo& info, float delay);
  void Leave(bool checkNow);
  void ApplyNotiToggle();
  void SetButtonsInteractable(bool interactable);
  Routine ClaimCoroutine();

  std::vector<Ref<Node>> _stampList;
  Ref<Button> _checkNowButton;
  Ref<Button> _closePopupButton;
  Ref<Toggle> _stampNotiToggle;  // On means that this popup is not wanted again.
  Ref<Animator> _stampAnimator;
  // Seconds before the first slot starts; the later slots add their own offset to it.
  float _flipDelay = 0;
  // Seconds for half a flip, so a whole flip takes twice as long. The label of a new stamp fades
  // in over the same time.
  float _flipDuration = 0;

  // The inbox entry and its coins are copied in SetData, and the claim works from these copies.
  int m_inboxID = StampCollectionModel::kNoInboxID;
  Coins m_coins = 0;
};

LUMORA_COMPONENT(StampReceivePopup);

void StampReceivePopup::Bind(Binder& b) {
  CustomPopup::Bind(b);
  b.Field("_stampList", _stampList);
  b.Field("_checkNowButton", _checkNowButton);
  b.Field("_closePopupButton", _closePopupButton);
  b.Field("_stampNotiToggle", _stampNotiToggle);
  b.Field("_stampAnimator", _stampAnimator);
  b.Field("_flipDelay", _flipDelay);
  b.Field("_flipDuration", _flipDuration);
}

void StampReceivePopup::OnCreate() {
  CustomPopup::OnCreate();
  _checkNowButton->onClick.Subscribe(this, [this] { Leave(true); });
  _closePopupButton->onClick.Subscribe(this, [this] { Leave(false); });
}

Routine StampReceivePopup::Ready() {
  // Without a received stamp the popup does not become ready and its slots are not filled, but the
  // loading screen is closed in both cases.
  _isReady = Model().bReceiveStamp;
  if (_isReady) {
    SetData();
    // ApplyNotiToggle locks the toggle on leaving, so it is unlocked again for each showing.
    _stampNotiToggle->SetInteractable(true);
    _stampNotiToggle->SetOn(!User::Me().EnableStampNoti);
  }
  Lumora::Instance().Popup->CloseLoading();
  co_return;
}

void StampReceivePopup::OpenAction() {
  CustomPopup::OpenAction();
  SoundManager::Instance().PlayFX(Constants::Sound::COMMON_POPUP);
  _stampAnimator->SetInteger("Card", static_cast<int>(Model().m_stampInfos.size()));
}

void StampReceivePopup::CloseAction() {
  CustomPopup::CloseAction();
  _stampAnimator->SetBool("Close", true);
}

void StampReceivePopup::SetData() {
  const StampCollectionModel& model = Model();
  // Slots without a stamp are hidden. The others start one after another: the third waits
  // _flipDelay + 2 * 0.1 seconds.
  for (size_t i = 0; i < _stampList.size(); ++i) {
    const bool isUsed = i < model.m_stampInfos.size();
    _stampList[i]->SetActive(isUsed);
    if (isUsed) {
      ShowStamp(*_stampList[i], model.m_stampInfos[i], _flipDelay + i * kSecondsBetweenStamps);
    }
  }
  m_inboxID = model.m_inboxID;
  m_coins = model.m_coins;
  // The default popup type offers only the check-now button.
  _closePopupButton->SetNodeActive(model.m_popupType != StampCollectionModel::kDefaultPopupType);
  SetButtonsInteractable(true);
  _stampAnimator->SetBool("Close", false);
}

void StampReceivePopup::ShowStamp(const Node& slot, const StampCollectionModel::StampInfo& info,
                                  float delay) {
  Node& stamp = *slot.Find("Stamp");
  Node& reward = *slot.Find("Reward");
  Node& particle = *reward.Find("Particle");
  Image& label = *stamp.Find("label")->Get<Image>();

  // Tweens left from an earlier showing would go on changing these nodes, so they are ended before
  // the start pose is set.
  KillTweens(stamp);
  KillTweens(reward);
  KillTweens(label);
  stamp.SetLocalRotation(kFacing);
  reward.SetLocalRotation(kEdgeOn);
  label.SetAlpha(0);
  stamp.Find("loadedImage")
      ->Get<IconItem>()
      ->UpdateIcon(info.season, info.stageId, info.setId, info.stampId);
  stamp.Find("setImage")
      ->Get<IconItem>()
      ->UpdateIcon(info.season, info.stageId, info.setId, kSetEmblem, /*isLarge=*/false,
                   /*isRecvPopup=*/true);
  const Node& stars = *stamp.Find("star");
  // Child 0 stands for rarity 1, so rarity 3 shows child 2. A rarity of 0 or less gives -1, which
  // shows no stars.
  StampNodes::ShowOnlyChild(stars, std::max(info.rarity, 0) - 1, stars.ChildCount());
  stamp.SetActive(true);
  reward.SetActive(!info.isNew);
  particle.SetActive(false);

  // A new stamp stays face up and only its label fades in; the flip below is for stamps already
  // owned.
  if (info.isNew) {
    FadeTo(label, 1, _flipDuration).Ease(Ease::InCubic).Delay(delay);
    return;
  }
  reward.Find("Reward")->SetActive(true);
  StampNodes::Write(reward, "Reward", StringUtil::ToComma(info.reward));
  // The flip has two halves. The stamp speeds up towards its edge, then the reward slows down to
  // face the player, which needs the extra _flipDuration in its delay. With a delay of 0.1 and a
  // duration of 0.3, the reward starts to turn at 0.4. The particle appears at the change of
  // sides.
  RotateTo(stamp, kEdgeOn, _flipDuration)
      .Ease(Ease::InCubic)
      .Delay(delay)
      .OnComplete({&particle, [&particle] { particle.SetActive(true); }});
  RotateTo(reward, kFacing, _flipDuration).Ease(Ease::OutCubic).Delay(delay + _flipDuration);
}

void StampReceivePopup::Leave(bool checkNow) {
  SoundManager::Instance().PlayFX(Constants::Sound::COMMON_TAB);
  // Must be set before the routine starts, because ClaimCoroutine reads it to find the pressed
  // button.
  Model().checkNow = checkNow;
  StartRoutine(ClaimCoroutine());
}

Routine StampReceivePopup::ClaimCoroutine() {
  ApplyNotiToggle();
  // With no coins or a negative inbox ID there is nothing to collect, and the popup closes
  // straight away.
  if (m_coins != 0 && m_inboxID >= 0) {
    // Locks both buttons during the request, so that a second press cannot start another claim.
    SetButtonsInteractable(false);
    const Ref<Button> pressed = Model().checkNow ? _checkNowButton : _closePopupButton;
    DelayedSpinner spinner(*this, DelayedSpinner::Time::Game);
    const InboxClaim claim =
        co_await CollectInboxEntry(m_inboxID, pressed->GetNode(), {.playsSound = true});
    // The spinner is taken away before the coin flight or the warning is awaited. The popup closes
    // after either of them, so a failed claim does not keep it open.
    spinner.Close();
    if (claim.IsSuccess()) {
      co_await claim.flight;
    } else {
      co_await kWarningAlert.Open(claim.request);
    }
  }
  Close();
}

void StampReceivePopup::ApplyNotiToggle() {
  _stampNotiToggle->SetInteractable(false);
  const bool wantsNotices = !_stampNotiToggle->IsOn();
  // The exchange stores the new choice and returns the old one, so an unchanged setting sends no
  // request.
  if (std::exchange(User::Me().EnableStampNoti, wantsNotices) == wantsNotices) return;
  // The choice is already stored for this session; it is sent on only when TransitionUser is 0.
  if (SaveData::TransitionUser() == 0) LMHTTP::Instance().ModifyUserSetting();
}

void StampReceivePopup::SetButtonsInteractable(bool interactable) {
  _checkNowButton->SetInteractable(interactable);
  _closePopupButton->SetInteractable(interactable);
}

}  // namespace lumora
