/*
 * Runs one card of the puzzle board, from the click through the flip to the shake and the turn
 * back. A click either shakes the card, when the popup has no chances left, or reports the pick to
 * the popup and turns the card face up. The popup later calls OnShakingBack for a mismatch, or
 * UpdateLockState to settle the card by its completed flag. Init and the two picture updates must
 * come before play, since the flips use the parent and both pictures.
 */
#include "features/events/puzzle/puzzle_card_item.h"

#include "features/events/puzzle/puzzle_popup.h"
#include "platform/scene/clock.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace lumora {
namespace {

// Also the threshold by which FlipCoroutine picks its curve.
constexpr float kFrontFlipTime = 1;
constexpr float kBackFlipTime = 0.5f;
constexpr float kNoChanceShakeSeconds = 0.5f;
constexpr float kMismatchShakeSeconds = 1;
constexpr float kShakeStrength = 2;
constexpr int kShakeVibrato = 30;

}  // namespace

LUMORA_COMPONENT(PuzzleCardItem);

void PuzzleCardItem::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_button", _button);
  b.Field("_image", _image);
  b.Field("_frontCurve", _frontCurve);
  b.Field("_backCurve", _backCurve);
}

void PuzzleCardItem::OnCreate() {
  if (_button) _button->onClick.Subscribe(this, &PuzzleCardItem::OnClick);
}

void PuzzleCardItem::Init(int index, PuzzlePopup& parent) {
  _parent = parent;
  _index = index;
  _isCompleted = false;

  // The popup may have been closed in the middle of a shake or a flip.
  CompleteTweens(GetNode());
  // Must follow CompleteTweens: finishing a mismatch shake can run its end callback, which starts
  // FilpBackCoroutine, and that routine has to be stopped too.
  StopAllRoutines();
  SetWidthScale(1);
}

// Only stores the values. The face appears with the next flip or UpdateLockState, so new data does
// not reveal a card by itself.
void PuzzleCardItem::PostUpdateFrontCardInfos(int number, bool isCompleted, Picture front) {
  _numCard = number;
  _isCompleted = isCompleted;
  _front = std::move(front);
}

void PuzzleCardItem::PreUpdateBackCardImage(Picture back) {
  _back = std::move(back);
  PuzzlePopup::SetImage(*_image, _back);
}

void PuzzleCardItem::UpdateLockState() {
  SetClickable(!_isCompleted);
  PuzzlePopup::SetSprite(*_image, _isCompleted ? _front : _back);
}

void PuzzleCardItem::OnClick() {
  if (_parent->Chance() < 1) return OnShaking();
  _parent->OnClickCardItem(_index, _numCard);
  OnFlipping();
}

void PuzzleCardItem::OnFlipping() {
  SetClickable(false);
  StartRoutine(FlipCoroutine(_back, _front, kFrontFlipTime));
  _parent->SetIsFlipping(false);
}

void PuzzleCardItem::OnShaking() {
  Shake(kNoChanceShakeSeconds, {this, &PuzzleCardItem::ComeToRest});
}

void PuzzleCardItem::OnShakingBack() {
  Shake(kMismatchShakeSeconds, {this, [this] { StartRoutine(FilpBackCoroutine()); }});
}

void PuzzleCardItem::Shake(float seconds, Callback<> onEnd) {
  SetClickable(false);
  ShakePosition(GetNode(), kShakeStrength, seconds, kShakeVibrato, /*randomness=*/0)
      .OnComplete(std::move(onEnd));
}

Routine PuzzleCardItem::FilpBackCoroutine() {
  co_await FlipCoroutine(_front, _back, kBackFlipTime);
  ComeToRest();
}

Routine PuzzleCardItem::FlipCoroutine(Picture start, Picture end, float flipTime) {
  // A flip time of 1 takes the front curve, and 0.5 takes the back curve.
  const Curve& curve = flipTime >= kFrontFlipTime ? _frontCurve : _backCurve;
  const float half = flipTime / 2;
  PuzzlePopup::SetSprite(*_image, start);
  for (float progress = 0; progress <= flipTime;) {
    SetWidthScale(curve.Evaluate(progress));
    // Progress runs on the curve's scale, not in seconds. For a flip time of 1, `half` is 0.5, so
    // each physics step adds twice its length, and the end picture appears once progress reaches
    // 0.5.
    progress += Clock::kPhysicsStep / half;
    if (progress >= half) PuzzlePopup::SetSprite(*_image, end);
    co_await PhysicsStep();
  }
  SetWidthScale(1);
  co_await PhysicsStep();
}

// Lowering the popup's flag lets a routine waiting in FlipsEnded go on, so this belongs at the
// very end of a motion.
void PuzzleCardItem::ComeToRest() {
  _parent->SetIsFlipping(false);
  SetClickable(true);
}

void PuzzleCardItem::SetClickable(bool clickable) {
  if (_button) _button->SetInteractable(clickable);
}

void PuzzleCardItem::SetWidthScale(float scale) {
  const Vec3 before = GetNode().LocalScale();
  GetNode().SetLocalScale({scale, before.y, before.z});
}

}  // namespace lumora
