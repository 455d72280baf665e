/*
 * Lists the stages with their prizes on a strip that the arrows and the scroll view move. Opening
 * the view fills each item from the model and then, unless the strip is already far along, scrolls
 * toward the current stage. An item's play button leads through this view to the popup, which
 * swaps in the board.
 */
#include "features/events/bingo/bingo_stages_view.h"

#include "features/events/bingo/bingo_popup.h"
#include "framework/sound/sound_manager.h"
#include "framework/text/string_util.h"
#include "platform/animation/animator.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"

namespace lumora {
namespace {

constexpr float kMoveSeconds = 0.3f;
constexpr float kScrollDelay = 0.5f;
constexpr float kScrollPerStage = 80;
constexpr float kScrolledFarEnough = -160;

}  // namespace

LUMORA_COMPONENT(BingoStageItem);
LUMORA_COMPONENT(BingoStagesView);

void BingoStageItem::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("itemStage", itemStage);
  b.Field("completedAnimator", completedAnimator);
  b.Field("completed", completed);
  b.Field("playNow", playNow);
  b.Field("Locked", Locked);
  b.Field("playNowBtn", playNowBtn);
  b.Field("prize", prize);
}

void BingoStageItem::OnCreate() { playNowBtn->onClick.Subscribe(this, &BingoStageItem::PlayNow); }

void BingoStageItem::PlayNow() { _parent->PlayNow(); }

void BingoStageItem::InitItem(BingoStagesView& parent) {
  _parent = &parent;
  const BingoModel& bingo = Bingo();
  prize->SetText(StringUtil::ToComma(bingo.PrizeOf(static_cast<int>(itemStage))));
  completedAnimator->SetNodeActive(false);
  // Exactly one of the three shows: during stage 3, items 1 and 2 are completed, item 3 can be
  // played, and items 4 and 5 are locked.
  completed->SetActive(itemStage < bingo.CurrentStage);
  playNow->SetActive(itemStage == bingo.CurrentStage);
  Locked->SetActive(itemStage > bingo.CurrentStage);
}

void BingoStagesView::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_closeButton", _closeButton);
  b.Field("items", items);
  b.Field("_stageScroll", _stageScroll);
  b.Field("_stageAllTrans", _stageAllTrans);
  b.Field("_arrowLeft", _arrowLeft);
  b.Field("_arrowRight", _arrowRight);
}

void BingoStagesView::OnCreate() {
  _closeButton->onClick.Subscribe(this, [this] { _parent->Close(); });
  _arrowLeft->onClick.Subscribe(this, &BingoStagesView::OnButtonStageLeft);
  _arrowRight->onClick.Subscribe(this, &BingoStagesView::OnButtonStageRight);
  _stageScroll->onValueChanged.Subscribe(this, &BingoStagesView::OnStageListChanged);
}

void BingoStagesView::Open() {
  IBingoPopView::Open();
  StageItemInit();
}

void BingoStagesView::PlayNow() {
  SoundManager::Instance().PlayFX(_parent->_soundBingoHelpBtn);
  _parent->ShowView(BingoViewType::Game);
}

void BingoStagesView::StageItemInit() {
  for (const Ref<BingoStageItem>& item : items) item->InitItem(*this);
  const float x = _stageAllTrans->LocalPosition().x;
  // A strip at -160 or further left counts as scrolled already and stays where it is.
  if (x > kScrolledFarEnough) StartRoutine(ScrollToCurrentStage(x));
}

Routine BingoStagesView::ScrollToCurrentStage(float fromX) {
  co_await RealSeconds(kScrollDelay);
  const BingoStage stage = Bingo().CurrentStage;
  // The first two stages need no scrolling. For a stage of value 4 and a strip at 0, the target is
  // 0 - 80 * 4 = -320.
  if (stage > BingoStage::Stage2) MoveStripTo(fromX - kScrollPerStage * static_cast<float>(stage));
}

void BingoStagesView::OnButtonStageLeft() {
  const float x = _stageAllTrans->LocalPosition().x;
  if (x > LEFT_MAX_OFFSET) return;
  _arrowRight->SetInteractable(true);
  // The arrow is locked when this step ends beyond 210: from 0 the strip goes to 250, and 0 is
  // above 210 - 250 = -40.
  if (x > LEFT_MAX_OFFSET - STAGE_X_OFFSET) _arrowLeft->SetInteractable(false);
  MoveStripTo(x + STAGE_X_OFFSET);
}

void BingoStagesView::OnButtonStageRight() {
  const float x = _stageAllTrans->LocalPosition().x;
  // OnStageListChanged can unlock the arrow again, so the limit is checked here as well. From 0
  // one step leads to -250, where a further press does nothing.
  if (x < RIGHT_MAX_OFFSET) return;
  _arrowLeft->SetInteractable(true);
  if (x < RIGHT_MAX_OFFSET + STAGE_X_OFFSET) _arrowRight->SetInteractable(false);
  MoveStripTo(x - STAGE_X_OFFSET);
}

void BingoStagesView::OnStageListChanged(Vec2 position) {
  _arrowLeft->SetInteractable(position.x >= 0);
  _arrowRight->SetInteractable(position.x < 1);
}

void BingoStagesView::MoveStripTo(float x) {
  // Ends a move that is still under way, so that two tweens do not pull the strip at once.
  KillTweens(_stageAllTrans);
  MoveXTo(_stageAllTrans, x, kMoveSeconds);
}

}  // namespace lumora
