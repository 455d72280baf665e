/*
 * Keeps the multiplier boxes of a run in view, runs a light over them to the one a pay used, and
 * styles the instant win that fades in place. SetMultiplys copies the boxes in play into
 * `_selectedMulObjects` and places them; PickMultiply counts its index within that list, so the
 * layout has to come first. OnSpin stops the component's routines and hides the pick's effect, and
 * deactivation goes through it too.
 */
#include "games/slot51/slot51_displays.h"

#include <algorithm>
#include <span>

#include "platform/animation/skeleton.h"
#include "platform/templates/binder.h"
#include "slot/kit/displays/showing.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

constexpr float kBoxY = 0.032f;
// The places of one, two and three boxes.
constexpr float kOneBox[] = {0};
constexpr float kTwoBoxes[] = {-0.8f, 0.8f};
constexpr float kThreeBoxes[] = {-1.2f, 0, 1.2f};

// A full round of the light before it slows onto the box: over three boxes two rounds and more,
// over two a little more than two.
constexpr int kStepsBeforeThree = 7;
constexpr int kStepsBeforeTwo = 5;
constexpr float kStepSeconds = 0.18f;
constexpr float kAfterStopSeconds = 0.5f;

constexpr float kFadeSeconds = 0.25f;

}  // namespace

LUMORA_COMPONENT(Slot51_MultiplyBox);
LUMORA_COMPONENT(Slot51_AnimatedNumberCount);
LUMORA_COMPONENT(Slot51_InstantWinCoinHUD);
LUMORA_COMPONENT(Slot51_SlotUIModule);

// ---- Slot51_MultiplyBox

void Slot51_MultiplyBox::MultiplyObject::Bind(Binder& b) {
  b.Field("aniName", aniName);
  b.Field("back", back);
  b.Field("front", front);
}

void Slot51_MultiplyBox::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_motion", _motion);
  b.Field("_mulObjects", _mulObjects);
  b.Field("_move", _move);
  b.Field("_stop", _stop);
}

// The position found here is used as an index into `_mulObjects`, so the template must list its
// boxes in the order of kMultipliers: 15 gives 5, and 0 gives -1.
int Slot51_MultiplyBox::GetIdx(int multiply) {
  const auto* found = std::ranges::find(kMultipliers, multiply);
  return found == std::end(kMultipliers) ? -1 : static_cast<int>(found - std::begin(kMultipliers));
}

void Slot51_MultiplyBox::SetMultiplys(int multiply1, int multiply2, int multiply3) {
  _selectedMulObjects.clear();
  HideNodes({_motion ? Ref<Node>(_motion->GetNode()) : nullptr});
  for (const MultiplyObject& box : _mulObjects) HideNodes({box.back, box.front});
  // A zero has no box and is skipped, and the rest close up: 10, 0, 5 gives two boxes, at -0.8 and
  // 0.8.
  for (const int multiply : {multiply1, multiply2, multiply3}) {
    const int index = GetIdx(multiply);
    if (index >= 0 && index < std::ssize(_mulObjects))
      _selectedMulObjects.push_back(_mulObjects[index]);
  }
  const std::span<const float> places = SetSize() == 3   ? std::span<const float>(kThreeBoxes)
                                        : SetSize() == 2 ? std::span<const float>(kTwoBoxes)
                                                         : std::span<const float>(kOneBox);
  for (int i = 0; i < SetSize(); ++i) {
    const Ref<Node>& back = _selectedMulObjects[i].back;
    if (!back) continue;
    back->SetLocalPosition({places[i], kBoxY, 0});
    back->SetActive(true);
  }
}

Routine Slot51_MultiplyBox::PickMultiply(int index) {
  if (_selectedMulObjects.empty()) co_return;
  const int size = SetSize();
  // Closed-up boxes make this clamp matter: with 10, 0, 5 the caller asks for box 2 for the 5,
  // which is now the last, box 1.
  index = std::clamp(index, 0, size - 1);
  const MultiplyObject& chosen = _selectedMulObjects[index];
  if (_motion) {
    _motion->GetNode().SetActive(false);
    if (chosen.back) _motion->GetNode().SetLocalPosition(chosen.back->LocalPosition());
  }
  // The last step has to fall on the chosen box: with three boxes and index 1 there are 8 steps,
  // and 7 % 3 is 1; with two and index 0 there are 5, and 4 % 2 is 0.
  const int steps = size == 3 ? index + kStepsBeforeThree : size == 2 ? index + kStepsBeforeTwo : 1;
  for (int i = 0; i < steps; ++i) {
    const Ref<Node> front = _selectedMulObjects[i % size].front;
    ShowNodes({front});
    if (!_move.empty()) PlaySFX(_move[i % _move.size()]);
    // The last step does not wait, so the effect takes over from the light at once.
    if (i < steps - 1) co_await Seconds(kStepSeconds);
    HideNodes({front});
  }
  if (_motion) {
    _motion->GetNode().SetActive(true);
    _motion->Reset();
    _motion->Play(chosen.aniName);
  }
  PlaySFX(_stop);
  co_await Seconds(kAfterStopSeconds);
}

void Slot51_MultiplyBox::OnSpin() {
  if (_motion) _motion->GetNode().SetActive(false);
  StopAllRoutines();
}

void Slot51_MultiplyBox::OnDeactivate() {
  OnSpin();
  Component::OnDeactivate();
}

// ---- Slot51_InstantWinCoinHUD

// Neither hop nor drop: it stays where it popped in, and its text fades.
DroppingInstantWinHUD::Style Slot51_InstantWinCoinHUD::GetStyle() const {
  return {.hop = {},
          .fall = {},
          .shrink = {.to = 1},
          .fade = Move{.to = 0, .seconds = kFadeSeconds, .ease = Ease::InOutSine},
          .hidesAfter = kFadeSeconds};
}

}  // namespace lumora
