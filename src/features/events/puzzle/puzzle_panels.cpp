/*
 * Implements the reward panels for a matched pair and for a cleared stage. Open shows the amount
 * and keeps a close callback, Collect claims the popup's inbox entry, and Close hides the panel
 * and runs that callback, on which the popup's routine waits. The base class owns this sequence,
 * while the two subclasses decide how the panel opens and what follows the claim. Init hides the
 * panel and sets the popup, so it has to precede a claim.
 */
#include "features/events/puzzle/puzzle_panels.h"

#include "app/framework/counters/number_count.h"
#include "features/events/puzzle/puzzle_popup.h"
#include "platform/animation/animator.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace lumora {
namespace {

constexpr float kOpenSeconds = 0.5f;
constexpr const char* kIsOpen = "isOpen";

}  // namespace

LUMORA_COMPONENT(PuzzleMatchup);
LUMORA_COMPONENT(PuzzleClear);

void PuzzleRewardPanel::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_anim", _anim);
  b.Field("_canvasGroup", _canvasGroup);
  b.Field("_titleText", _titleText);
  b.Field("_bodyText", _bodyText);
  b.Field("_rewardText", _rewardText);
  b.Field("_collectButton", _collectButton);
}

void PuzzleRewardPanel::OnCreate() {
  _collectButton->onClick.Subscribe(this, &PuzzleRewardPanel::Collect);
}

void PuzzleRewardPanel::Init(PuzzlePopup& parent) {
  _parent = parent;
  SetNodeActive(false);
}

void PuzzleRewardPanel::Open(Coins coins, Callback<> closeCallback) {
  SetNodeActive(true);
  if (_anim) {
    OpenMotion();
  } else {
    // Without an animator the panel fades in over 0.25 seconds while it grows from nothing over
    // 0.5, so it is fully opaque before it reaches its size.
    _canvasGroup->SetAlpha(0);
    FadeTo(_canvasGroup, 1, kOpenSeconds / 2);
    _canvasGroup->GetNode().SetLocalScale(0);
    ScaleTo(_canvasGroup->GetNode(), 1, kOpenSeconds).Ease(Ease::OutCubic);
  }
  _rewardText->SetNumber(coins, true);
  _closeCallback = std::move(closeCallback);
  // Undoes the lock from the previous Collect, since the same panel serves one reward after
  // another.
  _collectButton->SetInteractable(true);
}

void PuzzleRewardPanel::Collect() {
  // Keeps a second tap from claiming the same entry again during the request.
  _collectButton->SetInteractable(false);
  StartRoutine(CollectCoroutine());
}

Routine PuzzleRewardPanel::CollectCoroutine() {
  _parent->PlayCommonCollect();
  const InboxClaim claim =
      co_await CollectInboxEntry(_parent->InboxID(), _collectButton->GetNode(),
                                 {.alert = kWarningAlert, .waitsForAlert = false});
  // A failed claim closes the whole popup, but OnClaimed still runs afterwards, so the subclasses
  // must handle both outcomes.
  if (!claim.IsSuccess()) _parent->Close();
  OnClaimed(claim);
}

void PuzzleRewardPanel::Close() {
  // Makes a repeated call harmless to the callback: once the node is inactive, nothing below runs.
  if (!GetNode().IsActiveSelf()) return;
  if (_anim) CloseMotion();
  SetNodeActive(false);
  _closeCallback.CallOnce();
}

void PuzzleMatchup::Bind(Binder& b) {
  PuzzleRewardPanel::Bind(b);
  b.Field("_cardImg", _cardImg);
}

void PuzzleMatchup::PostUpdateTitleText(std::string text) { _titleText->SetText(std::move(text)); }

void PuzzleMatchup::PostUpdateBodyText(std::string text) { _bodyText->SetText(std::move(text)); }

void PuzzleMatchup::PostUpdateCardImage(Picture sprite) {
  PuzzlePopup::SetSprite(*_cardImg, std::move(sprite));
}

void PuzzleMatchup::OpenMotion() { _canvasGroup->SetAlpha(1); }

void PuzzleClear::Bind(Binder& b) {
  PuzzleRewardPanel::Bind(b);
  b.Field("_bg", _bg);
}

void PuzzleClear::PreUpdateBg(Picture sprite) { PuzzlePopup::SetImage(*_bg, std::move(sprite)); }

// The stage title completes both sentences: "Moon" would give the title "Back to the Moon".
void PuzzleClear::UpdateTexts(const std::string& stageTitle) {
  _bodyText->SetText(BODY_TEXT_HEAD + stageTitle + BODY_TEXT_TAIL);
  _titleText->SetText(TITLE_TEXT + stageTitle);
}

void PuzzleClear::OpenMotion() { _anim->SetBool(kIsOpen, true); }

void PuzzleClear::CloseMotion() { _anim->SetBool(kIsOpen, false); }

// After a failure the panel does not close itself, because CollectCoroutine has already closed the
// popup around it.
void PuzzleClear::OnClaimed(const InboxClaim& claim) {
  if (claim.IsSuccess()) StartRoutine(CloseAfter(claim.flight));
}

Routine PuzzleClear::CloseAfter(CollectEffector::Collecting flight) {
  co_await flight;
  Close();
}

}  // namespace lumora
