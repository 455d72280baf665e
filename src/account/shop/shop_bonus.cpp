#include "account/shop/shop_bonus.h"

#include <fmt/format.h>

#include <cmath>

#include "account/common/countdown_label.h"
#include "account/common/inbox_claim.h"
#include "account/shop/shop_popup.h"
#include "account/shop/shop_state.h"
#include "app/core/constants.h"
#include "app/core/lumora.h"
#include "app/core/requests/lm_http.h"
#include "app/framework/counters/number_count.h"
#include "app/net/user/user.h"
#include "framework/sound/sound_manager.h"
#include "platform/animation/animator.h"
#include "platform/templates/binder.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace lumora {
namespace {

constexpr float kDrainSeconds = 0.5f;

// "150K": whole units.
std::string InUnits(int64_t coins) {
  constexpr int64_t kFirstUnit = 1000;
  return NumberCount::ToUnit(coins, kFirstUnit, 0);
}

}  // namespace

LUMORA_COMPONENT(ShopBonus);

void ShopBonus::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_collectable", _collectable);
  b.Field("_collectButton", _collectButton);
  b.Field("_shopBonus", _shopBonus);
  b.Field("_ubCollectable", _ubCollectable);
  b.Field("_questionButton", _questionButton);
  b.Field("_remainTime", _remainTime);
  b.Field("_infoBox", _infoBox);
  b.Field("_infoText", _infoText);
  b.Field("_infoVip", _infoVip);
  b.Handler("ThrowCoin", &ShopBonus::ThrowCoin);
}

void ShopBonus::OnCreate() {
  if (_collectButton) _collectButton->onClick.Subscribe(this, &ShopBonus::OnCollectButton);
  if (_questionButton) _questionButton->onClick.Subscribe(this, &ShopBonus::OnQuestionButton);
  _anim = GetNode().Get<Animator>();
}

void ShopBonus::Open() {
  _remainTime->Listen(RemainTimeType::ShopBonus, {this, &ShopBonus::OnCountdownEnd});
  _anim->Play("Idle");
  _anim->ResetTrigger("Claimed");
  _anim->ResetTrigger("IsClick");
  UpdateDisplay();
}

void ShopBonus::Close() {
  _remainTime->Stop();
  StopAllRoutines();
  // The server books a claim whether or not its animation gets to play.
  if (!_claimReq) return;
  if (_claimReq->IsDone()) {
    ThrowCoin();
  } else {
    _claimReq->OnComplete({this, &ShopBonus::ThrowCoin});
  }
}

void ShopBonus::UpdateDisplay() {
  const bool hasBonus = shop::Model().HasShopBonus;
  hasBonus ? Collectable() : UnCollectable();
  _anim->SetBool("isCollect", hasBonus);
}

void ShopBonus::Collectable() {
  if (!_collectable) return;
  _collectable->SetActive(true);
  _collectButton->SetInteractable(true);
  _ubCollectable->SetActive(false);
  _shopBonus->SetNumber(shop::Model().ShopBonusCoin, false);
}

void ShopBonus::UnCollectable() {
  _collectButton->SetInteractable(false);
  if (!_ubCollectable) return;
  _ubCollectable->SetActive(true);
  _collectable->SetActive(false);
  // Only hidden: the question button still takes it for open, and its next tap closes it.
  _infoBox->SetActive(false);
  _remainTime->Refresh();
}

// An answer that leaves no countdown comes back here from inside the refresh, and starts no other.
void ShopBonus::OnCountdownEnd() {
  if (!m_refreshing.IsRunning()) m_refreshing = StartRoutine(ReqeustShopBonus());
}

Routine ShopBonus::ReqeustShopBonus() {
  const RequestPtr refresh = co_await shop::Refresh();
  if (refresh->IsSuccess()) UpdateDisplay();
}

void ShopBonus::OnCollectButton() {
  SoundManager::Instance().PlayFX(Constants::Sound::COMMON_COLLECT);
  StartRoutine(CollectShopBonus());
}

Routine ShopBonus::CollectShopBonus() {
  _collectButton->SetInteractable(false);
  Lumora::Instance().Popup->HighlightCoin();
  _anim->SetTrigger("IsClick");

  LMHTTP& http = LMHTTP::Instance();
  RequestPtr claim = co_await http.ClaimShopBonus();
  if (claim->IsSuccess()) {
    claim = _claimReq = http.ClaimInbox(shop::Model().ShopBonusInboxID);
    co_await claim;
  }
  if (claim->IsError()) co_return co_await ReportAndCloseShop(claim);

  co_await http.QueryOffer();
  _anim->SetTrigger("Claimed");
  UpdateDisplay();
}

Routine ShopBonus::ReportAndCloseShop(RequestPtr failed) {
  co_await kWarningAlert.Open(failed);
  if (const auto popup = GetNode().GetInParents<ShopPopup>()) popup->Close();
}

void ShopBonus::ThrowCoin() {
  FlyReward(InboxReward::GetReward(std::exchange(_claimReq, nullptr)), _collectButton->GetNode(),
            {this, [this] { _shopBonus->SetNumber(0, kDrainSeconds); }});
}

void ShopBonus::OnQuestionButton() { _isInfoOpen ? CloseInfo() : OpenInfo(); }

void ShopBonus::OpenInfo() {
  const ShopModel& model = shop::Model();
  const float product = static_cast<float>(model.ShopBonusNextCoin) * model.ShopBonusMultiplier;
  _infoBox->SetActive(true);
  _infoVip->SetText(std::string(EnumName(User::Me().VIPInfo.Get().grade)));
  _infoText->SetText(
      fmt::format("{} x {} = <#ffcc00>{}", InUnits(static_cast<int64_t>(model.ShopBonusNextCoin)),
                  model.ShopBonusMultiplier, InUnits(std::llround(std::trunc(product)))));
  _isInfoOpen = true;
}

void ShopBonus::CloseInfo() {
  _infoBox->SetActive(false);
  _isInfoOpen = false;
}

}  // namespace lumora
