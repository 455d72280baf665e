/*
 * Shows a raised copy of a counter and keeps it aligned with its origin. Lowered, it merely
 * records origin and value; raised, a routine copies the origin's geometry frame by frame until
 * Hide stops it. The _isOn flag guards both transitions, so repeated calls to raise or lower have
 * no effect.
 */
#include "app/core/popups/highlight_count_ui.h"

#include "app/framework/counters/number_count.h"
#include "app/net/user/user.h"
#include "platform/animation/animator.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/canvas_group.h"

namespace lumora {
namespace {

constexpr float kFadeSeconds = 0.3f;
constexpr float kLingerSeconds = 0.5f;

}  // namespace

LUMORA_COMPONENT(HighlightCountUI);

void HighlightCountUI::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_text", _text);
  b.Field("_collectAnimator", _collectAnimator);
  b.Field("_isOn", _isOn);
}

void HighlightCountUI::OnCreate() {
  _group = GetNode().GetOrAdd<CanvasGroup>();
  _group->SetAlpha(0);
  // The copy is only for show: it must not take clicks meant for what lies beneath it.
  _group->interactable = false;
  _group->catchesPointer = false;
  if (!_isOn) SetNodeActive(false);
}

void HighlightCountUI::OnStart() {
  User::Me().Coin.Subscribe(this, [this] {
    if (_isOn && _collectAnimator) _collectAnimator->SetTrigger("Collect");
  });
}

void HighlightCountUI::Record(const Ref<Node>& origin, uint64_t value) {
  _origin = origin;
  // A duration of 0 sets the number without a visible count.
  _text->SetNumber(value, 0);
}

void HighlightCountUI::Highlight(float alpha) {
  // Sets the flag and tests its old value in one step, so a second call cannot start another
  // follow routine.
  if (std::exchange(_isOn, true)) return;
  SetNodeActive(true);
  _group->SetAlpha(alpha);
  _syncCoroutine = StartRoutine(FollowOrigin());
}

Routine HighlightCountUI::FollowOrigin() {
  // Ends by itself once the origin is gone.
  while (_origin) {
    Node& node = GetNode();
    node.SetPivot(_origin->Pivot());
    node.SetSize(_origin->Size());
    node.SetWorldPosition(_origin->WorldPosition());
    co_await NextFrame();
  }
}

void HighlightCountUI::Hide() {
  if (!std::exchange(_isOn, false)) return;
  _syncCoroutine.Stop();
  KillTweens(_group);
  // Finishes a count that is still running, so that the final number stands at the next raise.
  if (_text->IsRunning) _text->Skip();
  SetNodeActive(false);
}

void HighlightCountUI::HighlightAndHide(const Ref<Node>& origin, uint64_t value,
                                        float animDuration) {
  _origin = origin;
  // Starts transparent for the fade-in. If the counter is already raised this changes nothing, and
  // the fade goes on from its present alpha.
  Highlight(0);
  StartRoutine(CountAndHide(value, animDuration));
}

Routine HighlightCountUI::CountAndHide(uint64_t value, float animDuration) {
  FadeTo(_group, 1, kFadeSeconds).Ease(Ease::OutCirc);
  _text->SetNumber(value, animDuration);
  // With a count of 1 second, the fade-out starts after 1.5 seconds and the counter is lowered
  // after 1.8.
  co_await Seconds(animDuration + kLingerSeconds);

  FadeTo(_group, 0, kFadeSeconds).Ease(Ease::OutCirc);
  co_await Seconds(kFadeSeconds);
  Hide();
}

}  // namespace lumora
