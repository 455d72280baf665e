/*
 * Runs the replay of a draw as a chain of states. Open fills every part and enters Loading, which
 * passes to Start after a fixed time; the start button leads to Playing, where the machine brings
 * out one number after another and then reports back, which leads to Result. ChangeState is the
 * one way between states: it starts the timed work in StateRoutine and switches the nodes in
 * UpdateView. Collecting claims the inbox entry if there is a prize, and Close then drops the draw
 * from the model and hands over to the popup.
 */
#include "features/minigames/lucky_ball/lucky_ball_result_view.h"

#include "account/common/inbox_claim.h"
#include "app/core/lumora.h"
#include "app/core/model/lm_model.h"
#include "app/core/sharing/share_feed.h"
#include "app/net/user/user.h"
#include "features/common/ball_drum.h"
#include "features/minigames/lucky_ball/lucky_ball_result_parts.h"
#include "platform/animation/animator.h"
#include "platform/templates/binder.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace lumora {
namespace {

constexpr float kBlowSeconds = 1.5f;
constexpr float kBallOutSeconds = 1.2f;
constexpr float kBallInSeconds = 0.5f;
constexpr float kNumberSeconds = 0.5f;
constexpr float kBeforeEndSeconds = 1;
constexpr float kAfterEndSeconds = 2;
constexpr float kLoadingSeconds = 2;

}  // namespace

// ---- The drum

LUMORA_COMPONENT(LuckyBallPrizeResultMachineTab);

void LuckyBallPrizeResultMachineTab::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_ballArr", _ballArr);
  b.Field("_winBallText", _winBallText);
  b.Field("_wheelAnim", _wheelAnim);
}

void LuckyBallPrizeResultMachineTab::Init(LuckyBallPrizeResultView& parent, LuckyBallModel& model) {
  _parent = &parent;
  _model = &model;
}

void LuckyBallPrizeResultMachineTab::UpdateData() {
  // The copy lets the replay run without reading the model again. With no draw it is empty, and
  // Play goes straight on to the ending.
  _numbers =
      _model->TommorowRoundInfos ? _model->TommorowRoundInfos->WinNumbers : std::vector<int>{};
}

void LuckyBallPrizeResultMachineTab::Play() { _play = StartRoutine(PlayCoroutine()); }

Routine LuckyBallPrizeResultMachineTab::PlayCoroutine() {
  // A new replay can be skipped again.
  _isSkip = false;
  for (size_t i = 0; i < _numbers.size(); ++i) {
    _wheelAnim->SetBool("isOn", true);
    BallsInPlay();
    co_await Seconds(kBlowSeconds);

    // The text has to be on the ball before the trigger brings it out.
    _winBallText->SetText(std::to_string(_numbers[i]));
    _parent->StateAnim().SetTrigger("isBallOut");
    _wheelAnim->SetBool("isOn", false);
    BallsAtRest();
    co_await Seconds(kBallOutSeconds);

    _parent->StateAnim().SetTrigger("isBallIn");
    // The tickets light up only now, after the ball has been shown, so they don't run ahead of the
    // drum.
    _parent->GetMyResultTab().MatchMyNumber(static_cast<int>(i), _numbers[i]);
    co_await Seconds(kBallInSeconds);

    // Only a further number needs the idle state again; after the last one the animator is left as
    // it is.
    if (i + 1 < _numbers.size()) _parent->StateAnim().SetTrigger("isIdle");
    // Trigger names count from 0: the first number fires "number0", the third "number2".
    _parent->WinNumberAnim().SetTrigger("number" + std::to_string(i));
    co_await Seconds(kNumberSeconds);
  }
  co_await Seconds(kBeforeEndSeconds);
  // Settles the tickets while the machine is still in its playing state, so the player sees their
  // prizes before the result comes in.
  _parent->GetMyResultTab().EndGame();
  co_await Seconds(kAfterEndSeconds);
  ResetBalls();
  _parent->OnCompletePlayState();
}

void LuckyBallPrizeResultMachineTab::Skip() {
  // A second call is ignored, or the tickets would be settled twice and the result entered twice.
  if (_isSkip) return;
  _isSkip = true;
  // The replay must stop before the short ending starts, or it would go on firing triggers and
  // report its own completion as well.
  _play.Stop();
  StartRoutine(SkipCoroutine());
}

Routine LuckyBallPrizeResultMachineTab::SkipCoroutine() {
  // The skip can come while the balls are still being mixed.
  BallsAtRest();
  _parent->WinNumberAnim().SetTrigger("isSkip");
  // Lights the matches of winning tickets that the stopped replay had not reached, then counts up
  // their prizes.
  _parent->GetMyResultTab().EndGame();
  co_await Seconds(kAfterEndSeconds);
  ResetBalls();
  _parent->OnCompletePlayState();
}

void LuckyBallPrizeResultMachineTab::BallsInPlay() { _ballArr->Mix(kWildMix); }
void LuckyBallPrizeResultMachineTab::BallsAtRest() { _ballArr->Settle(); }
void LuckyBallPrizeResultMachineTab::ResetBalls() { _ballArr->Freeze(); }

// ---- The view

LUMORA_COMPONENT(LuckyBallPrizeResultView);

void LuckyBallPrizeResultView::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_myResult", _myResult);
  b.Field("_winners", _winners);
  b.Field("_total", _total);
  b.Field("_machine", _machine);
  b.Field("_winningNumbers", _winningNumbers);
  b.Field("_loading", _loading);
  b.Field("_startButton", _startButton);
  b.Field("_skipButton", _skipButton);
  b.Field("_collectButton", _collectButton);
  b.Field("_okButton", _okButton);
  b.Field("_shareToggle", _shareToggle);
  b.Field("_stateAnim", _stateAnim);
  b.Field("_winNumberAnim", _winNumberAnim);
}

void LuckyBallPrizeResultView::OnCreate() {
  _startButton->onClick.Subscribe(this, &LuckyBallPrizeResultView::OnClickStart);
  _collectButton->onClick.Subscribe(this, &LuckyBallPrizeResultView::OnClickCollect);
  _okButton->onClick.Subscribe(this, &LuckyBallPrizeResultView::OnClickCollect);
  _skipButton->onClick.Subscribe(this, &LuckyBallPrizeResultView::OnClickSkip);
}

// Must run before Open, since the states and the reward are read through the popup kept here. The
// parts get this view and the popup's model.
void LuckyBallPrizeResultView::Init(LuckyBallPopup& parent) {
  _parent = &parent;
  LuckyBallModel& model = parent.model();
  _myResult->Init(*this, model);
  _winners->Init(*this, model);
  _total->Init(*this, model);
  _machine->Init(*this, model);
  _winningNumbers->Init(*this, model);
  _loading->Init(*this, model);
  _winners->SetNodeActive(false);
  _winningNumbers->SetNodeActive(false);
}

void LuckyBallPrizeResultView::UpdateData() {
  _machine->UpdateData();
  _myResult->UpdateData();
  _winners->UpdateData();
  _winningNumbers->UpdateData();
  // The total comes from the inbox entry that will be claimed, not from adding up the tickets.
  _total->UpdateData(RewardCoins());
  _loading->UpdateData();
  if (User::Me().IsGuest()) {
    // A guest gets no share toggle. Its on or off value is left alone, so CollectCoroutine also
    // checks that the toggle is visible.
    _shareToggle->SetNodeActive(false);
  } else {
    _shareToggle->SetNodeActive(true);
    _shareToggle->SetOnQuietly(Lumora::Instance().Model->ShareChecked.Luckyball);
  }
}

void LuckyBallPrizeResultView::Open() {
  // All parts are filled before the first state, so the loading time is a plain wait and not a
  // wait for data.
  UpdateData();
  ChangeState(ResultViewState::Loading);
}

// The popup runs the stages: the first starts while the popup is still hidden.
void LuckyBallPrizeResultView::ChangeState(ResultViewState state) {
  _parent->StartRoutine(StateRoutine(state));
  _currentState = state;
  UpdateView();
}

// Each case sets just the nodes that change on entering its state and relies on the states before
// it for the rest. Loading therefore also has to hide what the last showing left on.
void LuckyBallPrizeResultView::UpdateView() {
  LuckyBallJackpotUI& jackpot = _parent->JackpotUI();
  const auto& draw = _parent->model().TommorowRoundInfos;
  switch (_currentState) {
    case ResultViewState::Loading:
      _loading->SetNodeActive(true);
      _winningNumbers->SetNodeActive(false);
      _winners->SetNodeActive(false);
      _startButton->SetNodeActive(false);
      _skipButton->SetNodeActive(false);
      _machine->SetNodeActive(false);
      break;
    case ResultViewState::Start:
      _loading->SetNodeActive(false);
      // The draw is optional, and without one the jackpot keeps its old text.
      if (draw) jackpot.SetText(draw->ProgressivePrize);
      jackpot.ToCenter(false);
      jackpot.Show();
      _startButton->SetNodeActive(true);
      _machine->SetNodeActive(true);
      _winningNumbers->SetNodeActive(false);
      break;
    case ResultViewState::Playing:
      _startButton->SetNodeActive(false);
      _winningNumbers->SetNodeActive(true);
      _skipButton->SetNodeActive(true);
      break;
    case ResultViewState::Result:
      jackpot.ToLeft(true);
      // In this state the jackpot is shown anew only if the draw's status is a carry-over.
      if (draw && draw->ResultStatus == LuckyBallModel::PrevRoundsStatus::CarryOver) jackpot.Show();
      _winners->SetNodeActive(true);
      _winningNumbers->SetNodeActive(false);
      break;
  }
}

Routine LuckyBallPrizeResultView::StateRoutine(ResultViewState state) {
  switch (state) {
    case ResultViewState::Loading:
      // Moves on by itself; Start then waits for the player.
      co_await Seconds(kLoadingSeconds);
      ChangeState(ResultViewState::Start);
      break;
    case ResultViewState::Start:
      co_await NextFrame();
      _stateAnim->SetTrigger("isStart");
      _skipButton->SetNodeActive(true);  // The whole draw can be skipped.
      break;
    case ResultViewState::Playing:
      // The machine's node was switched on in Start, and it reports the end through
      // OnCompletePlayState.
      _machine->Play();
      co_await NextFrame();
      break;
    case ResultViewState::Result:
      _stateAnim->SetTrigger("isResult");
      _total->ShowCoinAnimation();
      co_await NextFrame();
      break;
  }
}

void LuckyBallPrizeResultView::Skip() {
  // Hidden at once, so one skip can't be followed by another press.
  _skipButton->SetNodeActive(false);
  _machine->Skip();
}

Coins LuckyBallPrizeResultView::RewardCoins() const {
  // No inbox entry counts as a reward of 0, which makes the total show a loss.
  const auto& inbox = _parent->model().TommorowRoundInboxInfo;
  return inbox ? inbox->Coins : 0;
}

void LuckyBallPrizeResultView::OnClickCollect() {
  const auto& inbox = _parent->model().TommorowRoundInboxInfo;
  // With nothing to claim, both buttons simply close the view.
  if (!inbox || inbox->Coins == 0) return Close();
  // Both buttons start the same claim, so both are locked until it is over.
  _collectButton->SetInteractable(false);
  _okButton->SetInteractable(false);
  StartRoutine(CollectCoroutine());
}

Routine LuckyBallPrizeResultView::CollectCoroutine() {
  // A copy, because the model may change while the claim is awaited. OnClickCollect has checked
  // that the entry is there.
  const LuckyBallModel::InboxInfo inbox = *_parent->model().TommorowRoundInboxInfo;
  if (_shareToggle->GetNode().IsActiveInScene() && _shareToggle->IsOn()) {
    ShareFeed::Share(ShareFeed::FeedType::LuckyBall, inbox.Coins);
  }
  // After a failure the tickets come back behind the alert.
  co_await CollectInboxEntry(inbox.InboxID, _collectButton->GetNode(),
                             {.alert = kWarningAlert, .waitsForAlert = false});
  // Unlocked after success and failure alike, or the next showing would start with dead buttons.
  _collectButton->SetInteractable(true);
  _okButton->SetInteractable(true);
  Close();
  co_await NextFrame();
}

void LuckyBallPrizeResultView::Close() {
  // From here on Draw() gives null in the parts. The reset comes before the popup's update, so the
  // popup sees a model without a draw.
  _parent->model().TommorowRoundInfos.reset();
  _parent->UpdateView();
}

}  // namespace lumora
