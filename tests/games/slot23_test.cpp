#include "games/slot23/slot23.h"

#include <fmt/format.h>

#include <map>

#include "app/net/user/user.h"
#include "framework/popups/popup_manager.h"
#include "games/slot23/slot23_popups.h"
#include "platform/animation/skeleton.h"
#include "platform/scene/clock.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

using testing::ElementsAre;

constexpr int J = 128;  // The pearl chest.
constexpr int kWave = 512;
constexpr int kTridentX2 = 1024;
constexpr int kBottomRow = 0xF00;  // Cells 8 to 11, the fourth reel's included.

// Three jacks on the bottom row, and a ×2 trident in the fourth reel's lowest cell.
const std::vector<int> kTridentRow = {8, 16, 64, kWave, 2, 4, 32, kWave, 1, 1, 1, kTridentX2};
const std::vector<int> kNoWin = {8, 16, 64, kWave, 2, 4, 32, kWave, 1, 2, 4, kWave};

std::string Pay(Coins pay, Coins ori, int multiply = 0) {
  return fmt::format(R"({{"line": 2, "pay": {}, "ori": {}, "mul": {}, "pos": {}}})", pay, ori,
                     multiply, kBottomRow);
}

class Slot23Test : public GameTest {
 protected:
  Slot23Test() {
    Enter(23);
    m_machine->reelController()->onEnd.Subscribe(this, [this](int reelIndex, Reel&) {
      m_endedAt[reelIndex] = Clock::Time();
      if (reelIndex == Slot23::EXTRA_REEL) m_stateAtExtraEnd = m_machine->GetCurrentState();
    });
    m_machine->reelController()->onSlowdownEnd.Subscribe(this, [this](int reelIndex, Reel&) {
      for (const int cell : CellsIn(SymbolState::ETC_1)) {
        if (cell % 4 == reelIndex) m_litCells.push_back(cell);
      }
    });
  }

  void SpinToResult(const Cells& board, const std::string& members = "") {
    SpinTo(board, members);
    RunToState(SlotState::EndSpinState);
    m_handler.TakeLog();
    RunToState(SlotState::ResultState);
  }

  Slot23& Machine() { return *m_machine.As<Slot23>(); }
  Node& Find(std::string_view path) const { return *m_machine->GetNode().Find(path); }

  std::map<int, double> m_endedAt;  // By reel.
  SlotState m_stateAtExtraEnd = SlotState::IdleState;
  std::vector<int> m_litCells;
};

TEST_F(Slot23Test, TheFourthReelTurnsOnlyAfterAWinAndTheResultWaitsForIt) {
  struct Case {
    std::string members;
    bool forcedStop;
    bool turns;
  };
  const Case cases[] = {
      {"", false, false},
      {fmt::format(R"("pays": [{}])", Pay(30, 30)), false, true},
      // A stop press lands the others at once; the fourth reel still has its 1.5 s.
      {fmt::format(R"("pays": [{}])", Pay(30, 30)), true, true},
  };
  for (const Case& each : cases) {
    m_endedAt.clear();
    SpinTo(kTridentRow, each.members);
    if (each.forcedStop) {
      RunFor(0.3);  // The answer is there.
      m_machine->StopSpin(true);
    }
    RunToState(SlotState::ResultState);
    EXPECT_EQ(m_endedAt.contains(Slot23::EXTRA_REEL), each.turns) << each.members;
    EXPECT_EQ(Find("Stage/Board/GoldenWindow").IsActiveSelf(), !each.turns) << each.members;
    if (each.turns) {
      EXPECT_GE(m_endedAt[3] - m_endedAt[2], 1.5) << each.forcedStop;
      EXPECT_EQ(m_stateAtExtraEnd, SlotState::SpinState);
    }
    RunToState(SlotState::IdleState);
  }
  // The next spin covers the fourth reel again.
  SpinTo(kNoWin);
  EXPECT_TRUE(Find("Stage/Board/GoldenWindow").IsActiveSelf());
  RunToState(SlotState::IdleState);
}

TEST_F(Slot23Test, AChestLightsAsItLandsOnTheTopRowOnly) {
  SpinTo({J, 16, J, kWave, 2, J, 32, kWave, 1, 2, 4, kWave});
  RunToState(SlotState::IdleState);
  EXPECT_THAT(m_litCells, ElementsAre(0, 2));
}

TEST_F(Slot23Test, TheWinSoundTellsAPlainBigWinFromAMultipliedOneAndAJackpot) {
  struct Case {
    std::string members;
    bool bigWinSound;
    bool winSound;
  };
  const Case cases[] = {
      {fmt::format(R"("pays": [{}])", Pay(60, 60)), false, true},
      {fmt::format(R"("pays": [{}])", Pay(300, 300)), true, false},
      {fmt::format(R"("pays": [{}], "extras": [0, 0, {}])", Pay(600, 300, 2), kTridentX2), false,
       true},
      // A jackpot has no win sound of its own, but a big one has the big win's.
      {fmt::format(R"("pays": [{}], "jackpot": 1)", Pay(60, 60)), false, false},
      {fmt::format(R"("pays": [{}], "jackpot": 1)", Pay(300, 300)), true, false},
  };
  for (const Case& each : cases) {
    SpinToResult(kTridentRow, each.members);
    RunFor(0.2);
    EXPECT_EQ(IsPlaying("sfxBigWin"), each.bigWinSound) << each.members;
    EXPECT_EQ(IsPlaying("winSFX"), each.winSound) << each.members;
    RunToState(SlotState::IdleState);
  }
}

// A win that counts on the reels counts half a second longer than the win duration, but a stop
// jumps its amounts to their ends only while the win duration runs; after that they finish
// counting by themselves.
TEST_F(Slot23Test, AStopJumpsTheCountOnlyWithinTheWinDuration) {
  const float duration = m_machine->winDurationTime;
  const std::pair<float, std::vector<std::string>> cases[] = {
      {0.4f, {"win 60", "win 60 at once", "earn 60"}},
      {duration + 0.25f, {"win 60", "earn 60"}},
  };
  for (const auto& [stopAfter, log] : cases) {
    SpinToResult(kTridentRow, fmt::format(R"("pays": [{}])", Pay(60, 60)));
    RunFor(stopAfter);
    m_machine->StopSpin(true);
    RunToState(SlotState::IdleState);
    EXPECT_EQ(m_handler.TakeLog({"win", "earn"}), log) << stopAfter;
  }
}

TEST_F(Slot23Test, TheTridentMultipliesByTheValueThatExtrasName) {
  // 60 before the ×2, 120 after; the credit is the server's whatever is shown.
  const std::pair<std::string, std::vector<std::string>> cases[] = {
      {fmt::format(R"("extras": [0, 0, {}])", kTridentX2), {"win 60", "win 120", "earn 120"}},
      // An id without a multiplier, or no entry at all: the total is shown as it stands.
      {R"("extras": [0, 0, 7])", {"win 60", "win 120 at once", "earn 120"}},
      {R"("extras": [0, 0])", {"win 60", "win 120 at once", "earn 120"}},
  };
  for (const auto& [extras, log] : cases) {
    SpinToResult(kTridentRow, fmt::format(R"("pays": [{}], {})", Pay(120, 60, 2), extras));
    RunToState(SlotState::IdleState);
    EXPECT_EQ(m_handler.TakeLog({"win", "earn"}), log) << extras;
  }
}

TEST_F(Slot23Test, TheRedBackingBlinksInNarrowWindowsOfTheEdgesLoop) {
  Skeleton& edge = *Find("Stage/Board/ReelEdge").Get<Skeleton>();
  Node& red = Find("Stage/Board/RedBacking");
  Machine().PlayReelEdgeAnimation();
  // The loop lasts 1 s: off at its start and halfway, on at a quarter and three quarters, and
  // unchanged between those windows.
  const std::pair<float, bool> steps[] = {{0.25f, true},  {0.4f, true},  {0.5f, false},
                                          {0.6f, false},  {0.75f, true}, {1.05f, false},
                                          {1.245f, true}, {0.23f, true}, {0.11f, true}};
  for (const auto& [time, shown] : steps) {
    edge.Current(0)->time = time;
    edge.AdvanceBy(0);
    EXPECT_EQ(red.IsActiveSelf(), shown) << time;
  }
  Machine().ResetAllAnimations();
  EXPECT_FALSE(red.IsActiveSelf());
  edge.Play("loop");
  edge.Current(0)->time = 0.25f;
  edge.AdvanceBy(0);
  EXPECT_FALSE(red.IsActiveSelf());  // No longer listened to.
}

// The jackpot popup plays nothing on its frame.
TEST_F(Slot23Test, TheJackpotPopupStaysAtRest) {
  EXPECT_THAT(BodyClipsWhileShowing(ShowPopup<Slot23_PopupJackpot>(
                  "Slot23_PopupJackpot", Coins{5000}, Coins{10}, true, 30.0f)),
              testing::Each(""));
}

// Collect is always there, whatever the amount, and share beside it for a player who is not a
// guest; there is no OK.
TEST_F(Slot23Test, TheJackpotPopupAlwaysOffersCollect) {
  const auto buttonsFor = [this](Coins win) {
    m_machine->StartRoutine(
        ShowPopup<Slot23_PopupJackpot>("Slot23_PopupJackpot", win, Coins{10}, true, 30.0f));
    RunFor(0.5f);
    const Ref<Slot23_PopupJackpot> popup = PopupManager::Instance().GetPopup<Slot23_PopupJackpot>();
    if (!popup) return std::vector<std::string>{"not open"};
    std::vector<std::string> shown = ShownButtons(popup->GetNode());
    popup->Close();
    if (!RunUntil([] { return !PopupManager::Instance().GetPopup<Slot23_PopupJackpot>(); })) {
      shown.push_back("still open");
    }
    return shown;
  };
  ASSERT_TRUE(User::Me().IsGuest());
  for (const Coins win : {Coins{5000}, Coins{0}}) {
    EXPECT_THAT(buttonsFor(win), ElementsAre("Collect")) << win;
  }
  SignInWithSharesThatWait();
  for (const Coins win : {Coins{5000}, Coins{0}}) {
    EXPECT_THAT(buttonsFor(win), ElementsAre("Share", "Collect")) << win;
  }
}

// The edition's template carries the edition's class, which plays as the game's does.
class Slot1023Test : public GameTest {};

TEST_F(Slot1023Test, TheEditionIsItsOwnClass) {
  Enter(1023);
  EXPECT_TRUE(m_machine.As<Slot1023>());
}

}  // namespace
}  // namespace lumora
