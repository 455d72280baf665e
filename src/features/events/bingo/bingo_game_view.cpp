/*
 * Runs the board: it builds the card from the bingo model and plays each draw. A draw goes from
 * OnButtonPlay to ClaimBingo, which waits for the server, then to OnBingoCheck, which flies the
 * ball to its cell or shows a miss, and on to GoOn, which draws again or unlocks the buttons. A
 * completed line leaves that path and opens a prize view. _matrix and _ballTarget must keep the
 * same order, as one index serves both.
 */
#include "features/events/bingo/bingo_game_view.h"

#include <fmt/format.h>

#include <algorithm>

#include "account/common/failure_alert.h"
#include "app/core/countdown/remain_time_checker.h"
#include "app/core/lumora.h"
#include "app/core/model/element_at.h"
#include "app/core/model/lm_model.h"
#include "app/core/requests/lm_http.h"
#include "features/common/ball_drum.h"
#include "features/events/bingo/bingo_popup.h"
#include "features/events/bingo/bingo_stage_ui.h"
#include "framework/sound/sound_manager.h"
#include "framework/text/string_util.h"
#include "platform/animation/animator.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace lumora {
namespace {

constexpr int kCells = 25;
// The middle of 25 cells counted from 0, with 12 cells on each side.
constexpr int kFreeCell = 12;
constexpr int kLines = 12;
constexpr int kStages = static_cast<int>(BingoStage::Stage5);
constexpr const char* kBallColours[] = {"Red_Ball", "Blue_Ball", "Green_Ball", "Purple_Ball",
                                        "Yellow_Ball"};
// Where "Ball_Move", the parent of the targets, lies from the parent of the drawn ball.
constexpr Vec3 kTargetOffset{263, -68, 0};

constexpr const char* kIdleState = "Bingo_Board_PlayWait";
constexpr const char* kBallOut = "BallOut";
// These go to the animator as the integers 0, 1 and 2, so their order must match what it expects.
enum BallOut { kDrawing, kNoMatch, kMatch };

constexpr float kMixSeconds = 2;
constexpr float kSettleSeconds = 0.5f;
constexpr float kReadBallSeconds = 1;
constexpr float kMissSeconds = 0.5f;
constexpr float kFlightSeconds = 1;
constexpr float kAutoPauseSeconds = 1;
constexpr float kBeforeLineSeconds = 0.5f;
constexpr float kLineSeconds = 1;
constexpr float kCallerDelay = 1.5f;
constexpr float kCelebrationSeconds = 3;

void Play(const SFXAudioClipInfo& sound, float delay = 0) {
  SoundManager::Instance().PlayFX(sound, delay);
}

RemainTimeChecker& Countdowns() { return *Lumora::Instance().Model->TimeChecker; }

void Mark(Node& cell, bool isMarked) {
  cell.Get<Animator>()->SetEnabled(isMarked);
  cell.Find("Text_BG")->SetActive(isMarked);
}

}  // namespace

LUMORA_COMPONENT(BingoBall);
LUMORA_COMPONENT(BingoGameView);

void BingoGameView::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_closeButton", _closeButton);
  b.Field("_leftdraws", _leftdraws);
  b.Field("_leftdays", _leftdays);
  b.Field("_lefthours", _lefthours);
  b.Field("_bingoBalls", _bingoBalls);
  b.Field("_popCompleted", _popCompleted);
  b.Field("_popAllCompleted", _popAllCompleted);
  b.Field("_popHelp", _popHelp);
  b.Field("_popOops", _popOops);
  b.Field("_popPurchase", _popPurchase);
  b.Field("_stageUIList", _stageUIList);
}

void BingoGameView::OnCreate() {
  const Node& board = GetNode();
  _helpBtn = board.Find("HelpBT")->Get<Button>();
  _stageBtn = board.Find("StageBT")->Get<Button>();
  _playBtn = board.Find("Btn_Play")->Get<Button>();
  _autoBtn = board.Find("Btn_Auto")->Get<Toggle>();
  _isAutoBtn = board.Find("Btn_Auto/Background")->Get<Button>();
  _animator = board.Find("Stage")->Get<Animator>();

  _helpBtn->onClick.Subscribe(this, &BingoGameView::OnButtonHelp);
  _stageBtn->onClick.Subscribe(this, &BingoGameView::OnButtonStage);
  _playBtn->onClick.Subscribe(this, &BingoGameView::OnButtonPlay);
  _autoBtn->onValueChanged.Subscribe(this, &BingoGameView::OnButtonAuto);
  _isAutoBtn->onClick.Subscribe(this, &BingoGameView::OnButtonAutoPlay);
  _closeButton->onClick.Subscribe(this, &BingoGameView::CloseBingo);
}

BingoPopup& BingoGameView::Popup() const { return *_parent; }

void BingoGameView::Open() {
  IBingoPopView::Open();
  // Init hides these views and hands them the board, so a reopened board starts with none of them
  // showing. The purchase view also sorts its packs here.
  for (const auto& view : {_popCompleted, _popAllCompleted, _popHelp, _popOops, _popPurchase}) {
    view->Init(*this);
  }
  SetBingoGameUI();
}

void BingoGameView::Close() {
  ClearLists();
  IBingoPopView::Close();
  Countdowns().RemoveListener(RemainTimeType::Event, this);
}

void BingoGameView::CloseBingo() {
  Close();
  _parent->Close();
}

void BingoGameView::ClearLists() {
  _matrix.clear();
  _balls.clear();
  _ballTarget.clear();
  _lines.clear();
}

void BingoGameView::SetBingoGameUI() {
  BingoModel& bingo = Bingo();
  _autoBtn->SetOn(false);
  GetNode()
      .Find("GridText02/Value")
      ->Get<Text>()
      ->SetText(StringUtil::ToComma(bingo.GetCurrentStagePrize()));
  UpdateLeftdrawsText();

  // The two builders below append to the lists, so a rebuild without this would keep the old
  // entries in front.
  ClearLists();
  BuildCard();
  FindBallsAndLines();
  _bingoBalls->Settle();  // The board may have been closed in the middle of a draw.
  GetNode().Find("Stage/Ball_All")->SetActive(true);
  GetNode().Find("Stage/Bingo_On")->SetActive(false);

  _animator->SetEnabled(true);
  _animator->SetBool("isCompleted", false);
  // The intro needs at most one number in the model and a flag that is still false. The exchange
  // sets the flag as it reads it, so reopening the same stage goes straight to the idle state.
  // With two numbers the flag is not touched at all.
  if (bingo.numbers.size() <= 1 && !std::exchange(bingo.isStageStart, true)) {
    Play(_parent->_soundBingoStart);
    _animator->Play("Bingo_Board_StageStart");
  } else {
    _animator->Play(kIdleState);
  }

  // The time is written from the countdown's next tick on.
  Countdowns().AddListener(RemainTimeType::Event, {this, &BingoGameView::UpdateRemainTime});
  for (const Ref<BingoStageUI>& decoration : _stageUIList) decoration->SetUI();
  // This also lifts the lock that OnButtonStage or a completed line left behind.
  SetEnableButton(true);
}

void BingoGameView::BuildCard() {
  const BingoModel& bingo = Bingo();
  for (int i = 0; i < kCells; ++i) {
    const Ref<Node> cell = GetNode().Find(fmt::format("Stage/Text_All/Text_No{}", i));
    // A cell without a node gets no entry, so later entries move up: with only cell 12 absent,
    // cell 13 is entry 12 of _matrix.
    if (!cell) continue;
    for (int stage = 1; stage <= kStages; ++stage) {
      cell->Find(fmt::format("Text_BG/Stage{}", stage))
          ->SetActive(BingoStage{stage} == bingo.CurrentStage);
    }
    // A cell for which the model has no number shows 0.
    const int number = ElementAt(bingo.matrix, i).value_or(0);
    cell->Find("Text")->Get<Text>()->SetText(std::to_string(number));
    Mark(*cell, std::ranges::count(bingo.numbers, number) > 0);
    _matrix.push_back({.number = number, .target = cell});
  }
}

void BingoGameView::FindBallsAndLines() {
  const Node& stage = _animator->GetNode();
  _ball = stage.Find("Outlet/Balls");
  // A flight that was cut short would otherwise go on moving the ball after its return to the
  // origin.
  KillTweens(_ball);
  _ball->SetLocalPosition({0, 0, 0});
  for (const char* colour : kBallColours) _balls.push_back(_ball->Find(colour));
  _ballNumber = _ball->Find("Cnt_Font")->Get<Text>();
  _ballNumber->SetText("");
  _ballsIndex = 0;

  for (int i = 0; i < kCells; ++i) {
    const Ref<Node> target = stage.Find(fmt::format("Ball_Move/Target{}", i));
    // Target 12 is left out even if the scene has one, to keep the list in step with _matrix.
    if (target && i != kFreeCell) _ballTarget.push_back(target);
  }
  for (int i = 0; i < kLines; ++i) {
    if (const Ref<Node> line = stage.Find(fmt::format("Lines/Line{}", i))) {
      line->SetActive(false);
      _lines.push_back(line);
    }
  }
}

void BingoGameView::UpdateLeftdrawsText() {
  _leftdraws->SetText(std::to_string(Bingo().leftdraws));
}

void BingoGameView::UpdateRemainTime(const Remaintime& time) {
  constexpr int kSecondsAnHour = 60 * 60;
  constexpr int kHoursADay = 24;
  // Whole hours, rounded down: 100000 seconds give 27 hours, shown as 01 day and 03 hours. In the
  // last hour both texts already read 00.
  const int hours = time.IsComplete ? 0 : time.Second / kSecondsAnHour;
  _leftdays->SetText(fmt::format("{:02}", hours / kHoursADay));
  _lefthours->SetText(fmt::format("{:02}", hours % kHoursADay));
}

void BingoGameView::SetEnableButton(bool enable) {
  for (const auto& button : {_playBtn, _stageBtn, _helpBtn, _closeButton}) {
    button->SetInteractable(enable);
  }
  // The auto toggle still works while the buttons are locked, so OnButtonAuto checks this before
  // it starts a draw.
  _playGame = !enable;
}

// The flag stays set until SetBingoGameUI clears it for the next build of the board.
void BingoGameView::SetBingoAniCompleted() { _animator->SetBool("isCompleted", true); }

void BingoGameView::OnButtonStage() {
  Play(_parent->_soundBingoHelpBtn);
  SetEnableButton(false);  // A draw begun during the query would be spent unseen.
  _parent->ShowView(BingoViewType::Stage);
}

void BingoGameView::OnButtonHelp() {
  Play(_parent->_soundBingoHelpBtn);
  _popHelp->Open();
}

// Switching on during a draw starts nothing here; GoOn sees the flag when that draw ends.
// Switching off lets the running draw finish.
void BingoGameView::OnButtonAuto(bool isOn) {
  _isAutoPlay = isOn;
  if (isOn && !_playGame) OnButtonPlay();
}

void BingoGameView::OnButtonAutoPlay() { _autoBtn->SetOn(!_isAutoPlay); }

void BingoGameView::OnButtonPlay() {
  // Auto play comes here from GoOn with the buttons still locked. StopDrawing unlocks them and
  // turns the toggle off, so the board can be used once the purchase view closes.
  if (Bingo().leftdraws < 1) {
    StopDrawing();
    return _popPurchase->Open();
  }
  // Locked before the request goes out, so that a second press cannot claim another draw during
  // this one.
  SetEnableButton(false);
  Play(_parent->_soundBingoPlayBtn);
  Play(_parent->_soundBingoDraw);
  _animator->Play("Bingo_Board_BallAni");
  // Clears the result that the previous draw left in the animator.
  _animator->SetInteger(kBallOut, kDrawing);
  PlayBallAction();
  StartRoutine(ClaimBingo());
}

void BingoGameView::StopDrawing() {
  _autoBtn->SetOn(false);
  SetEnableButton(true);
}

void BingoGameView::PlayBallAction() { _bingoBalls->Mix(kWildMix); }

Routine BingoGameView::ClaimBingo() {
  const RequestPtr claim = co_await LMHTTP::Instance().ClaimBingo();
  // The drum and the animation started before the answer came, so a failure has to stop both. It
  // also ends auto play instead of repeating the request.
  if (!claim->IsSuccess()) {
    _bingoBalls->Settle();
    _animator->Play(kIdleState);
    StopDrawing();
    kWarningAlert.Open(claim);
    co_return;
  }

  // The steps from here on read the draw from the model, so the answer goes in first. The count of
  // draws left is updated at once, before the ball comes out.
  Bingo().SetClaimData(claim->Data);
  UpdateLeftdrawsText();
  _ballNumber->SetText("");
  // One colour shows at a time, whatever the number drawn: with five colours the index runs from 0
  // to 4 and then starts at 0 again.
  for (size_t i = 0; i < _balls.size(); ++i) _balls[i]->SetActive(i == _ballsIndex);
  _ballsIndex = (_ballsIndex + 1) % _balls.size();

  co_await Seconds(kMixSeconds);
  Play(_parent->_soundBingoBallSelect);
  _animator->Play("Bingo_Board_BallOut");
  _ballNumber->SetText(std::to_string(Bingo().lastball));
  co_await Seconds(kSettleSeconds);
  _bingoBalls->Settle();
  co_await Seconds(kSettleSeconds);
  co_await OnBingoCheck();
}

Routine BingoGameView::OnBingoCheck() {
  // With the waits in ClaimBingo, 2 + 0.5 + 0.5 + 1 = 4 seconds pass between the server's answer
  // and the start of the ball's flight.
  co_await Seconds(kReadBallSeconds);
  const auto cell = std::ranges::find(_matrix, Bingo().lastball, &BoardMatrix::number);
  if (cell != _matrix.end()) {
    co_await FlyBallToCell(cell - _matrix.begin());
    co_await OnBingoStageClearCheck();
    co_return;
  }
  // A miss marks no cell, so it skips the line check and goes straight to GoOn.
  co_await Seconds(kMissSeconds);
  _animator->SetInteger(kBallOut, kNoMatch);
  Play(_parent->_soundBingoMatchFail);
  co_await GoOn();
}

Routine BingoGameView::FlyBallToCell(size_t index) {
  Play(_parent->_soundBingoBallCheck);
  _animator->SetInteger(kBallOut, kMatch);
  _ball->SetActive(true);
  // The target's position is relative to its own parent, and the offset turns it into one for the
  // ball: (-100, 50) becomes (163, -18). If there are fewer targets than cells, at() throws rather
  // than read past the end.
  co_await MoveTo(_ball, _ballTarget.at(index)->LocalPosition() + kTargetOffset, kFlightSeconds)
      .Ease(Ease::Linear);
  // The cell is marked only after the ball has landed; then the ball goes back to its origin for
  // the next draw.
  Mark(*_matrix[index].target, true);
  _ball->SetLocalPosition({0, 0, 0});
  _ball->SetLocalScale(1);
  _animator->Play(kIdleState);
}

// After a line the buttons stay locked: the completed views go on from there.
Routine BingoGameView::OnBingoStageClearCheck() {
  BingoModel& bingo = Bingo();
  if (bingo.completeLine < 1) {
    co_await GoOn();
    co_return;
  }
  co_await RealSeconds(kBeforeLineSeconds);
  // completeLine counts from 1 and the list from 0, so 3 shows the third entry. Without an entry
  // no line lights up, but the celebration and the prize view still follow.
  if (const auto line = ElementAt(_lines, bingo.completeLine - 1)) (*line)->SetActive(true);
  co_await RealSeconds(kLineSeconds);
  Play(_parent->_soundBingoClear);
  Play(_parent->_soundBingoMan, kCallerDelay);
  _animator->Play("Bingo_Board_Bingo");
  // Lets SetBingoGameUI play the intro again when the next stage's board is built.
  bingo.isStageStart = false;
  co_await RealSeconds(kCelebrationSeconds);
  (bingo.CurrentStage == BingoStage::Stage5 ? _popAllCompleted : _popCompleted)->Open();
}

Routine BingoGameView::GoOn() {
  if (_isAutoPlay) co_await Seconds(kAutoPauseSeconds);
  // The player may have switched it off during the pause.
  if (_isAutoPlay) {
    // This starts ClaimBingo as a routine of its own, so a long run of automatic draws does not
    // nest. The buttons stay locked from one draw to the next.
    OnButtonPlay();
  } else {
    SetEnableButton(true);
  }
}

}  // namespace lumora
