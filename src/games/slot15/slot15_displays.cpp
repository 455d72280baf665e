/*
 * Shows which jackpot the gems have reached, and pops up a spin's instant win. The jackpot display
 * names its highlight by the gem count. The instant win display stores its resting scale on
 * creation, and its pops and swells are measured from that. Each showing first starts the counter
 * and then a routine that times the rest.
 */
#include "games/slot15/slot15_displays.h"

#include "app/framework/scenes/vesk_scene.h"
#include "platform/animation/skeleton.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/text.h"
#include "slot/engine/symbols/symbol.h"

namespace lumora {
namespace {

constexpr std::string_view kHighlightPrefix = "jpui_any";
constexpr float kPopFrom = 0.3f;  // Of the display's scale.
constexpr float kDoubleCountSeconds = 0.2f;
constexpr float kSwell = 1.5f;
constexpr float kSwellSeconds = 0.2f;
constexpr float kBurstSeconds = 1.5f;
// Longer than the 0.2 seconds of the shrink, so the number rests at its own size for 0.1 seconds
// before it goes.
constexpr float kSettleSeconds = 0.3f;

}  // namespace

LUMORA_COMPONENT(Slot15_JackpotHUD);
LUMORA_COMPONENT(Slot15_JackpotCountTrigger);
LUMORA_COMPONENT(Slot15_InstantWinCoinHUD);

// ---- The jackpot display

void Slot15_JackpotHUD::SetJackpotState(int tier) {
  // Ten gems still keep their tier; eleven give `kNoTier`.
  JackpotHUD::SetJackpotState(jackpotCount() > kMostJackpotCount ? kNoTier : tier);
}

std::string Slot15_JackpotHUD::HighlightAnimation(int /*tier*/) const {
  // Named by gems, not by tier: 8 gems give `jpui_any8`.
  return std::string(kHighlightPrefix) + std::to_string(jackpotCount());
}

// ---- The instant win

void Slot15_InstantWinCoinHUD::Bind(Binder& b) {
  InstantWinDisplay::Bind(b);
  b.Field("m_InstantWinCoinsText", m_InstantWinCoinsText);
  b.Field("m_SkelCoinEffect", m_SkelCoinEffect);
}

void Slot15_InstantWinCoinHUD::OnCreate() {
  // Read before any tween changes it. `m_ToScale` is where the pop starts: a scale of 1 gives 0.3
  // in x and y, with z kept.
  m_Scale = GetNode().LocalScale();
  m_ToScale = {m_Scale.x * kPopFrom, m_Scale.y * kPopFrom, m_Scale.z};
  if (m_SkelCoinEffect) m_SkelCoinEffect->GetNode().SetActive(false);
  SetNodeActive(false);
}

void Slot15_InstantWinCoinHUD::Count(Coins coins, float seconds) {
  m_InstantWinCoinsText->duration = seconds;
  StartCounter(*m_InstantWinCoinsText, coins);
  SetNodeActive(true);
}

void Slot15_InstantWinCoinHUD::ShowInstantWinCoins(Coins coins, float /*duration*/) {
  // Counts for one second of the two, which leaves the other to read the amount. `DURATION` must
  // stay above 1.
  Count(coins, DURATION - 1);
  StartRoutine(PopInThenHide(DURATION, m_ToScale, m_Scale));
}

void Slot15_InstantWinCoinHUD::ShowMultipleInstantWinCoins(Coins coins) {
  Count(coins, DURATION - 1);
  // Set before the routine starts, which reads it after its first wait.
  _coins = coins;
  StartRoutine(Doubling());
}

// 2 + 0.2 + 1.5 + 0.3 seconds.
Routine Slot15_InstantWinCoinHUD::Doubling() {
  PopIn(m_ToScale, m_Scale);
  co_await Seconds(DURATION);
  m_InstantWinCoinsText->duration = kDoubleCountSeconds;
  // The second count: a half of 500 runs up to 1,000 in 0.2 seconds while the number swells.
  m_InstantWinCoinsText->SetNumber(static_cast<int64_t>(2 * _coins), true);
  ScaleTo(GetNode(), Vec3{m_Scale.x * kSwell, m_Scale.y * kSwell, m_Scale.z}, kSwellSeconds);
  co_await Seconds(kSwellSeconds);
  if (m_SkelCoinEffect) {
    m_SkelCoinEffect->GetNode().SetActive(true);
    m_SkelCoinEffect->Reset();
    m_SkelCoinEffect->Play("bg_numEff");
    m_SkelCoinEffect->AdvanceBy(0);
  }
  co_await Seconds(kBurstSeconds);
  if (m_SkelCoinEffect) m_SkelCoinEffect->GetNode().SetActive(false);
  ScaleTo(GetNode(), m_Scale, kSwellSeconds);
  co_await Seconds(kSettleSeconds);
  HideInstantWinCoinsText();
}

void Slot15_InstantWinCoinHUD::HideInstantWinCoinsText() {
  HideCounter(*m_InstantWinCoinsText);
  // Emptied as well, so the old amount does not stay in the text.
  if (const Ref<Text>& text = m_InstantWinCoinsText->text()) text->SetText("");
}

}  // namespace lumora
