/*
 * Checks how events, callbacks, observables and watches deliver values while listeners come, go,
 * throw or destroy what is calling them. Listeners append what they hear to the fixture's `seen`,
 * or to local vectors where two must be told apart, so the expected lists fix both values and
 * order.
 */
#include <gmock/gmock.h>

#include "platform/events/observable.h"
#include "platform/events/watch.h"
#include "tests/support/platform_test.h"

namespace lumora {
namespace {

using testing::ElementsAre;

class EventTest : public PlatformTest {
 protected:
  auto Record() {
    return [this](int value) { seen.push_back(value); };
  }
  std::vector<int> seen;
};

// The first raise gives 1 and 3: the listener for 2 is cancelled before its turn, and the one for
// 4 joins too late for that round. The second raise gives 3 and 4.
TEST_F(EventTest, ListenersMayComeAndGoDuringADispatch) {
  Event<> event;
  Subscription first, second;
  first = event.Subscribe(this, [&] {
    seen.push_back(1);
    first.Cancel();
    second.Cancel();
    // The returned subscription is dropped, yet 4 is heard on the next raise: letting one go does
    // not cancel it.
    event.Subscribe(this, [&] { seen.push_back(4); });
  });
  second = event.Subscribe(this, [&] { seen.push_back(2); });
  event.Subscribe(this, [&] { seen.push_back(3); });
  event.Raise();
  event.Raise();
  EXPECT_THAT(seen, ElementsAre(1, 3, 3, 4));
}

// The second listener still hears 5 after the first has freed the event, so a raise must not lean
// on the event's own memory once listeners run.
TEST_F(EventTest, AnEventMayBeDestroyedByItsListener) {
  auto event = std::make_unique<Event<int>>();
  event->Subscribe(this, [&] { event.reset(); });
  event->Subscribe(this, Record());
  event->Raise(5);
  EXPECT_THAT(seen, ElementsAre(5));
}

TEST_F(EventTest, SubscriptionsAndCallbacksOutliveDeactivationButNotTheirOwner) {
  Node& owner = Node::Create("Owner");
  Event<int> event;
  event.Subscribe(&owner, Record());
  const Callback<int> callback{&owner, Record()};
  owner.SetActive(false);
  event.Raise(1);
  callback(2);
  owner.Destroy();
  Step();
  event.Raise(3);
  callback(4);
  EXPECT_THAT(seen, ElementsAre(1, 2));
}

TEST_F(EventTest, AFaultInOneListenerSparesTheRest) {
  Event<int> event;
  event.Subscribe(this, [] { throw Fault("broken"); });
  event.Subscribe(this, Record());
  event.Raise(1);
  EXPECT_THAT(seen, ElementsAre(1));
  EXPECT_THAT(TakeFaults(), ElementsAre("broken"));
}

TEST_F(EventTest, ObservablesStartWithTheCurrentValueAndDifferOnRepeats) {
  const auto play = [&](auto& value) {
    for (const int next : {1, 2, 2}) value.Set(next);
    return std::exchange(seen, {});
  };
  Observable<int> onChange(1);
  onChange.Subscribe(this, Record());
  EXPECT_THAT(play(onChange), ElementsAre(1, 2));

  EagerObservable<int> eager(1);
  eager.Subscribe(this, Record());
  // The first 1 comes from subscribing; the sets of 1, 2 and 2 are then heard even where nothing
  // changes.
  EXPECT_THAT(play(eager), ElementsAre(1, 1, 2, 2));

  EagerObservable<int> filtered(1);
  filtered.SubscribeDistinct(this, Record());
  EXPECT_THAT(play(filtered), ElementsAre(1, 2));
}

TEST_F(EventTest, ASetDuringANotificationIsTheLastThatEveryoneHears) {
  const auto play = [&](auto& value) {
    // The listeners hold references to these locals, so `value` must not be set again after `play`
    // returns. Setting 3 during the round for 2 cuts that round short, and `second` goes from 1
    // straight to 3.
    std::vector<int> first, second;
    value.Subscribe(this, [&](int now) {
      first.push_back(now);
      if (now == 2) value.Set(3);
    });
    value.Subscribe(this, [&](int now) { second.push_back(now); });
    value.Set(2);
    EXPECT_EQ(value.Get(), 3);
    EXPECT_THAT(first, ElementsAre(1, 2, 3));
    EXPECT_THAT(second, ElementsAre(1, 3));
  };
  Observable<int> onChange(1);
  play(onChange);
  EagerObservable<int> eager(1);
  play(eager);

  auto doomed = std::make_unique<Observable<int>>(1);
  doomed->SubscribeToChanges(this, [&] { doomed.reset(); });
  doomed->SubscribeToChanges(this, Record());
  doomed->Set(2);
  EXPECT_THAT(seen, ElementsAre(2));
}

TEST_F(EventTest, AWatcherSeesOneChangeAFrame) {
  int value = 1;
  WatchEveryFrame(this, [&] { return value; }, Record());
  Step();
  value = 2;
  value = 3;
  // The first of these frames finds 3, the 2 having been overwritten between frames; the second
  // finds no change and records nothing.
  Step(2);
  EXPECT_THAT(seen, ElementsAre(1, 3));
}

}  // namespace
}  // namespace lumora
