/*
 * Keeps one countdown for each type and tells its listeners the time left after each step. Set
 * fills the map, and the routine started in OnStart runs UpdateRemainTimes, which decreases, tells
 * and at last removes. Delete only notes a key in _expireObjects; the removal waits for the end of
 * a pass, so listeners may set or delete countdowns while the pass runs.
 */
#include "app/core/countdown/remain_time_checker.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/base/enum_names.h"
#include "platform/scene/fault.h"

namespace lumora {

// Starting from 2, the steps give 1, then 0, then complete with Second still 0, so only IsComplete
// tells the last two apart. A later value of 0 or more makes a completed countdown run again.
void Remaintime::UpdateSec(int remain) {
  Second = std::max(remain, 0);
  IsComplete = remain < 0;
}

void Remaintime::Decrease() {
  if (!IsComplete) UpdateSec(Second - 1);
}

std::string Remaintime::ToString() const {
  return IsComplete ? fmt::format("{} Expired", EnumName(Key))
                    : fmt::format("{}:{}", EnumName(Key), Second);
}

void RemainTimeChecker::Set(RemainTimeType key, int remainSec) {
  if (remainSec == 0) return;
  // A new time takes back a removal already noted; otherwise the end of the pass would drop the
  // countdown just restarted.
  if (remainSec > 0) _expireObjects.erase(key);

  std::shared_ptr<Remaintime>& countdown = _remainObjects[key];
  if (countdown) {
    // The object is reused, so a pointer from an earlier Get follows the new time.
    countdown->UpdateSec(remainSec);
  } else {
    countdown = std::make_shared<Remaintime>(key, remainSec);
  }
}

std::shared_ptr<const Remaintime> RemainTimeChecker::Get(RemainTimeType key) const {
  const auto found = _remainObjects.find(key);
  return found == _remainObjects.end() ? nullptr : found->second;
}

void RemainTimeChecker::Delete(RemainTimeType key) {
  if (ContainsKey(key)) _expireObjects.insert(key);
}

bool RemainTimeChecker::HasListener(RemainTimeType key, const Object* owner) const {
  const auto listeners = _subscribersList.find(key);
  if (listeners == _subscribersList.end()) return false;
  return std::ranges::any_of(listeners->second, [owner](const RemainTimeListener& each) {
    return each && each.Owner() == owner;
  });
}

void RemainTimeChecker::AddListener(RemainTimeType key, RemainTimeListener listener) {
  if (!listener || HasListener(key, listener.Owner())) return;
  std::vector<RemainTimeListener>& listeners = _subscribersList[key];
  std::erase_if(listeners, [](const RemainTimeListener& each) { return !each; });
  listeners.push_back(std::move(listener));
}

void RemainTimeChecker::AddListener(RemainTimeType key, int remainSec,
                                    RemainTimeListener listener) {
  if (remainSec <= 0) return;
  // The time is set even if the owner already has a listener, in which case the new listener is
  // dropped.
  Set(key, remainSec);
  AddListener(key, std::move(listener));
}

void RemainTimeChecker::RemoveListener(RemainTimeType key, const Object* owner) {
  std::erase_if(_subscribersList[key],
                [owner](const RemainTimeListener& each) { return each.Owner() == owner; });
}

void RemainTimeChecker::OnStart() { StartRoutine(Tick()); }

Routine RemainTimeChecker::Tick() {
  for (;;) {
    UpdateRemainTimes();
    co_await Seconds(1);
  }
}

void RemainTimeChecker::UpdateRemainTimes() {
  // A countdown that a listener starts is counted from the next pass on.
  const auto countdowns = _remainObjects;
  for (const auto& [key, countdown] : countdowns) {
    countdown->Decrease();
    TellListeners(*countdown);
    // Asked only after the listeners have run, since one of them may have set a new time and so
    // undone the completion.
    if (countdown->IsComplete) Delete(key);
  }
  for (const RemainTimeType key : std::exchange(_expireObjects, {})) _remainObjects.erase(key);
}

void RemainTimeChecker::TellListeners(const Remaintime& countdown) {
  // A copy, because a listener may add or remove listeners; the check in the loop skips those
  // removed meanwhile.
  const std::vector<RemainTimeListener> listeners = _subscribersList[countdown.Key];
  for (const RemainTimeListener& listener : listeners) {
    if (HasListener(countdown.Key, listener.Owner())) ContainFaults([&] { listener(countdown); });
  }
}

}  // namespace lumora
