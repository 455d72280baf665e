/*
 * Runs a small slot machine whose results come from the server. Ready queries the status, and
 * OpenAction hands the popup to m_slot, which then drives it through IdleState, PlayState and
 * ResultState. Spin and GemSpin choose _spinType and start the machine; PlayState starts Claim,
 * which fills _model and stops the reels, and ResultState shows the win. Beside this, a countdown
 * queries the status again when it ends. Both paths write _model, so the renewal has to wait for a
 * running spin.
 */
#include "features/bonus/lucky_bonus/lucky_bonus_popup.h"

#include <fmt/format.h>

#include "account/common/inbox_claim.h"
#include "app/core/constants.h"
#include "app/core/lumora.h"
#include "app/core/model/element_at.h"
#include "app/core/model/lm_model.h"
#include "app/core/requests/lm_http.h"
#include "app/framework/counters/number_count.h"
#include "app/net/user/user.h"
#include "features/common/gem_stake.h"
#include "framework/sound/sound_manager.h"
#include "platform/animation/animator.h"
#include "platform/templates/binder.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace lumora {
namespace {

constexpr char FORMAT_PAY[] = "{0}\n{1}\n{2}";
constexpr int kPaysPerText = 3;
constexpr int kLastFillerID = 8;
constexpr Coins kLeastHit = 50'000;  // A win that shakes the machine.
constexpr float kCountSeconds = 1.5f;
constexpr float kHoldSeconds = 1;

RemainTimeChecker& Countdowns() { return *Lumora::Instance().Model->TimeChecker; }

}  // namespace

LUMORA_COMPONENT(LuckyBonusPopup);

void LuckyBonusPopup::Bind(Binder& b) {
  FeaturePopup::Bind(b);
  b.Field("_payGemText", _payGemText);
  b.Field("_paytableTexts", _paytableTexts);
  b.Field("_paytable", _paytable);
  b.Field("_paytableDimmed", _paytableDimmed);
  b.Field("_goodluckObject", _goodluckObject);
  b.Field("_freeSpinBtn", _freeSpinBtn);
  b.Field("_freeSpinCnt", _freeSpinCnt);
  b.Field("_gemSpinBtn", _gemSpinBtn);
  b.Field("_remainObject", _remainObject);
  b.Field("_remainTime", _remainTime);
  b.Field("_resultObject", _resultObject);
  b.Field("_resultCoin", _resultCoin);
  b.Field("_winParticle", _winParticle);
  b.Field("_LightAni", _LightAni);
  b.Field("_machineAni", _machineAni);
  b.Field("_soundLuckybonusSpin", _soundLuckybonusSpin);
  b.Field("_soundLuckybonusStop", _soundLuckybonusStop);
  b.Field("_symbolEffectWaitTime", _symbolEffectWaitTime);
  b.Field("_resultInterval", _resultInterval);
  b.Handler("Spin", &LuckyBonusPopup::Spin);
  b.Handler("GemSpin", &LuckyBonusPopup::GemSpin);
  b.Handler("ShowPayTable", &LuckyBonusPopup::ShowPayTable);
  b.Handler("Collect", &LuckyBonusPopup::Collect);
}

void LuckyBonusPopup::OnCreate() {
  FeaturePopup::OnCreate();
  _noCaching = true;
  // The machine sits on the popup's own node, so it is looked up here and not bound in Bind.
  m_slot = GetNode().Get<SmallSlot>();
}

Routine LuckyBonusPopup::Ready() {
  SetPayTableShown(false);
  co_await QueryStatus(kUsualSpinner);
}

void LuckyBonusPopup::OpenAction() {
  FeaturePopup::OpenAction();
  m_slot->Init();
  m_slot->Run(*this);
  _goodluckObject->SetActive(true);
  SoundManager::Instance().PlayFX(Constants::Sound::COMMON_POPUP);
  SendOpenEvent(Constants::HiEvents::LUCKYBONUS_START);
}

void LuckyBonusPopup::CloseAction() {
  // Left in place, the listener could still start a status query from a popup that is closing.
  StopRemainTime();
  // The machine's routine would end with the popup, when the close animation ends. Stopped now,
  // it sends no win's claim during that animation, which would pay coins that the popup never
  // shows flying. Its sounds play out.
  m_slot->Stop();
}

Task<bool> LuckyBonusPopup::QueryStatus(SpinnerDim spinner) {
  const RequestPtr query = LMHTTP::Instance().QueryLuckyBonus();
  if (!co_await Query(query, {.spinner = spinner})) {
    co_await kErrorAlert.Open(query);
    co_return false;
  }
  SetData(_queryData);
  co_return true;
}

void LuckyBonusPopup::SetData(const Json& answer) {
  _model.Read(answer);
  // With no seconds left, no listener is added, and so no renewal follows from this answer.
  if (_model.remainSeconds > 0) {
    constexpr RemainTimeType kType = RemainTimeType::LuckyBonus;
    Countdowns().Set(kType, _model.remainSeconds);
    Countdowns().AddListener(kType, {this, &LuckyBonusPopup::UpdateRemainTime});
    // Fills in the text now, without waiting for the listener's first call.
    UpdateRemainTime({kType, _model.remainSeconds});
  }
  UpdateView();
}

void LuckyBonusPopup::UpdateRemainTime(const Remaintime& left) {
  const int seconds = left.IsComplete ? 0 : left.Second;
  // Shows minutes and seconds only: 754 seconds left read 12:34.
  _remainTime->SetText(fmt::format("{:02}:{:02}", seconds / 60 % 60, seconds % 60));
  if (!left.IsComplete) return;
  // The listener goes before the new query starts; SetData adds it again if the answer brings
  // another countdown.
  StopRemainTime();
  StartRoutine(RenewFreeSpin());
}

void LuckyBonusPopup::StopRemainTime() {
  Countdowns().RemoveListener(RemainTimeType::LuckyBonus, this);
}

Routine LuckyBonusPopup::RenewFreeSpin() {
  // The answer would replace the win of a spin that is still being shown.
  co_await While([this] { return IsSpin(); });
  // QueryStatus has already shown the alert for a failed query, so only the closing is left to do.
  if (!co_await QueryStatus(kNoSpinner)) CloseWhenIdle();
}

bool LuckyBonusPopup::CanPayGems() const { return User::Me().Gem.Get() >= _model.paygem; }

void LuckyBonusPopup::UpdateView() {
  _freeSpinCnt->SetText(std::to_string(_model.chance));
  _payGemText->SetText(std::to_string(_model.paygem));
  // Exactly one of these three is shown: the free button when a spin is claimable, else the gem
  // button when the player can pay, else the countdown.
  _freeSpinBtn->SetNodeActive(_model.claimable);
  _gemSpinBtn->SetNodeActive(!_model.claimable && CanPayGems());
  _remainObject->SetActive(!_model.claimable && !CanPayGems());

  const auto pay = [this](int index) {
    // A pay that the list lacks is formatted as 0, which covers the time before the first paytable
    // arrives.
    return NumberCount::ToUnit(ElementAt(_model.coinList, index).value_or(0), 1000, 0);
  };
  for (int first = 0; const Ref<Text>& text : _paytableTexts) {
    // Each text takes three pays in reverse order: the first shows indexes 2, 1 and 0, the second
    // 5, 4 and 3.
    text->SetText(fmt::format(FORMAT_PAY, pay(first + 2), pay(first + 1), pay(first)));
    first += kPaysPerText;
  }
}

void LuckyBonusPopup::ShowPayTable() { SetPayTableShown(!_paytable->IsActiveSelf()); }

void LuckyBonusPopup::SetPayTableShown(bool shown) {
  _paytable->SetActive(shown);
  _paytableDimmed->SetActive(shown);
  // IsBusy keeps the button hidden when the paytable is closed in the middle of a spin.
  _closeButton->SetNodeActive(!shown && !IsBusy());
}

void LuckyBonusPopup::Spin(bool force) {
  if (!m_slot->CanSpin(force)) return;
  SoundManager::Instance().PlayFX(_soundLuckybonusSpin);
  // Has to be set before Play, because Claim reads it to tell the server which kind of spin this
  // is.
  _spinType = SpinType::Free;
  m_slot->Play();
}

void LuckyBonusPopup::GemSpin(bool force) {
  if (!m_slot->CanSpin(force)) return;
  SoundManager::Instance().PlayFX(_soundLuckybonusSpin);
  // The button's visibility dates from the last UpdateView, and the gems may have changed since
  // then.
  if (!CanPayGems()) return;
  // The stake comes off before the claim is sent; a successful answer then sets the balance from
  // usergem.
  AddGems(-_model.paygem);
  _spinType = SpinType::Gem;
  m_slot->Play();
}

void LuckyBonusPopup::IdleState() {
  _closeButton->SetNodeActive(true);
  SetBusy(false);
}

void LuckyBonusPopup::PlayState() {
  SetBusy(true);
  _closeButton->SetNodeActive(false);
  _LightAni->SetBool("isSpin", true);
  SoundManager::Instance().PlayFX(_soundLuckybonusStop);
  // Claim runs as a routine of its own, since PlayState is a plain function and cannot wait for
  // the answer.
  StartRoutine(Claim());
}

Routine LuckyBonusPopup::Claim() {
  // Copied before the wait, so that the request and the gem update after it speak of the same
  // spin.
  const bool costsGems = _spinType == SpinType::Gem;
  // A gem spin's stake stays off the gems after a failed claim, until an answer tells them.
  const RequestPtr claim = LMHTTP::Instance().ClaimLuckyBonus(costsGems ? "1" : "0");
  co_await claim;

  if (claim->IsSuccess()) {
    SetData(claim->Data);
    if (costsGems) User::Me().Gem.Set(_model.usergem);
    // On true the popup stays open and the machine goes on to show the result. Symbols it cannot
    // stop on end in Close, as does a failed claim.
    if (m_slot->StopOnSymbols(_model.symbol, kLastFillerID)) co_return;
    co_await kErrorAlert.Open(kUnplayableResult);
  } else {
    co_await kErrorAlert.Open(claim);
  }
  Close();
}

// The symbol effects, the coin display and the pause run strictly one after another. The hit pose
// and the win particle stay on through all three and are switched off last.
Routine LuckyBonusPopup::ResultState() {
  _goodluckObject->SetActive(false);
  SoundManager::Instance().StopFX(_soundLuckybonusStop.id);
  _LightAni->SetBool("isSpin", false);
  // The limit itself counts as a hit: 50,000 coins set the flag, 49,999 do not.
  _machineAni->SetBool("isHit", _model.coin >= kLeastHit);
  _winParticle->SetActive(true);

  co_await m_slot->HitSymbols(_symbolEffectWaitTime);
  co_await DisplayResult();
  co_await Seconds(_resultInterval);

  _machineAni->SetBool("isHit", false);
  _winParticle->SetActive(false);
}

Routine LuckyBonusPopup::DisplayResult() {
  SoundManager& sound = SoundManager::Instance();
  sound.PlayFX(Constants::Sound::COMMON_WIN);
  _resultObject->SetActive(true);
  _resultCoin->SetNumber(_model.coin, kCountSeconds);
  // The wait matches the length of the count, so the sound changes as the number lands. With the
  // one-second hold after it, the inbox entry is collected 2.5 seconds after the count starts.
  co_await Seconds(kCountSeconds);
  sound.StopFX(Constants::Sound::COMMON_WIN.id);
  sound.PlayFX(Constants::Sound::COMMON_WIN_STOP);
  co_await Seconds(kHoldSeconds);

  // The amount is cleared only after this call, which is given the node of the number still on
  // screen.
  co_await CollectInboxEntry(_model.inboxID, _resultCoin->GetNode());
  _resultCoin->SetZero();
  _resultObject->SetActive(false);
  _goodluckObject->SetActive(true);
  co_await NextFrame();
}

}  // namespace lumora
