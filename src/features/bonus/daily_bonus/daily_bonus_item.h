#pragma once

#include <string>

#include "platform/base/coins.h"
#include "platform/render/picture.h"
#include "platform/scene/component.h"

namespace lumora {

class Animator;
class Image;
class NumberCount;
class Text;

// The tile of one day. Its animator picks the look: the day flags say where the tile stands on the
// ladder, and "isCollectable" and "isCollect", which all tiles get alike, how today stands.
class DailyBonusItem final : public Component {
 public:
  enum class BonusState { Clear = 0, BeforCollect = 5, AfterCollect = 10 };
  enum class ItemState { Clear, ToDay, Tomorrow, NextDay };
  enum class DayState { Day1 = 1, Day2, Day3, Day4, Day5, Day6, Day7 };

  void Bind(Binder& b) override;

  void SetDay(DayState day) { ItemDay = day; }
  void setDayNow(int day, BonusState state);
  void setCoinGem(Coins coin, int gem, BonusState state, double multiplier);
  void setDailyBonus(BonusState state);
  // Counts from what the tile shows up to the multiplied coins.
  Routine CoinAnimation(Coins coin, double multiplier);
  void Close();

  DayState ItemDay = DayState::Day1;
  BonusState DailyBonus = BonusState::Clear;
  ItemState State = ItemState::Clear;
  DayState DayNow = DayState::Day1;

 private:
  void OnCreate() override;

  void ClearDayFlags();
  void SetCollectFlags(bool isCollect, bool isCollectable);
  Routine SkipBeforeCollection();
  void SetBeforeAnimation(float seconds);

  Ref<NumberCount> _coin;
  Ref<Node> _gemObject;
  Ref<Text> _gem;
  Ref<Text> _dayText;
  Ref<Animator> animator;
  Ref<Node> _nextArrow;  // A tile without one has no close animation.
  Ref<Image> _coinImage;
  Picture _coinSprite;
  Picture _coingemSprite;  // May be empty.
  float _countingDelay = 0.1f;
  float _countDuration = 0.1f;

  std::string m_dayName;  // What the template calls the day.
};

}  // namespace lumora
