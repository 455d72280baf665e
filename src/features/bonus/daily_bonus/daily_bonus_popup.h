#pragma once

#include <vector>

#include "account/common/feature_popup.h"
#include "features/bonus/daily_bonus/daily_bonus_item.h"

namespace lumora {

class CountdownLabel;
class IconVIPCard;

// The ladder of seven daily rewards. While today's waits, collecting it is the only way out.
class DailyBonusPopup final : public FeaturePopup {
 public:
  void Bind(Binder& b) override;

  void Collect();

  bool claimable = false;
  DailyBonusItem::DayState DayNow = DailyBonusItem::DayState::Day1;

 private:
  using BonusState = DailyBonusItem::BonusState;

  void OnCreate() override;
  Routine Ready() override;
  void OpenAction() override;
  void OnOpenAnimCompleteListener() override;
  void CloseAction() override;

  int Day() const { return static_cast<int>(DayNow); }
  void SetData(const Json& data);
  void ChangeImageSource(int day);
  void SetBonusItmes(int day, BonusState state);
  void InitChangeAngle();
  void ChangeAngle(float degrees);
  void SkipOpening();

  void SetDailyBonusRemainTime(int seconds);
  Routine QueryDailyBonus();
  Routine CollectCoroutine();

  Ref<CountdownLabel> _remainTime;
  std::vector<Ref<DailyBonusItem>> _items;
  Ref<Text> _vipMulti;
  Ref<Node> _DayMov;  // A dial that shows the day before, today, or that today is done.
  std::vector<Picture> _DayImage;
  Ref<Image> _NowDayImage;
  Ref<Image> _NextDayImage;
  Ref<Node> _Light;
  Ref<IconVIPCard> _iconVIP;

  double _multiplier = 0;
  Json reward;
  Ref<Animator> _animator;
  bool _collectable = true;
};

}  // namespace lumora
