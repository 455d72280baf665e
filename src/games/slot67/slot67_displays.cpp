/*
 * Scales the jackpot numbers together by the size of one amount and drives the win loop of a
 * tier's skeleton. OnInitSlotUI records the template scales before it subscribes SizeNumbers to
 * the model's amounts, so each sizing starts from those scales and the steps never add up over
 * repeated updates.
 */
#include "games/slot67/slot67_displays.h"

#include "platform/animation/skeleton.h"
#include "platform/templates/binder.h"
#include "slot/engine/machine/slot_machine.h"

namespace lumora {

LUMORA_COMPONENT(Slot67_AnimatedNumberCount);
LUMORA_COMPONENT(Slot67_JackpotUI);

namespace {

constexpr Coins kTenDigits = 1'000'000'000;
constexpr Coins kElevenDigits = 10'000'000'000;
constexpr float kTenDigitsStep = -0.1f;
constexpr float kElevenDigitsStep = -0.15f;

}  // namespace

Slot67_JackpotUI::Slot67_JackpotUI() { minAmounts = kJackpots; }

float Slot67_JackpotUI::ScaleStepFor(Coins mini) {
  // The larger limit is tested first, since eleven digits pass the ten-digit test too:
  // 10,000,000,000 gives -0.15, 9,999,999,999 gives -0.1 and 999,999,999 gives 0.
  if (mini >= kElevenDigits) return kElevenDigitsStep;
  return mini >= kTenDigits ? kTenDigitsStep : 0.0f;
}

void Slot67_JackpotUI::OnInitSlotUI(SlotUI& slotUI) {
  m_JackpotFontSize.clear();
  for (const Ref<AnimatedNumberCount>& number : m_JackpotAncArray) {
    // A missing number still gets an entry, so index j means the same tier in both lists.
    const Vec3 scale = number ? number->GetNode().LocalScale() : Vec3(1);
    m_JackpotFontSize.emplace_back(scale.x, scale.y);
  }
  JackpotHUD::OnInitSlotUI(slotUI);
  slot->model->progs.SubscribeDistinct(this, &Slot67_JackpotUI::SizeNumbers);
}

// Every number takes its template scale plus the step of the MINI amount, which a list needs all
// four amounts to give.
void Slot67_JackpotUI::SizeNumbers(const Progs& progs) {
  if (!progs || progs.size() < kJackpots) return;
  const float step = ScaleStepFor(progs[kSizedBy]);
  for (int j = 0;
       j < std::ssize(m_JackpotAncArray) && j < std::ssize(m_JackpotFontSize) && j < progs.size();
       ++j) {
    if (!m_JackpotAncArray[j]) continue;
    Node& number = m_JackpotAncArray[j]->GetNode();
    const Vec2 base = m_JackpotFontSize[j];
    number.SetLocalScale(Vec3(base.x + step, base.y + step, number.LocalScale().z));
  }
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
  // Only the loop flag changes: the node stays active, and with no animation playing nothing
  // happens.
  if (const auto playing = skeleton->Current()) playing->loop = false;
}

}  // namespace lumora
