#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/events/callback.h"
#include "platform/scene/component.h"

namespace lumora {

enum class RemainTimeType {
  None = 0,
  DailyBonus = 1,
  DailySpin = 2,
  LuckyBonus = 3,
  WelcomeGift = 4,
  WelcomeGiftDue = 5,
  LuckyBall = 6,
  ShopBonus = 7,
  FirstOffer = 10,
  Event = 12,
  VIPDailyCashback = 13,
  Challenge = 15,
};

// One countdown. It shows 0 for a second before it is complete.
struct Remaintime {
  Remaintime(RemainTimeType key, int remain) : Key(key) { UpdateSec(remain); }

  void UpdateSec(int remain);
  void Decrease();
  std::string ToString() const;

  RemainTimeType Key;
  int Second = 0;
  bool IsComplete = false;
};

// Counts down the server's durations, one countdown for each type, once every game second.
class RemainTimeChecker final : public Component {
 public:
  using RemainTimeListener = Callback<const Remaintime&>;

  // 0 is ignored. A negative value completes the countdown.
  void Set(RemainTimeType key, int remainSec);
  // None when there is no countdown, which is so from the end of the pass that completed it.
  std::shared_ptr<const Remaintime> Get(RemainTimeType key) const;
  bool ContainsKey(RemainTimeType key) const { return _remainObjects.contains(key); }
  // Drops the countdown at the end of the running or next pass.
  void Delete(RemainTimeType key);

  // A listener is known by its owner, which has at most one for each type. It outlasts countdowns.
  void AddListener(RemainTimeType key, RemainTimeListener listener);
  // Sets the countdown too. Does nothing at all unless `remainSec` is positive.
  void AddListener(RemainTimeType key, int remainSec, RemainTimeListener listener);
  void RemoveListener(RemainTimeType key, const Object* owner);

 private:
  void OnStart() override;

  Routine Tick();
  void UpdateRemainTimes();
  void TellListeners(const Remaintime& countdown);
  bool HasListener(RemainTimeType key, const Object* owner) const;

  std::map<RemainTimeType, std::shared_ptr<Remaintime>> _remainObjects;
  std::set<RemainTimeType> _expireObjects;
  std::map<RemainTimeType, std::vector<RemainTimeListener>> _subscribersList;
};

}  // namespace lumora
