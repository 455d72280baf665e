#include "slot/kit/board/pay_loop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/clock.h"
#include "tests/support/framework_test.h"

namespace lumora {
namespace {

// Lines 0 and up are shown for a frame each; a game's filter passes the others over.
class PayLoopTest : public FrameworkTest {
 protected:
  static SharedList<PaylineHitInfo> PaysOf(const std::vector<int>& lines) {
    std::vector<PaylineHitInfo> pays;
    for (const int line : lines) pays.push_back({.line = line});
    return pays;
  }

  static Routine ShowFor(int frames) {
    for (int i = 0; i < frames; ++i) co_await NextFrame();
  }

  Routine Loop(PayTurn offLines) {
    co_await Inline(LoopPays({.pays = [this] { return m_pays; },
                              .turn =
                                  [offLines](const PaylineHitInfo& pay) {
                                    return pay.IsOnPayline() ? PayTurn::Show : offLines;
                                  },
                              .show =
                                  [this](const PaylineHitInfo& pay) {
                                    m_shown.push_back(pay.line);
                                    return ShowFor(1);
                                  }}));
    m_ended = true;
  }

  SharedList<PaylineHitInfo> m_pays;
  std::vector<int> m_shown;
  bool m_ended = false;
};

// The shown pays come round again in their order, whichever way the others are passed over.
TEST_F(PayLoopTest, ShownPaysComeRoundInTurn) {
  for (const PayTurn offLines : {PayTurn::PassAtOnce, PayTurn::PassForFrame}) {
    m_shown.clear();
    m_pays = PaysOf({0, -1, 3, -3});
    StartRoutine(*this, Loop(offLines));
    Step(12);
    ASSERT_GE(m_shown.size(), 4U);
    for (size_t i = 0; i < m_shown.size(); ++i) EXPECT_EQ(m_shown[i], i % 2 == 0 ? 0 : 3);
    EXPECT_FALSE(m_ended);
    StopRoutines(*this);
  }
}

// A result of nothing but passed pays ends the loop after one round: passed at once, it would
// otherwise never give the frame back.
TEST_F(PayLoopTest, ARoundWithoutAShownPayEndsTheLoop) {
  struct Case {
    std::vector<int> lines;
    PayTurn offLines;
    int framesToEnd;
  };
  for (const Case& c : {Case{{-1, -3}, PayTurn::PassAtOnce, 0}, Case{{-3}, PayTurn::PassAtOnce, 0},
                        Case{{-1, -3}, PayTurn::PassForFrame, 2}, Case{{}, PayTurn::Show, 0}}) {
    m_ended = false;
    m_pays = PaysOf(c.lines);
    StartRoutine(*this, Loop(c.offLines));
    Step(c.framesToEnd);
    EXPECT_TRUE(m_ended) << c.lines.size() << " pays";
    EXPECT_TRUE(m_shown.empty());
  }
  m_ended = false;
  m_pays = {};  // Absent, as without a result.
  StartRoutine(*this, Loop(PayTurn::Show));
  EXPECT_TRUE(m_ended);
}

// The pays are read again at each turn: a new result that has none ends the replay.
TEST_F(PayLoopTest, ANewListWithoutPaysEndsIt) {
  m_pays = PaysOf({1, 2});
  StartRoutine(*this, Loop(PayTurn::PassAtOnce));
  Step(3);
  EXPECT_FALSE(m_ended);
  m_pays = PaysOf({});
  Step(2);
  EXPECT_TRUE(m_ended);
}

}  // namespace
}  // namespace lumora
