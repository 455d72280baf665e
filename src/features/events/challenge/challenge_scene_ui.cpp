/*
 * Drives the overlay of a challenge pack: the coin and gem counters, and a congratulations panel
 * whose button claims the pack's inbox entry. Init has to run first, because it sets the parent,
 * the model and the completion callback, and fills in the texts and pictures that the panel later
 * shows. OpenCongrat then reveals the panel, and a tap on collect runs CollectCoroutine. A
 * successful claim sends the rewards flying and runs the callback from OpenCongrat, while a failed
 * one reports to the parent scene instead. The complete button has its own path and runs the
 * callback that Init received.
 */
#include "features/events/challenge/challenge_scene_ui.h"

#include "account/common/failure_alert.h"
#include "account/common/spinner.h"
#include "app/core/effects/collect_effector.h"
#include "app/core/lumora.h"
#include "app/core/model/lm_model.h"
#include "app/core/requests/lm_http.h"
#include "app/core/text/emoji_font_util.h"
#include "app/framework/counters/number_count.h"
#include "app/net/user/user.h"
#include "features/events/challenge/challenge_card.h"
#include "features/events/challenge/challenge_scene.h"
#include "platform/animation/animator.h"
#include "platform/templates/binder.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace lumora {
namespace {

constexpr const char* kResult = "Result";
constexpr float kCollectSpinnerDim = 0.01f;

// Takes a pointer to member so that one null check serves the left, right and origin pictures. A
// pack type without sprites gives an empty picture.
Picture PictureOf(const ChallengeCardSprite* pictures, Picture ChallengeCardSprite::* which) {
  return pictures ? pictures->*which : Picture();
}

}  // namespace

LUMORA_COMPONENT(ChallengeSceneUI);

void ChallengeSceneUI::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_coin", _coin);
  b.Field("_gem", _gem);
  b.Field("_cong", _cong);
  b.Field("_btnCollect", _btnCollect);
  b.Field("_btnComplete", _btnComplete);
  b.Field("_coinDest", _coinDest);
  b.Field("_gemDest", _gemDest);
  b.Field("_rewardCoin", _rewardCoin);
  b.Field("_rewardGem", _rewardGem);
  b.Field("_rewardBonus", _rewardBonus);
  b.Field("_bonusDailySpin", _bonusDailySpin);
  b.Field("_cardLeft", _cardLeft);
  b.Field("_cardRight", _cardRight);
  b.Field("_cardLeftAdd", _cardLeftAdd);
  b.Field("_cardRightAdd", _cardRightAdd);
  b.Field("_cardOrigins", _cardOrigins);
}

void ChallengeSceneUI::OnCreate() {
  _cong->SetNodeActive(false);
  _btnCollect->onClick.Subscribe(this, &ChallengeSceneUI::OnCollect);
  _btnComplete->onClick.Subscribe(this, &ChallengeSceneUI::OnComplete);
}

void ChallengeSceneUI::Init(ChallengeScene& parent, Callback<> onComplete) {
  _parent = &parent;
  _onComplete = std::move(onComplete);
  _chModel = &Lumora::Instance().Model->Challenge;
  UpdateTopUI();
  UpdateRewards();
  UpdateCardImages();
  // OnCollect turns the button off and leaves it off, so a new pack needs it turned on here.
  _btnCollect->SetInteractable(true);
}

// ---- The counters

void ChallengeSceneUI::UpdateTopUI() {
  // The flag is down during both subscriptions, so an amount delivered while subscribing appears
  // at once. Later changes find it up and count towards the new amount.
  m_countsUp = false;
  User::Me().Coin.Subscribe(this, &ChallengeSceneUI::OnCoinChanged);
  User::Me().Gem.Subscribe(this, &ChallengeSceneUI::OnGemChanged);
  m_countsUp = true;
}

void ChallengeSceneUI::OnCoinChanged(const Coins& coins) { _coin->SetNumber(coins, m_countsUp); }

void ChallengeSceneUI::OnGemChanged(const int& gems) {
  _gem->SetNumber(static_cast<uint64_t>(gems), m_countsUp);
}

// ---- The congratulations

void ChallengeSceneUI::UpdateRewards() {
  _rewardCoin->SetText(EmojiFontUtil::GetCoins(_chModel->GetRewardCoin()));
  _rewardGem->SetText(EmojiFontUtil::GetGem(static_cast<int>(_chModel->GetRewardGems())));
  // The bonus is optional in the model. Its label and its icon follow the same flag, so they show
  // or hide together.
  const bool hasDailySpin = _chModel->GetBonusReward().has_value();
  _rewardBonus->SetNodeActive(hasDailySpin);
  _bonusDailySpin->SetActive(hasDailySpin);
  if (hasDailySpin) _rewardBonus->SetText(EmojiFontUtil::GetDailySpin("DAILY SPIN"));
}

// The left and right halves come from the current pack, and the same picture goes to the plain
// image and its "Add" twin. The origin images take their picture from the next pack type.
void ChallengeSceneUI::UpdateCardImages() {
  const ChallengeCardSprite* current = _parent->FindSprites(_chModel->PackType);
  const ChallengeCardSprite* next = _parent->FindSprites(_chModel->NextPackType);
  _cardLeft->SetPicture(PictureOf(current, &ChallengeCardSprite::left));
  _cardLeftAdd->SetPicture(PictureOf(current, &ChallengeCardSprite::left));
  _cardRight->SetPicture(PictureOf(current, &ChallengeCardSprite::right));
  _cardRightAdd->SetPicture(PictureOf(current, &ChallengeCardSprite::right));
  for (const Ref<Image>& image : _cardOrigins) {
    image->SetPicture(PictureOf(next, &ChallengeCardSprite::origin));
  }
}

void ChallengeSceneUI::OpenCongrat(Callback<> onCollect) {
  _onCollect = std::move(onCollect);
  _cong->SetNodeActive(true);
  // Clears a trigger left from an earlier collect, so that the result motion waits for the next
  // successful claim.
  _cong->ResetTrigger(kResult);
}

void ChallengeSceneUI::OnCollect() {
  // Turned off before the request starts, so a second tap cannot claim the same entry while the
  // first is under way.
  _btnCollect->SetInteractable(false);
  StartRoutine(CollectCoroutine());
}

Routine ChallengeSceneUI::CollectCoroutine() {
  Spinner spinner(kCollectSpinnerDim);
  const RequestPtr claim = co_await LMHTTP::Instance().ClaimInbox(_chModel->PackInboxID);
  spinner.Close();
  if (!claim->IsSuccess()) {
    // The alert is awaited first, so the scene moves on only after the player has dismissed it.
    // Nothing flies on this path, and `_onCollect` does not run.
    co_await kWarningAlert.Open(claim);
    co_return _parent->OnCongratsComplete();
  }

  CollectEffector& effector = *Lumora::Instance().Effector;
  const Vec3 start = _btnCollect->GetNode().WorldPosition();
  // Both kinds of reward start at the collect button, and an amount of zero is skipped. With 500
  // coins and 0 gems, only AddCoin is called.
  if (const Coins coins = _chModel->GetRewardCoin(); coins > 0) {
    effector.AddCoin(coins, start, _coinDest->WorldPosition());
  }
  if (const auto gems = static_cast<int>(_chModel->GetRewardGems()); gems > 0) {
    effector.AddGem(gems, start, _gemDest->WorldPosition());
  }
  _cong->SetTrigger(kResult);
  _onCollect.CallOnce();
}

void ChallengeSceneUI::OnComplete() { _onComplete.CallOnce(); }

}  // namespace lumora
