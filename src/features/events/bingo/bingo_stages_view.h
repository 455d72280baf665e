#pragma once

#include <vector>

#include "app/core/model/bingo_model.h"
#include "features/events/bingo/bingo_pop_view.h"

namespace lumora {

class Animator;
class BingoStagesView;
class Button;
class ScrollView;
class Text;

// One stage of the list: cleared, being played or locked.
class BingoStageItem final : public Component {
 public:
  void Bind(Binder& b) override;

  void InitItem(BingoStagesView& parent);

 private:
  void OnCreate() override;
  void PlayNow();

  Ref<BingoStagesView> _parent;
  BingoStage itemStage = BingoStage::Stage1;
  Ref<Animator> completedAnimator;
  Ref<Node> completed;
  Ref<Node> playNow;
  Ref<Node> Locked;
  Ref<Button> playNowBtn;
  Ref<Text> prize;
};

// The five stages with their prizes, on a strip that scrolls sideways.
class BingoStagesView final : public IBingoPopView {
 public:
  // Along the strip's local x.
  static constexpr int STAGE_X_OFFSET = 250;
  static constexpr int LEFT_MAX_OFFSET = 210;
  static constexpr int RIGHT_MAX_OFFSET = -210;

  void Bind(Binder& b) override;

  void Open() override;
  void PlayNow();

 private:
  void OnCreate() override;

  void StageItemInit();
  Routine ScrollToCurrentStage(float fromX);
  void OnButtonStageLeft();
  void OnButtonStageRight();
  void OnStageListChanged(Vec2 position);
  void MoveStripTo(float x);

  Ref<Button> _closeButton;
  std::vector<Ref<BingoStageItem>> items;
  Ref<ScrollView> _stageScroll;
  Ref<Node> _stageAllTrans;
  Ref<Button> _arrowLeft;
  Ref<Button> _arrowRight;
};

}  // namespace lumora
