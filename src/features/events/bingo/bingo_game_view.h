#pragma once

#include <vector>

#include "features/events/bingo/bingo_pop_view.h"

namespace lumora {

class Animator;
class BallDrum;
class BingoStageUI;
class Button;
class Text;
class Toggle;
struct Remaintime;

// Marks a ball of the drum.
class BingoBall final : public Component {};

// The board: the card, the drum and the draws. The server decides each draw, and this stages it.
// It finds most of its parts by name; see "board" in the event's bundle.
class BingoGameView final : public IBingoPopView {
 public:
  void Bind(Binder& b) override;

  void Open() override;
  void Close() override;

  BingoPopup& Popup() const;
  void UpdateLeftdrawsText();
  void SetBingoAniCompleted();
  void OnButtonStage();
  void CloseBingo();

 private:
  struct BoardMatrix {
    int number = 0;
    Ref<Node> target;
  };

  void OnCreate() override;

  void SetBingoGameUI();
  void BuildCard();
  void FindBallsAndLines();
  void ClearLists();
  void UpdateRemainTime(const Remaintime& time);
  // The auto toggle is never locked.
  void SetEnableButton(bool enable);

  void OnButtonHelp();
  void OnButtonAuto(bool isOn);
  void OnButtonAutoPlay();
  void OnButtonPlay();

  void PlayBallAction();
  Routine ClaimBingo();
  Routine OnBingoCheck();
  Routine FlyBallToCell(size_t index);
  Routine OnBingoStageClearCheck();
  Routine GoOn();
  void StopDrawing();

  Ref<Button> _closeButton;
  Ref<Text> _leftdraws;
  Ref<Text> _leftdays;
  Ref<Text> _lefthours;
  Ref<BallDrum> _bingoBalls;
  Ref<IBingoGamePopView> _popCompleted;
  Ref<IBingoGamePopView> _popAllCompleted;
  Ref<IBingoGamePopView> _popHelp;
  Ref<IBingoGamePopView> _popOops;
  Ref<IBingoGamePopView> _popPurchase;
  std::vector<Ref<BingoStageUI>> _stageUIList;

  Ref<Button> _helpBtn;
  Ref<Button> _stageBtn;
  Ref<Button> _playBtn;
  Ref<Toggle> _autoBtn;
  Ref<Button> _isAutoBtn;
  Ref<Animator> _animator;

  Ref<Node> _ball;                // The drawn ball,
  std::vector<Ref<Node>> _balls;  // and its colours, which take turns.
  size_t _ballsIndex = 0;
  Ref<Text> _ballNumber;
  std::vector<BoardMatrix> _matrix;    // Without the free centre.
  std::vector<Ref<Node>> _ballTarget;  // For each of `_matrix`.
  std::vector<Ref<Node>> _lines;

  bool _isAutoPlay = false;
  bool _playGame = false;  // A draw is running.
};

}  // namespace lumora
