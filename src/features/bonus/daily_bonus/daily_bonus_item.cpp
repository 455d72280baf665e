/*
 * Turns the bonus state that the popup hands over into one tile's animator flags, day label, coins
 * and gems. The animator picks the look from one day flag plus the two collect flags, so old day
 * flags are cleared before a new one is set. While a reward waits, a short routine moves the
 * animation past its intro, and it reads the day that setDayNow stored.
 */
#include "features/bonus/daily_bonus/daily_bonus_item.h"

#include <algorithm>

#include "app/framework/counters/number_count.h"
#include "platform/animation/animator.h"
#include "platform/templates/binder.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace lumora {
namespace {

constexpr const char* kCleared = "CLEAR";
constexpr const char* kBeforeCollection = "Today Before Collection";
// In the order of `ItemState`.
constexpr const char* kDayFlags[] = {"isClear", "isToday", "isTomorrow", "isNextDay"};

constexpr float kFirstDayDelay = 0.2f;
constexpr float kLaterDayDelay = 0.22f;
// Points in the animation of a reward that waits.
constexpr float kAfterIntroSeconds = 3;
constexpr float kCountingSeconds = 4.2f;

// The cap at 2^63 comes before the cast, since casting a double too large for the integer type is
// undefined. A negative product or NaN fails the comparison and gives 0. 1,000 coins at 1.5 give
// 1,500.
Coins Multiplied(Coins coins, double multiplier) {
  constexpr double kMost = 0x1p63;
  const double product = static_cast<double>(coins) * multiplier;
  return product > 0 ? static_cast<Coins>(std::min(product, kMost)) : 0;
}

// On day 3, tiles 1 and 2 are Clear, tile 3 is ToDay, tile 4 is Tomorrow and tiles 5 to 7 are
// NextDay.
DailyBonusItem::ItemState StateOfDay(int daysAhead) {
  using enum DailyBonusItem::ItemState;
  if (daysAhead < 0) return Clear;
  if (daysAhead == 0) return ToDay;
  return daysAhead == 1 ? Tomorrow : NextDay;
}

}  // namespace

LUMORA_COMPONENT(DailyBonusItem);

void DailyBonusItem::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("ItemDay", ItemDay);
  b.Field("_coin", _coin);
  b.Field("_gemObject", _gemObject);
  b.Field("_gem", _gem);
  b.Field("_dayText", _dayText);
  b.Field("animator", animator);
  b.Field("_nextArrow", _nextArrow);
  b.Field("_coinImage", _coinImage);
  b.Field("_coinSprite", _coinSprite);
  b.Field("_coingemSprite", _coingemSprite);
  b.Field("_countingDelay", _countingDelay);
  b.Field("_countDuration", _countDuration);
}

// Kept because setDayNow overwrites the label with "CLEAR" and must be able to put the day's name
// back.
void DailyBonusItem::OnCreate() { m_dayName = _dayText->GetText(); }

void DailyBonusItem::setDayNow(int day, BonusState state) {
  const int daysAhead = static_cast<int>(ItemDay) - day;
  // Day 7 has no later tile to carry "isTomorrow", so once its reward no longer waits it carries
  // the flag itself. The label, DayNow and State stay as they were.
  if (state != BonusState::BeforCollect && daysAhead == 0 && ItemDay == DayState::Day7) {
    animator->Play("Enter");
    ClearDayFlags();
    animator->SetBool("isTomorrow", true);
    SetCollectFlags(true, false);
    return;
  }
  // Right after a collect only today's label changes; replaying "Enter" here would restart the
  // animation of tiles already on screen.
  if (state == BonusState::AfterCollect) {
    if (daysAhead == 0) _dayText->SetText(kCleared);
    return;
  }

  animator->Play("Enter");
  ClearDayFlags();
  DayNow = DayState{day};
  State = StateOfDay(daysAhead);
  animator->SetBool(kDayFlags[static_cast<int>(State)], true);
  const bool isCleared = daysAhead < 0 || (daysAhead == 0 && state == BonusState::Clear);
  _dayText->SetText(isCleared ? kCleared : m_dayName);
}

void DailyBonusItem::setCoinGem(Coins coin, int gem, BonusState state, double multiplier) {
  _gemObject->SetActive(gem != 0);
  if (gem != 0) _gem->SetText(StringUtil::ToComma(gem));
  _coinImage->SetPicture(gem != 0 && _coingemSprite ? _coingemSprite : _coinSprite);
  _coinImage->SetNativeSize();

  const bool waits = state == BonusState::BeforCollect;
  // While the reward waits, a multiplier of 1 or less is ignored: 1,000 coins at 0.5 show 1,000
  // then, and 500 in the other states.
  _coin->SetNumber(waits && multiplier <= 1 ? coin : Multiplied(coin, multiplier), false);
  if (waits) StartRoutine(SkipBeforeCollection());
}

void DailyBonusItem::setDailyBonus(BonusState state) {
  SetCollectFlags(state == BonusState::AfterCollect, state == BonusState::BeforCollect);
  DailyBonus = state;
}

Routine DailyBonusItem::SkipBeforeCollection() {
  co_await Seconds(DayNow == DayState::Day1 ? kFirstDayDelay : kLaterDayDelay);
  SetBeforeAnimation(kAfterIntroSeconds);
}

Routine DailyBonusItem::CoinAnimation(Coins coin, double multiplier) {
  co_await Seconds(DayNow == DayState::Day1 ? kFirstDayDelay : _countingDelay);
  SetBeforeAnimation(kCountingSeconds);
  _coin->SetNumber(Multiplied(coin, multiplier), _countDuration);
  SetBeforeAnimation(kCountingSeconds);
}

void DailyBonusItem::SetBeforeAnimation(float seconds) {
  // The callers have waited before this, so the animator may have moved on; then nothing is
  // changed.
  if (animator->IsIn(kBeforeCollection)) animator->PlayFromSeconds(kBeforeCollection, seconds);
}

void DailyBonusItem::Close() {
  if (!_nextArrow) return;
  animator->SetBool("isClose", true);
  ClearDayFlags();
  SetCollectFlags(false, false);
}

void DailyBonusItem::ClearDayFlags() {
  for (const char* flag : kDayFlags) animator->SetBool(flag, false);
}

void DailyBonusItem::SetCollectFlags(bool isCollect, bool isCollectable) {
  animator->SetBool("isCollect", isCollect);
  animator->SetBool("isCollectable", isCollectable);
}

}  // namespace lumora
