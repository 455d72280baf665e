/*
 * Checks the timing, sounds and closing of the popups that count up a win, a jackpot or a sum of
 * coins. A popup reports through two channels that the fixture owns: the callback records the
 * length of each count, with 0 for a skip, and the signal is set when the popup closes. The
 * SecondsUntil helpers run the client until a condition holds and return the game time it took.
 * Texts are compared with the full amount, so a running count is not mistaken for a finished one.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "app/core/popups/lm_popup_manager.h"
#include "framework/sound/sound_manager.h"
#include "platform/routines/signal.h"
#include "platform/scene/clock.h"
#include "platform/ui/button.h"
#include "tests/support/client_test.h"
#include "tests/support/screenshot.h"

namespace lumora {
namespace {

using testing::ElementsAre;

class SlotCountPopupsTest : public ClientTest {
 protected:
  // The text below is this amount with its separators, so the two must change together.
  static constexpr Coins kWin = 12'345'600;
  static constexpr const char* kWholeWin = "12,345,600";

  SlotCountPopupsTest() { LogIn(); }

  CountDurationCallback Durations() {
    return {this, [this](float seconds) { m_durations.push_back(seconds); }};
  }
  void OpenWin(WinType winType) {
    // A new signal for each popup, because the last one is already set and would look like an
    // immediate close.
    m_closed = Signal();
    Root().Popup->OpenSlotWin(kWin, 100, 10, winType, Durations(), m_closed);
  }

  // Uses EXPECT, since ASSERT cannot be used in a function that returns a value. If the condition
  // is never met, the time waited is still returned.
  double SecondsUntil(const std::function<bool()>& condition) {
    const double start = Clock::Time();
    EXPECT_TRUE(RunUntil(condition));
    return Clock::Time() - start;
  }
  double SecondsUntilCounted() {
    return SecondsUntil([] { return static_cast<bool>(FindText(kWholeWin)); });
  }
  double SecondsUntilClosed() {
    return SecondsUntil([this] { return m_closed.IsSet(); });
  }
  double SecondsUntilCollectable() {
    // The label can be on screen before its button accepts a tap, so both are checked. The label
    // is null while it is absent.
    return SecondsUntil([] {
      const Ref<Node> label = FindText("COLLECT");
      return label && label->GetInParents<Button>()->IsUsable();
    });
  }

  std::vector<float> m_durations;
  Signal m_closed;
};

TEST_F(SlotCountPopupsTest, AWinCountsForTheTimeOfItsClassAndThenClosesByItself) {
  const std::pair<WinType, float> classes[] = {
      {WinType::BIGWIN, 13}, {WinType::HUGEWIN, 17}, {WinType::MEGAWIN, 20}};
  for (const auto& [winType, seconds] : classes) {
    // Without this, the wait below would end at once on the previous class's entry.
    m_durations.clear();
    OpenWin(winType);
    ASSERT_TRUE(RunUntil([this] { return !m_durations.empty(); }));
    // The count starts with the callback. For 13 seconds this runs 12, so about 1 must be left.
    RunFor(seconds - 1);
    Shot(fmt::format("{}_counting", EnumName(winType)));
    EXPECT_NEAR(SecondsUntilCounted(), 1, 0.2);
    EXPECT_THAT(m_durations, ElementsAre(seconds));
    EXPECT_NEAR(SecondsUntilCollectable(), 1, 0.3);
    RunFor(1.5);
    Shot(fmt::format("{}_counted", EnumName(winType)));
    EXPECT_FALSE(m_closed.IsSet());
    // Nothing is clicked here: the helper itself expects the popup to close on its own.
    SecondsUntilClosed();
    RunFor(1);
  }
}

TEST_F(SlotCountPopupsTest, ASkipShowsTheWholeWinWithItsEndSoundAndLetsItBeCollected) {
  OpenWin(WinType::MEGAWIN);
  RunFor(2);
  EXPECT_TRUE(SoundManager::Instance().HasFX("celebration"));
  ClickText("TAP TO SKIP");
  EXPECT_TRUE(FindText(kWholeWin));
  // The full 20 seconds are announced at the start, and the skip then announces 0.
  EXPECT_THAT(m_durations, ElementsAre(20, 0));
  RunFor(0.5);
  EXPECT_FALSE(SoundManager::Instance().HasFX("celebration"));
  EXPECT_TRUE(SoundManager::Instance().HasFX("celebration_end"));

  EXPECT_LE(SecondsUntilCollectable(), 1.6);
  ClickText("COLLECT");
  EXPECT_TRUE(m_closed.IsSet());
}

// The counter drops to 0 only as the count is about to start, and a win of no class closes at
// once, to the sound of the class before it.
TEST_F(SlotCountPopupsTest, AnotherWinShowsTheLastOneForHalfASecondAndNoClassKeepsItsSound) {
  OpenWin(WinType::HUGEWIN);
  RunFor(2);
  ClickText("TAP TO SKIP");
  ClickText("COLLECT");
  ASSERT_TRUE(m_closed.IsSet());
  RunFor(1);
  // Silences the earlier win, so that its sounds cannot satisfy the check at the end.
  SoundManager::Instance().StopFxAll();

  OpenWin(WinType::BIGWIN);
  RunFor(0.3);
  // Both wins have the same amount, so the whole sum at this point is left over from the last
  // popup, not counted.
  EXPECT_TRUE(FindText(kWholeWin));
  RunFor(0.4);
  EXPECT_FALSE(FindText(kWholeWin));
  EXPECT_TRUE(FindText("0"));
  ClickText("TAP TO SKIP");
  ClickText("COLLECT");
  RunFor(1);
  SoundManager::Instance().StopFxAll();

  OpenWin(WinType::NORMAL);
  EXPECT_LT(SecondsUntilClosed(), 1);
  EXPECT_TRUE(SoundManager::Instance().HasFX("celebration"));
}

TEST_F(SlotCountPopupsTest, AJackpotCanBeCollectedThreeSecondsAfterItsCount) {
  Root().Popup->OpenSlotJackpot(kWin, 100, 10, Durations(), m_closed);
  RunFor(4.3);
  Shot("jackpot");
  ClickText("TAP TO SKIP");
  EXPECT_THAT(m_durations, ElementsAre(12, 0));
  // Three seconds plus the time the skip takes, hence the range from 3 to 4.
  EXPECT_NEAR(SecondsUntilCollectable(), 3.5, 0.5);
  SecondsUntilClosed();
}

TEST_F(SlotCountPopupsTest, ACoinCountEndsASecondBeforeItCloses) {
  const auto open = [this] {
    m_closed = Signal();
    Root().Popup->OpenCoinAnimation(kWin, 100, true, {}, {}, Durations(), m_closed, 5);
    ASSERT_TRUE(WaitForText("TAP TO SKIP"));
  };

  open();
  // The popup is given 5 seconds and spends 4 of them counting.
  EXPECT_NEAR(SecondsUntilCounted(), 4, 0.2);
  Shot("coin_count");
  EXPECT_NEAR(SecondsUntilClosed(), 1.2, 0.3);
  EXPECT_FALSE(SoundManager::Instance().HasFX("coin_popup"));
  RunFor(1);

  open();
  RunFor(0.5);
  EXPECT_FALSE(FindText(kWholeWin)) << "a count that starts again starts from 0";
  ClickText("TAP TO SKIP");
  EXPECT_NEAR(SecondsUntilClosed(), 1, 0.1);
  // Two openings announced 4 seconds each, and the skip added the 0; the list is not cleared in
  // between.
  EXPECT_THAT(m_durations, ElementsAre(4, 4, 0));
}

}  // namespace
}  // namespace lumora
