#include "games/slot06/slot6_jackpot_hud.h"

#include "app/framework/scenes/vesk_scene.h"
#include "games/slot06/slot6.h"
#include "platform/templates/binder.h"

namespace lumora {
namespace {

constexpr Coins kLongAmount = 1'000'000'000'000;
constexpr float kLongAmountShrink = 3;
constexpr int kTiers = 5;

}  // namespace

LUMORA_COMPONENT(Slot6_JackpotHUD);

// A lit tier shows its highlight in place of its amount. All amounts but the top one take smaller
// type when they grow long.
Slot6_JackpotHUD::Slot6_JackpotHUD() {
  hidesWonAmount = true;
  for (int tier = 1; tier < kTiers; ++tier) {
    fontSteps.push_back({.counter = tier, .atLeast = kLongAmount, .by = kLongAmountShrink});
  }
}

void Slot6_JackpotHUD::OnSpinStart() {
  m_JackpotCount = 0;
  JackpotHUD::OnSpinStart();
}

void Slot6_JackpotHUD::AppearJackpotSymbol(int count) {
  m_JackpotCount += count;
  if (m_JackpotCount < Slot6::kLeastJackpotCount) return;
  const int lowestTier = static_cast<int>(m_JackpotAncArray.size()) - 1;
  SetJackpotState(lowestTier - (m_JackpotCount - Slot6::kLeastJackpotCount));
}

LUMORA_COMPONENT(Slot6_JackpotCountTrigger);

void Slot6_JackpotCountTrigger::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("jackpotCount", jackpotCount);
}

}  // namespace lumora
