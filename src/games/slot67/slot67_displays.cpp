#include "games/slot67/slot67_displays.h"

#include "platform/animation/skeleton.h"
#include "platform/templates/binder.h"

namespace lumora {

LUMORA_COMPONENT(Slot67_AnimatedNumberCount);
LUMORA_COMPONENT(Slot67_JackpotUI);

namespace {

// A tenth and three twentieths of the template's 36-point numbers.
constexpr float kTenDigitsSmaller = 3.6f;
constexpr float kElevenDigitsSmaller = 5.4f;

}  // namespace

Slot67_JackpotUI::Slot67_JackpotUI() {
  fontStepsBy = kSizedBy;
  minAmounts = kJackpots;
  fontSteps = {{.atLeast = 1'000'000'000, .by = kTenDigitsSmaller},
               {.atLeast = 10'000'000'000, .by = kElevenDigitsSmaller}};
}

void Slot67_JackpotUI::PlayWinAni(int targetIdx) {
  if (targetIdx < 0 || targetIdx >= std::ssize(m_JackpotSkelArray)) return;
  const Ref<Skeleton>& skeleton = m_JackpotSkelArray[targetIdx];
  if (!skeleton) return;
  skeleton->GetNode().SetActive(true);
  skeleton->Play("win", /*loop=*/true);
}

void Slot67_JackpotUI::PlayStopAni(int targetIdx) {
  if (targetIdx < 0 || targetIdx >= std::ssize(m_JackpotSkelArray)) return;
  const Ref<Skeleton>& skeleton = m_JackpotSkelArray[targetIdx];
  if (!skeleton) return;
  if (const auto playing = skeleton->Current()) playing->loop = false;
}

}  // namespace lumora
