/*
 * Plays a wheel game whose steps are led by taps, wheel stops and the ends of animator states. The
 * first tap claims all rounds at once in FirstSpin. When the normal wheel stops, the round's coins
 * join _winCoin; then OnStateEnd leads to the bonus wheel and another tap, or to the total when no
 * round is left. Collect claims the inbox entry, queries the wheel again and returns to
 * ReadyToSpin. _currentRound and _isBonusSpin tell each step which round and which wheel it
 * serves.
 */
#include "features/bonus/mega_wheel/mega_wheel_popup.h"

#include <fmt/format.h>

#include "account/common/inbox_claim.h"
#include "app/core/lumora.h"
#include "app/core/model/lm_model.h"
#include "app/core/requests/lm_http.h"
#include "app/framework/animation/animation_event_helper.h"
#include "app/framework/counters/number_count.h"
#include "features/bonus/mega_wheel/mega_wheel_jackpot_ui.h"
#include "features/bonus/wheel/wheel_module.h"
#include "platform/animation/animator.h"
#include "platform/templates/binder.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace lumora {
namespace {

constexpr char TRIGGER_INTRO[] = "DefaultIntro";
constexpr char TRIGGER_RESULT[] = "DefaultResult";
constexpr char TRIGGER_INTRO_BONUS[] = "BonusIntro";
constexpr char TRIGGER_RESULT_BONUS[] = "BonusResult";

constexpr std::string_view kLayerEvent = "sortinglayer_";
constexpr FailureAlert kCollectAlert{"ok", "WARNING"};
constexpr int kNoMultiplier = -1;

MegaWheelModel& WheelModel() { return Lumora::Instance().Model->MegaWheel; }

}  // namespace

LUMORA_COMPONENT(MegaWheelPopup);

void MegaWheelPopup::Bind(Binder& b) {
  FeaturePopup::Bind(b);
  b.Field("_start", _start);
  b.Field("_startButton", _startButton);
  b.Field("_gauge", _gauge);
  b.Field("_gaugePer", _gaugePer);
  b.Field("_wheelAnim", _wheelAnim);
  b.Field("_wheelEvent", _wheelEvent);
  b.Field("_wheelNormal", _wheelNormal);
  b.Field("_wheelBonus", _wheelBonus);
  b.Field("_wheelNormalCanvas", _wheelNormalCanvas);
  b.Field("_tapToSpin", _tapToSpin);
  b.Field("_tapToSpinButton", _tapToSpinButton);
  b.Field("_winUI", _winUI);
  b.Field("_winNumberCount", _winNumberCount);
  b.Field("_jackpotUI", _jackpotUI);
  b.Field("_resultUI", _resultUI);
  b.Field("_resultCollect", _resultCollect);
  b.Field("_resultText", _resultText);
  b.Field("_major", _major);
  b.Field("_minor", _minor);
  b.Field("_mini", _mini);
  b.Field("_currentJackpotText", _currentJackpotText);
  b.Field("_multiplieText", _multiplieText);
}

void MegaWheelPopup::OnCreate() {
  FeaturePopup::OnCreate();
  _wheelEvent->OnAnimationEnd.Subscribe(this, &MegaWheelPopup::OnStateEnd);
  _wheelEvent->OnCustomString.Subscribe(this, &MegaWheelPopup::OnLayerEvent);
  _startButton->onClick.Subscribe(this, &MegaWheelPopup::StartWheel);
  _tapToSpinButton->onClick.Subscribe(this, &MegaWheelPopup::OnTapToSpin);
  _resultCollect->onClick.Subscribe(this, [this] { StartRoutine(Collect()); });
  _wheelNormal->OnWheelComplete.Subscribe(this, &MegaWheelPopup::OnNormalResult);
  _wheelBonus->OnWheelComplete.Subscribe(this, &MegaWheelPopup::OnBonusResult);
  // The gauge only displays a value, so the player must not be able to drag it.
  _gauge->SetInteractable(false);
  _wheelAnim->SetNodeActive(false);
}

Routine MegaWheelPopup::Ready() {
  // ReadyToSpin shows _start but hides none of the other panels, so whatever an earlier visit left
  // on has to go off here.
  for (const Ref<Node>& panel : {_start, _tapToSpin, _winUI, _resultUI}) panel->SetActive(false);
  _wheelAnim->SetNodeActive(false);
  co_await Query(LMHTTP::Instance().QueryVIPWheel(), {.alert = kWarningAlert});
}

void MegaWheelPopup::OpenAction() {
  FeaturePopup::OpenAction();
  ReadyToSpin();
}

void MegaWheelPopup::CloseAction() {
  FeaturePopup::CloseAction();
  _currentRound.reset();
}

// Runs at opening and again after a successful Collect, so each game starts with no round, no
// bonus turn and no coins.
void MegaWheelPopup::ReadyToSpin() {
  _currentRound.reset();
  _isBonusSpin = false;
  _winCoin = 0;

  const float percent = WheelModel().Gauge.Get();
  _start->SetActive(true);
  _closeButton->SetNodeActive(true);
  // The model holds a percentage and the slider takes a fraction: 62.5 sets the slider to 0.625
  // and the text to 62.5%.
  _gauge->SetValue(percent / 100);
  _gaugePer->SetText(fmt::format("{}%", percent));
  _startButton->SetInteractable(WheelModel().Claimable);
}

// The spin is not offered here; OnStateEnd does that when the intro state ends.
void MegaWheelPopup::StartWheel() {
  _start->SetActive(false);
  _wheelAnim->SetNodeActive(true);
  _jackpotUI->Init();
}

void MegaWheelPopup::OfferSpin(bool isBonusSpin) {
  _isBonusSpin = isBonusSpin;
  _tapToSpin->SetActive(true);
}

void MegaWheelPopup::OnTapToSpin() {
  if (!IsOpen()) return;
  _tapToSpin->SetActive(false);
  // Without a round nothing has been claimed yet, so this tap makes the claim. Later taps play the
  // rounds it brought.
  if (_currentRound) {
    NextSpin();
  } else {
    StartRoutine(FirstSpin());
  }
}

Routine MegaWheelPopup::FirstSpin() {
  // The wheel turns without a target while the claim is under way; SetResultIndex gives it one
  // when the answer is in.
  _wheelNormal->StartSpin();
  _winUI->SetActive(true);
  _winNumberCount->SetZero();
  _closeButton->SetNodeActive(false);

  // Comes before the request, since clearing afterwards would also drop the rounds that the answer
  // brings.
  WheelModel().ClearClaimData();
  const RequestPtr claim = co_await LMHTTP::Instance().ClaimVIPWheel();
  if (!claim->IsSuccess()) {
    kWarningAlert.Open(claim);
    Close();
    co_return;
  }
  if (WheelModel().HasNextRound()) _currentRound = WheelModel().NextRound();
  // An answer without rounds and an index that the wheel does not accept both end the game.
  if (!_currentRound || !_wheelNormal->SetResultIndex(_currentRound->normalIndex)) RefuseResult();
}

void MegaWheelPopup::NextSpin() {
  // A bonus turn belongs to the round already in play, so only a normal turn takes a new one.
  // NextRound needs no check here, because OnStateEnd found a further round before this spin was
  // offered.
  if (!_isBonusSpin) _currentRound = WheelModel().NextRound();
  WheelModule& wheel = _isBonusSpin ? *_wheelBonus : *_wheelNormal;
  const int index = _isBonusSpin ? _currentRound->bonusIndex : _currentRound->normalIndex;
  // Unlike in FirstSpin, the index is known beforehand, so a missing segment is noticed before the
  // wheel moves.
  if (wheel.HasSegment(index)) {
    wheel.StartSpin(index);
  } else {
    RefuseResult();
  }
}

void MegaWheelPopup::RefuseResult() {
  kWarningAlert.Open(kUnplayableResult);
  Close();
}

// A wheel turns on while the popup closes, when the round is already forgotten.
void MegaWheelPopup::OnNormalResult() {
  if (!_currentRound) return;
  _winCoin += _currentRound->originalCoin;
  _wheelAnim->SetTrigger(TRIGGER_RESULT);
  _winNumberCount->SetNumber(_winCoin, true);
  _jackpotUI->Win(*_currentRound);
}

void MegaWheelPopup::OnBonusResult() {
  if (!_currentRound) return;
  // OnNormalResult has already added originalCoin, and this comes on top: with 100 and 200 the
  // round adds 300 to the total.
  _winCoin += _currentRound->multipliedCoin;
  _wheelAnim->SetTrigger(TRIGGER_RESULT_BONUS);
  _winNumberCount->SetNumber(_winCoin, true);
  _multiplieText->SetText(fmt::format("X{}", _currentRound->Multiplier));
}

void MegaWheelPopup::OnStateEnd(const std::string& state) {
  // BonusIntro reads _currentRound without a check, so a state that ends while the popup is not
  // open must not get that far.
  if (!IsOpen()) return;
  if (state == "DefaultIntro" || state == "Return_Default") {
    OfferSpin(false);
  } else if (state == "DefaultResultEFF") {
    // Whether another round follows decides if the current one gets a bonus turn; the last round
    // goes straight to the total.
    WheelModel().HasNextRound() ? BonusIntro() : AllSpinsComplete();
  } else if (state == "BonusIntro") {
    OfferSpin(true);
  } else if (state == "Multi") {
    // Plays the intro again, and its end offers the next normal spin.
    _wheelAnim->SetTrigger(TRIGGER_INTRO);
  }
}

void MegaWheelPopup::OnLayerEvent(const std::string& text) {
  const size_t start = text.find(kLayerEvent);
  if (start == std::string::npos) return;
  // The text "sortinglayer_12" gives the canvas order 12. When no number follows the prefix, the
  // order stays as it is.
  if (const auto order = StringUtil::TryParseInt(text.substr(start + kLayerEvent.size()))) {
    _wheelNormalCanvas->sortingOrder = *order;
  }
}

void MegaWheelPopup::BonusIntro() {
  _jackpotUI->ResetWin();
  // A bonusIndex of -1 skips the bonus wheel, and the next tap turns the normal wheel for the
  // following round.
  if (_currentRound->bonusIndex == kNoMultiplier) return OfferSpin(false);

  const std::string& jackpot = _currentRound->jackpotType;
  _wheelAnim->SetTrigger(TRIGGER_INTRO_BONUS);
  // The grand jackpot has no node of its own here, so all three stay off for it.
  _major->SetActive(jackpot == MegaWheelModel::MAJOR);
  _minor->SetActive(jackpot == MegaWheelModel::MINOR);
  _mini->SetActive(jackpot == MegaWheelModel::MINI);
  _currentJackpotText->SetNumber(WheelModel().GetJacpot(jackpot), false);
}

void MegaWheelPopup::AllSpinsComplete() {
  _winUI->SetActive(false);
  _resultUI->SetActive(true);
  // Cleared first, as the counter may still hold the total of the previous game.
  _resultText->SetZero();
  _resultText->SetNumber(_winCoin, true);
  _resultCollect->SetInteractable(true);
}

Routine MegaWheelPopup::Collect() {
  // Switched off before the first wait, so a second tap cannot send another claim.
  // AllSpinsComplete switches it on again.
  _resultCollect->SetInteractable(false);
  Spinner spinner;
  const InboxClaim claim = co_await ClaimInboxEntry(WheelModel().InboxID);
  // Ends up as the request that decides the outcome: the claim if it failed, otherwise the query
  // after it. The reward flies even when that query fails, because it has been claimed by then.
  RequestPtr last = claim.request;
  if (claim.IsSuccess()) last = co_await LMHTTP::Instance().QueryVIPWheel();
  spinner.Close();

  if (claim.IsSuccess()) FlyReward(claim.reward, _resultCollect->GetNode());
  if (!last->IsSuccess()) {
    kCollectAlert.Open(last);
    Close();
    co_return;
  }
  _wheelAnim->SetNodeActive(false);
  _resultUI->SetActive(false);
  ReadyToSpin();
}

}  // namespace lumora
