/*
 * Drives the displays around the reels: the line and extra count panels, the switch between the
 * normal and free-game looks, the jackpot amounts and the instant win text. The setters work
 * directly on the nodes and counters that Bind ties to the template, so Bind has to come first. A
 * bet change travels from the slot model through OnTotalBet and SizesFor to the four jackpot
 * counters. The two instant win presentations share one component, so each stops its running
 * routines before it starts.
 */
#include "games/slot65/slot65_displays.h"

#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/text.h"
#include "slot/engine/machine/slot_machine.h"
#include "slot/kit/displays/showing.h"

namespace lumora {
namespace {

// The type of the jackpot amounts by the total bet.
constexpr Coins kSmallestTypeFrom = 1'000'000'000;
// From here to just under 1,000,000,000 only MAJOR and MINOR shrink: a bet of 500,000,000 gives 10
// for the upper two and 9 for the lower two.
constexpr Coins kSmallerLowerTypeFrom = 200'000'000;
constexpr Coins kLargestTypeUpTo = 100'000'000;
constexpr float kLargeType = 10;
constexpr float kSmallType = 9;

// The second presentation's pulse.
constexpr float kSwell = 1.4f;
constexpr float kSwellAfter = 0.3f;
constexpr float kSwellSeconds = 0.2f;
// Equals kSwellAfter plus kSwellSeconds (0.3 + 0.2), so the way back starts just as the swell
// ends. Change them together, or the two scale tweens overlap or leave a pause.
constexpr float kShrinkBackAfter = 0.5f;
constexpr float kShrinkBackSeconds = 0.5f;
constexpr float kSecondRest = 2.5f;

}  // namespace

LUMORA_COMPONENT(Slot65_GameInfoHUD);
LUMORA_COMPONENT(Slot65_FreespinHUD);
LUMORA_COMPONENT(Slot65_JackpotHUD);
LUMORA_COMPONENT(Slot65_InstantWinCoinHUD);

// ---- Game info

void Slot65_GameInfoHUD::Bind(Binder& b) {
  SlotUIModule::Bind(b);
  b.Field("_leftInfo", _leftInfo);
  b.Field("_lineNum", _lineNum);
  b.Field("_coinText", _coinText);
  b.Field("_rightInfo", _rightInfo);
  b.Field("_freespinNum", _freespinNum);
}

void Slot65_GameInfoHUD::SetActive(bool left, bool right) {
  SetLeftInfo(left);
  SetRightInfo(right);
}

void Slot65_GameInfoHUD::SetLeftInfo(bool active) { ShowNodes({_leftInfo}, active); }
void Slot65_GameInfoHUD::SetRightInfo(bool active) { ShowNodes({_rightInfo}, active); }

void Slot65_GameInfoHUD::SetPayLine(int line, Coins winCoin) {
  SetLeftInfo(true);
  _lineNum->SetNumber(line, false);
  _coinText->SetNumber(static_cast<int64_t>(winCoin), false);
}

void Slot65_GameInfoHUD::SetFreespin(int64_t count) {
  SetRightInfo(true);
  _freespinNum->SetNumber(count, true);
}

// ---- Free games

void Slot65_FreespinHUD::Bind(Binder& b) {
  SlotUIModule::Bind(b);
  b.Field("_normal", _normal);
  b.Field("_normalBG", _normalBG);
  b.Field("_freespin", _freespin);
  b.Field("_freespinBG", _freespinBG);
  b.Field("_title", _title);
  b.Field("_bonusPay", _bonusPay);
  b.Field("_bonusPayText", _bonusPayText);
  b.Field("_extraEffect", _extraEffect);
}

// The two groups get opposite flags, so one call swaps the whole look and neither group is left
// over from the other.
void Slot65_FreespinHUD::SetFreespinUI(bool active) {
  ShowNodes({_bonusPay, _freespin, _freespinBG}, active);
  ShowNodes({_title, _normal, _normalBG}, !active);
}

// Writes the number only; the node that holds the bonus pay is switched by SetFreespinUI.
void Slot65_FreespinHUD::SetBonusPay(int64_t pay) { _bonusPayText->SetNumber(pay, false); }

void Slot65_FreespinHUD::SetExtraEffect(bool active) { ShowNodes({_extraEffect}, active); }

// ---- Jackpots

void Slot65_JackpotHUD::Bind(Binder& b) {
  JackpotHUD::Bind(b);
  b.Field("_grandText", _grandText);
  b.Field("_megaText", _megaText);
  b.Field("_majorText", _majorText);
  b.Field("_minorText", _minorText);
  b.Field("_grandEffect", _grandEffect);
  b.Field("_megaEffect", _megaEffect);
  b.Field("_majorEffect", _majorEffect);
  b.Field("_minorEffect", _minorEffect);
}

void Slot65_JackpotHUD::OnInitSlotUI(SlotUI& slotUI) {
  // `progs` entries 0 to 3 in this order.
  m_JackpotAncArray = {_grandText, _megaText, _majorText, _minorText};
  // Follows the filling of the array, so that the base already finds the four counters in it.
  JackpotHUD::OnInitSlotUI(slotUI);
  slot->model->totalBet.Subscribe(this, &Slot65_JackpotHUD::OnTotalBet);
}

// Tests the highest bets first, since 1,000,000,000 would pass the second test too. For
// 150,000,000 the result is empty, so the look depends on the bet before: 10 and 10 after
// 50,000,000, but 10 and 9 after 500,000,000.
std::optional<Slot65_JackpotHUD::AmountSizes> Slot65_JackpotHUD::SizesFor(Coins totalBet) {
  if (totalBet >= kSmallestTypeFrom) return AmountSizes{kSmallType, kSmallType};
  if (totalBet >= kSmallerLowerTypeFrom) return AmountSizes{kLargeType, kSmallType};
  if (totalBet <= kLargestTypeUpTo) return AmountSizes{kLargeType, kLargeType};
  return std::nullopt;
}

void Slot65_JackpotHUD::OnTotalBet(const Coins& totalBet) {
  const std::optional<AmountSizes> sizes = SizesFor(totalBet);
  if (!sizes) return;
  const auto size = [](const Ref<AnimatedNumberCount>& counter, float fontSize) {
    // A counter or text that is absent is passed over, and the others still get their size.
    if (counter && counter->text()) counter->text()->SetFontSize(fontSize);
  };
  size(_grandText, sizes->top);
  size(_megaText, sizes->top);
  size(_majorText, sizes->lower);
  size(_minorText, sizes->lower);
}

// Each call sets all four effects, so a tier passed as false goes dark and four false values clear
// the display.
void Slot65_JackpotHUD::SetJackpotEffect(bool grand, bool mega, bool major, bool minor) {
  ShowNodes({_grandEffect}, grand);
  ShowNodes({_megaEffect}, mega);
  ShowNodes({_majorEffect}, major);
  ShowNodes({_minorEffect}, minor);
}

// ---- Instant wins

DroppingInstantWinHUD::Style Slot65_InstantWinCoinHUD::GetStyle() const {
  return {.hop = {.to = 10, .seconds = 0.2f},
          .fall = {.to = -130, .seconds = 0.4f, .delay = 0.2f},
          .hidesAfter = kRestAfterCount};
}

void Slot65_InstantWinCoinHUD::ShowInstantWinCoins(Coins coins, float durationTime) {
  // Ends what an earlier amount still has running, so that its late steps can't act on the new
  // one.
  StopAllRoutines();
  DroppingInstantWinHUD::ShowInstantWinCoins(coins, durationTime);
}

void Slot65_InstantWinCoinHUD::ShowInstantWinCoins2(Coins coins, float durationTime) {
  StopAllRoutines();
  ShowAndDrop(coins, durationTime, kSecondRest);
  // Without a rest transform there is no scale to return to, so the amount shows and drops without
  // the pulse.
  if (!rest()) return;
  // In place of the pop-in, it swells and comes back.
  ResetTextTransform();
  // Both tweens take their target from the resting scale, not the current one, so a pulse cut
  // short can't make the next one grow from a swollen size.
  const Vec3 scale = rest()->scale;
  Node& node = GetNode();
  ScaleTo(node, Vec3{scale.x * kSwell, scale.y * kSwell, scale.z}, kSwellSeconds)
      .Delay(kSwellAfter)
      .Ease(Ease::OutBack);
  ScaleTo(node, scale, kShrinkBackSeconds).Delay(kShrinkBackAfter).Ease(Ease::InSine);
}

void Slot65_InstantWinCoinHUD::HideInstantWinCoinsText() {
  StopAllRoutines();
  DroppingInstantWinHUD::HideInstantWinCoinsText();
}

}  // namespace lumora
