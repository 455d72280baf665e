/*
 * Steps a number counter, a bare Count and a coin display through frames and checks what they
 * show. The fixture builds one canvas for the counter and the display, and its event handlers
 * append A or C to a shared string, so a test can compare which events came and in what order.
 */
#include "framework/counting/count.h"
#include "framework/counting/instant_win_coin_hud.h"
#include "platform/scene/clock.h"
#include "platform/ui/text.h"
#include "tests/support/ui_test.h"

namespace lumora {
namespace {

class Counting : public UiTest {
 protected:
  Counting() {
    m_count->EventAnimated.Subscribe(this, [this] { m_events += "A"; });
    m_count->EventComplete.Subscribe(this, [this] { m_events += "C"; });
  }
  std::string Shown() const { return m_count->text()->GetText(); }

  Node& m_canvas = BuildCanvas(R"(
    {"name": "Count", "extends": "kit/counters/animated_number", "params": {"format": "NORMAL"}},
    {"name": "Hud", "extends": "kit/counters/instant_win"})");
  // Has to stay below m_canvas: members are initialised in declaration order, and this one looks
  // up a node in it.
  Ref<AnimatedNumberCount> m_count = m_canvas.Find("Count")->Get<AnimatedNumberCount>();
  std::string m_events;
};

TEST_F(Counting, ANewTargetGoesOnFromTheAmountShown) {
  m_count->SetNumber(6000, true);
  EXPECT_EQ(Shown(), "0");
  RunFor(0.25);
  const std::string halfway = Shown();
  EXPECT_NEAR(std::stoi(halfway), 3000, 200);

  // A new target in mid-count drops the first count without completing it, which is why the log
  // ends with two A but one C.
  m_count->SetNumber(-100, true);
  EXPECT_EQ(Shown(), halfway);
  EXPECT_TRUE(m_count->inRunning());
  RunFor(0.6);
  EXPECT_EQ(Shown(), "-100");
  EXPECT_EQ(m_events, "AAC");
  EXPECT_FALSE(m_count->inRunning());
}

TEST_F(Counting, ACountOfNoTimeShowsItsStartAndEndsNextFrame) {
  m_count->duration = 0;
  // INT64_MAX has no exact double: passed through one, the count would end on 9223372036854775808.
  // The last amount has to be the integer itself.
  m_count->SetNumber(INT64_MAX, true);
  EXPECT_EQ(Shown(), "0");
  Step();
  EXPECT_EQ(Shown(), "9223372036854775807");
  EXPECT_EQ(m_events, "AC");
}

TEST_F(Counting, AnInactiveCounterWritesOnActivationWithoutEvents) {
  m_count->header = "$";
  m_count->numberFormat = AnimatedNumberCount::NumberFormat::UNIT;
  m_count->SetNodeActive(false);
  m_count->SetNumber(1500, true);
  m_count->SetNodeActive(true);
  EXPECT_EQ(Shown(), "$1.5K");
  m_count->numberFormat = AnimatedNumberCount::NumberFormat::COMMA;
  m_count->SetNumber(-1500, false);
  EXPECT_EQ(Shown(), "$0");
  EXPECT_EQ(m_events, "");
}

// A quarter of the way, where the exact amount falls on a half: it goes to the even neighbour,
// neither away from zero nor towards it.
TEST_F(Counting, ACountRoundsHalvesToEven) {
  Step();
  const float frame = Clock::SmoothDelta();
  ASSERT_GT(frame, 0);
  struct Case {
    uint64_t from;
    uint64_t to;
    uint64_t quarterWay;
  };
  // 0.5, 1.5, 2.5 and -2.5 of the way.
  const Case cases[] = {{0, 2, 0}, {0, 6, 2}, {0, 10, 2}, {10, 0, 8}};
  for (const Case& c : cases) {
    Count count(c.from, c.to, Count::Rounding::HalfToEven);
    // One Advance against a duration of four frames is a quarter of the way: 0 to 6 gives 1.5,
    // shown as 2, and 10 to 0 gives 7.5, shown as 8.
    count.Advance();
    EXPECT_EQ(count.Amount(4 * frame), c.quarterWay) << c.from << " to " << c.to;
  }
}

TEST_F(Counting, AnInstantWinPopsCountsHoldsAndHides) {
  Node& hud = *m_canvas.Find("Hud");
  EXPECT_FALSE(hud.IsActiveSelf());
  hud.Get<IInstantWinCoinHUD>()->ShowInstantWinCoins(100, 1);
  RunFor(1.5);
  // Interrupts the first showing, whose end must not hide the second: that one starts again at
  // scale 0.3 and lasts between 2.9 and 3.1 seconds from this call.
  hud.Get<IInstantWinCoinHUD>()->ShowInstantWinCoins(2500, 2);
  EXPECT_FLOAT_EQ(hud.LocalScale().x, 0.3f);
  RunFor(2.9);
  EXPECT_TRUE(hud.IsActiveSelf());
  EXPECT_EQ(hud.Get<Text>()->GetText(), "2,500");
  EXPECT_EQ(hud.LocalScale(), Vec3(1));
  RunFor(0.2);
  EXPECT_FALSE(hud.IsActiveSelf());
  EXPECT_EQ(hud.Get<AnimatedNumberCount>()->GetNumber(), 0);
}

}  // namespace
}  // namespace lumora
