/*
 * Runs coroutines on components frame by frame and checks in which frame, and in which order, they
 * go on. Routines started on an Actor append "name@frame" to a list that the fixture owns, Step
 * moves the clock, and the list is then compared as a whole. A missing mark is therefore as
 * telling as a wrong one: it shows a routine that was stopped or never got so far.
 */
#include <gmock/gmock.h>

#include "platform/routines/signal.h"
#include "platform/scene/clock.h"
#include "tests/support/platform_test.h"

namespace lumora {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Marks = std::vector<std::string>;

// Writes down "name@frame" as its routines pass their marks.
class Actor : public Component {
 public:
  explicit Actor(Marks& marks) : m_marks(marks) {}

  void Mark(const std::string& name) {
    m_marks.push_back(name + "@" + std::to_string(Clock::Frame()));
  }

  // Takes both arguments by value, so that they live in the coroutine's own frame while it is
  // suspended; references could dangle by the time it resumes.
  template <class Awaited>
  Routine After(Awaited awaited, std::string mark) {
    co_await std::move(awaited);
    Mark(mark);
  }
  Routine Instant() { co_return; }
  // Runs the action while the routine itself is running, not waiting. "ran on" shows that it got
  // to its next wait, "too far" that it was wrongly resumed after that.
  Routine DoBetweenMarks(std::function<void()> action) {
    co_await NextFrame();
    action();
    Mark("ran on");
    co_await NextFrame();
    Mark("too far");
  }
  Routine Throw() {
    co_await NextFrame();
    throw Fault("broken");
  }
  Routine Catch() {
    try {
      co_await Throw();
    } catch (const Fault& fault) {
      Mark(fault.what());
    }
  }
  Task<int> Answer() {
    co_await NextFrame();
    co_return 42;
  }
  Routine Ask() { Mark(std::to_string(co_await Answer())); }
  // Notes down past its first wait without touching this actor, which may be gone by then.
  Routine NoteAfterAFrame(Marks* notes, std::string mark) {
    co_await NextFrame();
    notes->push_back(mark);
  }
  Routine AwaitAfterTwoFrames(Routine child) {
    co_await NextFrame();
    co_await NextFrame();
    co_await std::move(child);
    Mark("parent");
  }
  // Marks "NAME ended" as the routine's frame goes, however it ends.
  Routine HeldUntilEnded(Wait wait, std::string mark) {
    // A local of the coroutine is destroyed with its frame, so this destructor also runs when the
    // routine is stopped in the middle of a wait.
    struct OnEnd {
      Actor& actor;
      std::string mark;
      ~OnEnd() { actor.Mark(mark + " ended"); }
    } const onEnd{*this, std::move(mark)};
    co_await std::move(wait);
    co_await Seconds(60);
  }

 private:
  Marks& m_marks;
};

class RoutineTest : public PlatformTest {
 protected:
  Actor& NewActor() { return Node::Create("Actor").Add<Actor>(marks); }
  // The mark serves as the routine's name too. What is awaited may be a wait, a signal, a child
  // routine or the handle of a separately started one.
  template <class Awaited>
  RoutineHandle Start(Awaited awaited, std::string mark) {
    return actor.StartRoutine(actor.After(std::move(awaited), mark), mark);
  }

  // Must stay above actor, whose initializer hands this list to the new component by reference.
  Marks marks;
  Actor& actor = NewActor();
};

TEST_F(RoutineTest, EachWaitEndsInItsFrame) {
  const Signal set;
  set.Set();
  // These three have nothing to wait for, so they pass within StartRoutine itself, before any
  // frame.
  Start(Until([] { return true; }), "holds");
  Start(set, "signal");
  Start(Inline(actor.Instant()), "inline");
  EXPECT_THAT(marks, ElementsAre("holds@0", "signal@0", "inline@0"));
  marks.clear();

  Start(EndOfFrame(), "end");
  Start(Seconds(0), "zero");
  Start(actor.Instant(), "instant child");
  Start(actor.StartRoutine(actor.Instant()), "instant handle");
  Start(PhysicsStep(), "physics");
  Start(Until([] { return Clock::Frame() == 3; }), "until");
  Start(Seconds(1), "second");
  Step(70);
  // Even a wait of zero seconds and an empty child take until the next frame. "end" was started
  // first but comes last in frame 1, and a second is 60 frames.
  EXPECT_THAT(marks, ElementsAre("zero@1", "instant child@1", "instant handle@1", "end@1",
                                 "physics@2", "until@3", "second@60"));
}

TEST_F(RoutineTest, RoutinesDueTogetherResumeInTheOrderTheyBeganWaiting) {
  // At 60 frames a second these waits are 3.6 and 3.3 frames long, so both fall due in frame 4.
  // The shorter one does not go first, as it began later.
  Start(Seconds(0.06f), "first");
  Start(Seconds(0.055f), "second");
  Step(3);
  Start(NextFrame(), "third");
  Step();
  EXPECT_THAT(marks, ElementsAre("first@4", "second@4", "third@4"));
}

TEST_F(RoutineTest, AParentGoesOnInTheFrameInWhichItsChildEnds) {
  Start(actor.After(NextFrame(), "child"), "parent");
  // A chain of three: "b" awaits a child of its own, "waiter" awaits the handle of "b", and all
  // end in the same frame.
  Start(Start(actor.After(actor.Instant(), "a"), "b"), "waiter");
  actor.StartRoutine(actor.Ask());
  Step();
  EXPECT_THAT(marks, ElementsAre("child@1", "parent@1", "a@1", "b@1", "waiter@1", "42@1"));
}

TEST_F(RoutineTest, OnlyRealTimeMovesAtTimeScaleZero) {
  Clock::SetTimeScale(0);
  Start(Seconds(0.1f), "game");
  Start(RealSeconds(0.1f), "real");
  Step(60);
  // 0.1 seconds are 6 frames; the game's time stands still, so the other wait never ends.
  EXPECT_THAT(marks, ElementsAre("real@6"));
  EXPECT_EQ(Clock::SmoothDelta(), 0);
}

TEST_F(RoutineTest, EveryWayOfStoppingEndsTheAwaitedChildToo) {
  const std::function<void(Actor&, RoutineHandle)> ways[] = {
      [](Actor&, RoutineHandle handle) { handle.Stop(); },
      [](Actor& owner, RoutineHandle) { owner.StopRoutine("named"); },
      [](Actor& owner, RoutineHandle) { owner.StopAllRoutines(); },
      [](Actor& owner, RoutineHandle) { owner.GetNode().Destroy(); },
      [](Actor& owner, RoutineHandle) { owner.DestroyComponent(); },
      [](Actor& owner, RoutineHandle) {
        // Turning the node on again must not bring back the routines that ended when it was turned
        // off.
        owner.SetNodeActive(false);
        owner.SetNodeActive(true);
      }};
  for (const auto& stop : ways) {
    Actor& owner = NewActor();
    // The child belongs to the fixture's actor, which stays alive and active, so only the end of
    // its parent can end it.
    const RoutineHandle handle =
        owner.StartRoutine(owner.After(actor.After(Seconds(0.1f), "child"), "parent"), "named");
    stop(owner, handle);
    // Goes past the 6 frames of the child's wait, so that a child left running would leave its
    // mark.
    Step(10);
    EXPECT_FALSE(handle.IsRunning());
  }
  EXPECT_THAT(marks, IsEmpty());
}

TEST_F(RoutineTest, StoppingEndsTheWaitsOfEveryTurnInTheOrderTheyBegan) {
  actor.StartRoutine(actor.HeldUntilEnded(EndOfFrame(), "end of frame"));
  actor.StartRoutine(actor.HeldUntilEnded(Seconds(1), "seconds"));
  actor.StartRoutine(actor.HeldUntilEnded(PhysicsStep(), "physics"));
  actor.StartRoutine(actor.HeldUntilEnded(NextFrame(), "next frame"));
  actor.StopAllRoutines();
  // No frame has passed, so the coroutines' frames are destroyed within StopAllRoutines, in the
  // order of starting and whatever kind of wait each is in.
  EXPECT_THAT(marks, ElementsAre("end of frame ended@0", "seconds ended@0", "physics ended@0",
                                 "next frame ended@0"));
}

TEST_F(RoutineTest, ASeparateChildOutlivesItsWaiterAndAWaiterOutlivesAStoppedChild) {
  // The inner Start makes a routine of its own and only its handle is awaited, so stopping the
  // waiter leaves it running. A Routine awaited directly would end too.
  Start(Start(NextFrame(), "separate"), "stopped waiter").Stop();
  RoutineHandle stopped = Start(Seconds(9), "stopped child");
  Start(stopped, "waiter");
  stopped.Stop();
  Step();
  EXPECT_THAT(marks, ElementsAre("separate@1", "waiter@1"));
}

TEST_F(RoutineTest, OneThatStopsItselfOrDestroysItsOwnerRunsOnToItsNextWait) {
  actor.StartRoutine(actor.DoBetweenMarks([&] { actor.StopAllRoutines(); }));
  Actor& doomed = NewActor();
  doomed.StartRoutine(doomed.DoBetweenMarks([&] { doomed.GetNode().Destroy(); }));
  Step(3);
  EXPECT_THAT(marks, ElementsAre("ran on@1", "ran on@1"));
}

// Also while the child waits for a time that is still far off.
TEST_F(RoutineTest, AChildEndsWithItsOwnObjectAndItsParentGoesOn) {
  Actor& other = NewActor();
  Start(other.After(Until([&] { return !other.IsEnabled(); }), "child"), "parent");
  Actor& timed = NewActor();
  Start(timed.After(Seconds(10), "timed child"), "timed parent");
  Start(timed.After(RealSeconds(10), "real child"), "real parent");
  Step(5);
  other.GetNode().Destroy();
  timed.GetNode().Destroy();
  Step(3);
  // The nodes are destroyed after frame 5 and go in the course of frame 6, so the parents go on in
  // frame 7 and do not wait out the ten seconds.
  EXPECT_THAT(marks, ElementsAre("parent@7", "timed parent@7", "real parent@7"));
}

// The child's object was gone before the parent's chain was last looked at, and no object has
// ended since: the child joining the chain is what has to be looked at.
TEST_F(RoutineTest, AChildWhoseObjectEndedBeforeItWasAwaitedGoesNoFurther) {
  Actor& other = NewActor();
  Routine child = other.NoteAfterAFrame(&marks, "child");
  other.GetNode().Destroy();
  Step();
  actor.StartRoutine(actor.AwaitAfterTwoFrames(std::move(child)));
  Step(4);
  // The parent starts in frame 1 and reaches the child in frame 3. The child leaves no mark, and
  // the parent goes on a frame later.
  EXPECT_THAT(marks, ElementsAre("parent@4"));
}

TEST_F(RoutineTest, DisablingKeepsRoutinesAndAnInactiveOwnerStartsNone) {
  Start(NextFrame(), "kept");
  actor.SetEnabled(false);
  Step();
  actor.SetNodeActive(false);
  // The condition holds already, so on an active node this would have passed at once.
  EXPECT_FALSE(Start(Until([] { return true; }), "never").IsRunning());
  EXPECT_THAT(marks, ElementsAre("kept@1"));
}

TEST_F(RoutineTest, AnExceptionReachesTheParentOrEndsThatRoutineAlone) {
  actor.StartRoutine(actor.Catch());
  Start(actor.Throw(), "never");
  // The condition is first asked in frame 0, where it must not throw, so that the fault comes from
  // a later frame.
  Start(Until([]() -> bool { return Clock::Frame() > 0 ? throw Fault("condition") : false; }),
        "never");
  Start(NextFrame(), "other");
  Step(2);
  EXPECT_THAT(marks, ElementsAre("broken@1", "other@1"));
  // Only the two faults that no parent caught are reported; the one that Catch handled is not.
  EXPECT_THAT(TakeFaults(), ElementsAre(HasSubstr("Actor: broken"), HasSubstr("condition")));
}

}  // namespace
}  // namespace lumora
