/*
 * Declares the view that replays a draw and the drum machine inside it. The two work on each
 * other: the view starts or skips the machine, while the machine fires the view's animators,
 * lights the ticket tab as numbers come out and calls OnCompletePlayState at its end. Both need
 * Init before anything else, and both need UpdateData before a replay.
 */
#pragma once

#include <vector>

#include "features/minigames/lucky_ball/lucky_ball_popup.h"
#include "platform/routines/routine.h"

namespace lumora {

class Animator;
class BallDrum;
class LuckyBallPrizeResultLoading;
class LuckyBallPrizeResultMyResultTab;
class LuckyBallPrizeResultTotal;
class LuckyBallPrizeResultWinNumbers;
class LuckyBallPrizeResultWinnerTab;
class LuckyBallPrizeResultView;
class Toggle;

// The drum that blows out the winning numbers one after another. The balls only dance: the numbers
// are the server's.
class LuckyBallPrizeResultMachineTab final : public Component {
 public:
  void Bind(Binder& b) override;

  void Init(LuckyBallPrizeResultView& parent, LuckyBallModel& model);
  // Takes over the winning numbers of the current draw, so it has to run before Play.
  void UpdateData();
  void Play();
  // Cuts the replay short; the tickets are still settled and the result still follows.
  void Skip();
  bool IsSkip() const { return _isSkip; }

 private:
  void OnCreate() override { ResetBalls(); }
  // The balls also freeze on each activation, so a replay that was cut off doesn't leave them
  // moving.
  void OnActivate() override { ResetBalls(); }
  Routine PlayCoroutine();
  Routine SkipCoroutine();
  void BallsInPlay();
  void BallsAtRest();
  void ResetBalls();

  Ref<BallDrum> _ballArr;
  Ref<Text> _winBallText;
  Ref<Animator> _wheelAnim;

  LuckyBallPrizeResultView* _parent = nullptr;
  LuckyBallModel* _model = nullptr;
  std::vector<int> _numbers;
  // Holds the running replay so that Skip can stop it. The skip's own routine is not kept.
  RoutineHandle _play;
  bool _isSkip = false;
};

// The replay of the last draw that the player had tickets in, and its prize.
class LuckyBallPrizeResultView final : public Component, public LuckyBallPopup::ILuckyBallView {
 public:
  // Passed in this order, although a skip can lead to Result without Playing.
  enum class ResultViewState { Loading = 1, Start = 2, Playing = 3, Result = 4 };

  void Bind(Binder& b) override;

  void Init(LuckyBallPopup& parent) override;
  void Open() override;
  void Close() override;
  void UpdateData();
  // Starts the new state's routine and updates the nodes.
  void ChangeState(ResultViewState state);
  void UpdateView();
  void OnClickStart() { ChangeState(ResultViewState::Playing); }
  void OnClickSkip() { Skip(); }
  void Skip();
  // Called by the machine at the end of a full or a skipped replay.
  void OnCompletePlayState() { ChangeState(ResultViewState::Result); }
  void OnClickCollect();

  Animator& StateAnim() const { return *_stateAnim; }
  Animator& WinNumberAnim() const { return *_winNumberAnim; }
  LuckyBallPrizeResultMyResultTab& GetMyResultTab() const { return *_myResult; }
  ResultViewState CurrentState() const { return _currentState; }

 private:
  void OnCreate() override;
  Routine StateRoutine(ResultViewState state);
  Routine CollectCoroutine();
  // The coins of the inbox entry, or 0 if there is none.
  Coins RewardCoins() const;

  Ref<LuckyBallPrizeResultMyResultTab> _myResult;
  Ref<LuckyBallPrizeResultWinnerTab> _winners;
  Ref<LuckyBallPrizeResultTotal> _total;
  Ref<LuckyBallPrizeResultMachineTab> _machine;
  Ref<LuckyBallPrizeResultWinNumbers> _winningNumbers;
  Ref<LuckyBallPrizeResultLoading> _loading;
  Ref<Button> _startButton;
  Ref<Button> _skipButton;
  Ref<Button> _collectButton;
  Ref<Button> _okButton;
  Ref<Toggle> _shareToggle;
  Ref<Animator> _stateAnim;
  Ref<Animator> _winNumberAnim;

  LuckyBallPopup* _parent = nullptr;
  ResultViewState _currentState = ResultViewState::Loading;
};

}  // namespace lumora
