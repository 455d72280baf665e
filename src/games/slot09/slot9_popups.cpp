/*
 * Gives two popups their own timing: the choice popup replaces its caller's delay with a minute or
 * with no timer at all, and sharing stops the result popup's auto-close.
 */
#include "games/slot09/slot9_popups.h"

#include "platform/scene/random.h"
#include "platform/templates/binder.h"

namespace lumora {
namespace {

constexpr float kChoiceSeconds = 60;
constexpr int kChoiceCount = 3;

}  // namespace

LUMORA_COMPONENT(Slot9_JackpotPopup);
LUMORA_COMPONENT(Slot9_FreespinsResultPopup);
LUMORA_COMPONENT(Slot9_MinigamePopup);

void Slot9_FreespinsResultPopup::Bind(Binder& b) {
  ResultPopup::Bind(b);
  b.Handler("OnShareButtonClicked", &Slot9_FreespinsResultPopup::OnShareButtonClicked);
}

void Slot9_FreespinsResultPopup::OnShareButtonClicked() {
  // When sharing is not offered, the timer keeps running.
  if (IsOffered(m_Share)) {
    onShareCallback();
    StopRoutine(kAutoCloseRoutine);
  }
  Share();
}

void Slot9_MinigamePopup::Reset(int defaultChoice, Callback<int> onChoiceCallback,
                                float /*autoCloseDelay*/, CloseCallback onCloseCallback) {
  const auto report = [this, onChoiceCallback, onCloseCallback](int choice) {
    onCloseCallback(m_CloseType);
    onChoiceCallback(choice);
  };
  ChoicePopup::Init(defaultChoice, {this, report}, kChoiceSeconds);
}

void Slot9_MinigamePopup::Init(float /*autoCloseDelay*/, CloseCallback onCloseCallback) {
  GamePopup::Init(kChoiceSeconds, std::move(onCloseCallback));
  // Has to follow the base Init, which is what sets the timer going.
  StopRoutine(kAutoCloseRoutine);
}

// The upper bound is left out, so Range(1, 4) gives 1, 2 or 3.
void Slot9_MinigamePopup::onSpaceInput() { OnChoice(Random::Range(1, kChoiceCount + 1)); }

}  // namespace lumora
