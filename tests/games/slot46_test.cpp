#include "games/slot46/slot46.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <map>

#include "framework/popups/popup_manager.h"
#include "games/slot46/slot46_displays.h"
#include "games/slot46/slot46_popups.h"
#include "games/slot46/slot46_vertical_spin.h"
#include "platform/input/input.h"
#include "platform/scene/clock.h"
#include "platform/scene/service.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "slot/engine/reels/reel.h"
#include "slot/kit/popups/show_popup.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

using testing::ElementsAre;

constexpr int J = Slot46::JACKPOT_SYMBOL_INDEX;
constexpr int H = Slot46::JACKPOT_RESPIN_SYMBOL_INDEX;
constexpr int B = Slot46::BONUS_SYMBOL_INDEX;
constexpr int S = Slot46::FS_SYMBOL_INDEX;
constexpr int kBlank = Slot46::BLANK_SYMBOL_INDEX;

class Slot46Test : public GameTest {
 protected:
  Slot46Test() { Enter(46); }

  ReelController& Reels() const { return *m_machine->reelController(); }
  Slot46& Game() const { return *m_machine.As<Slot46>(); }
  bool IsShown(const std::string& path) const {
    return m_machine->GetNode().Find(path)->IsActiveSelf();
  }
  std::string TextOf(const std::string& path) const {
    return m_machine->GetNode().Find(path)->Get<Text>()->GetText();
  }
  void ExpectTheEggPassesToShowTheRunsTotal(const Cells& start, const std::string& startMembers,
                                            const std::string& runMembers);
};

// A respin leaves the cells of the jackpot symbols still, and each answer sticks the symbols that
// landed in it. Marks of a paid spin that no respin followed count for no run.
TEST_F(Slot46Test, RespinsHoldTheJackpotSymbolsOfTheRunOnly) {
  SpinTo({J, 1, 2, 4, 8, 16, 2, 1, 4}, R"("extras": [0, 0, 0, 0, 128, 0, 0, 0, 0, 0, 0, 0, 0])");
  RunToState(SlotState::IdleState);

  SpinTo({J, H, 2, 4, 8, 16, 2, 1, 4},
         R"("respin": 1, "respin_main": 1, "extras": [0, 0, 0, 0, 128, 256, 0, 0, 0, 0, 0, 0, 0])");
  m_handler.Script(R"("syms": [128, 256, 2, 4, 128, 16, 2, 1, 4], "respin": 1, "respin_main": 1,
                      "extras": [0, 0, 0, 0, 128, 256, 0, 0, 128, 0, 0, 0, 0])");
  RunToState(SlotState::EndResultState);
  EXPECT_THAT(Game().bucksIdxArr(), ElementsAre(1, 1, 0, 0, 0, 0, 0, 0, 0));
  EXPECT_TRUE(Reels().GetReel(0).IsStickySymbol(0));
  EXPECT_TRUE(Reels().GetReel(1).IsStickySymbol(0));

  std::vector<int> moved;
  Reels().onSpin.Subscribe(this, [&](int reel, Reel&) { moved.push_back(reel); });
  RunToState(SlotState::SpinState);
  RunToState(SlotState::EndResultState);
  EXPECT_THAT(moved, ElementsAre(2, 3, 4, 5, 6, 7, 8));
  // Only the egg that has just landed is new; the two before it count twice.
  EXPECT_THAT(Game().bucksIdxArr(), ElementsAre(2, 2, 0, 0, 1, 0, 0, 0, 0));
  EXPECT_TRUE(Reels().GetReel(4).IsStickySymbol(0));
}

// Nests in a respin start the egg bonus, whose answer holds prizes where it marks jackpot symbols
// otherwise. Eggs worth 128 and 256 coins are no jackpot symbols: they count for no cell, stick
// nowhere, and the next respin spins their reels. The board's jackpot symbol counts once more.
TEST_F(Slot46Test, AnEggPrizeIsNeverTakenForAJackpotSymbol) {
  SpinTo({H, 1, 2, 4, 8, 16, 2, 1, 4},
         R"("respin": 1, "respin_main": 1, "extras": [0, 0, 0, 0, 256, 0, 0, 0, 0, 0, 0, 0, 0])");
  m_handler.Script(R"("syms": [256, 1, 512, 2, 512, 4, 512, 8, 16], "respin": 1, "respin_main": 1,
                      "extras": [0, 0, 0, 0, 0, 128, 0, 256, 0, 0, 0, 0, 0],
                      "pays": [{"line": -1, "pay": 384}])");
  m_handler.Script(R"("syms": [256, 2, 4, 8, 16, 1, 2, 4, 8])");
  RunToState(SlotState::EndResultState);
  RunToState(SlotState::SpinState);
  RunToState(SlotState::EndResultState);
  ASSERT_TRUE(Game().isBonusEnd());
  EXPECT_THAT(Game().bucksIdxArr(), ElementsAre(2, 0, 0, 0, 0, 0, 0, 0, 0));

  RunToState(SlotState::SpinState);
  RunToState(SlotState::EndResultState);
  EXPECT_FALSE(Game().isBonusEnd());
  EXPECT_THAT(Game().bucksIdxArr(), ElementsAre(2, 0, 0, 0, 0, 0, 0, 0, 0));
  EXPECT_FALSE(Reels().GetReel(1).IsStickySymbol(0));
  EXPECT_FALSE(Reels().GetReel(3).IsStickySymbol(0));

  std::vector<int> moved;
  Reels().onSpin.Subscribe(this, [&](int reel, Reel&) { moved.push_back(reel); });
  RunToState(SlotState::SpinState);
  RunToState(SlotState::ResultState);
  EXPECT_THAT(moved, ElementsAre(1, 2, 3, 4, 5, 6, 7, 8));
  RunToState(SlotState::IdleState);
}

// The last answer of a run takes the stuck symbols away; five or more of them light, four do not.
TEST_F(Slot46Test, TheRunEndsWithItsEggsLitFromFiveOn) {
  const std::pair<Cells, bool> cases[] = {
      {{H, J, 2, J, J, 16, 2, 1, J}, true},
      {{H, J, 2, J, 8, 16, 2, 1, 4}, false},
  };
  for (const auto& [board, lit] : cases) {
    SCOPED_TRACE(testing::PrintToString(board));
    Cells start = board;
    std::ranges::replace(start, J, 1);
    SpinTo(start, R"("respin": 1, "respin_main": 1, "extras": [0, 0, 0, 0, 256])");
    m_handler.Script(fmt::format(R"("syms": [{}])", fmt::join(board, ",")));
    RunToState(SlotState::EndResultState);
    RunToState(SlotState::SpinState);
    RunToState(SlotState::ResultState);
    RunFor(0.2f);
    EXPECT_FALSE(Reels().GetReel(0).IsStickySymbol(0));
    EXPECT_EQ(Reels().GetReel(1).GetSymbol(0).GetState() == SymbolState::HIT, lit);
    RunToState(SlotState::IdleState);
  }
}

// What the machine does between an answer and its rest: here, how often that comes.
struct CountedInterlude : Object {
  Routine Run() {
    ++count;
    co_return;
  }
  int count = 0;
};

// The egg spin asks the server for nothing: every cell lands an egg where the answer has a prize
// for it, and a blank elsewhere. The reels stop half a second apart, a stop tap does not hurry
// them, and the prizes count up into the total, which is credited once. The machine goes from
// the answer to its reveal without coming to rest, so that what follows an answer (a stamp won,
// the server's popups) comes once, after the reveal.
TEST_F(Slot46Test, TheEggSpinLandsThePrizesOfTheAnswerWithoutARequest) {
  CountedInterlude interlude;
  m_machine->OnInterludeEndResult.Subscribe(&interlude, &CountedInterlude::Run);
  SpinTo({1, 2, B, 4, B, 8, B, 16, 1},
         R"("extras": [0, 0, 0, 0, 0, 0, 500, 0, 0, 0, 50, 0, 0],
            "pays": [{"line": -1, "pay": 550}])");
  RunToState(SlotState::EndResultState);
  EXPECT_TRUE(Game().isBonusEnd());

  std::map<int, double> landed;
  std::map<int, double> fullSpin;
  Reels().onEnd.Subscribe(this, [&](int reel, Reel&) { landed[reel] = Clock::Time(); });
  Reels().onSpin.Subscribe(this, [&](int reel, Reel&) { fullSpin[reel] = Clock::Time(); });
  RunToState(SlotState::SpinState);
  RunFor(2);
  m_machine->StopSpin(true);
  RunToState(SlotState::IdleState);

  Cells expected(9, kBlank);
  const Cells shown = ShownIds();
  for (const int reel : {2, 6}) {
    EXPECT_TRUE(Slot46::IsEgg(shown[reel])) << shown[reel];
    expected[reel] = shown[reel];
  }
  EXPECT_EQ(shown, expected);
  for (int reel = 1; reel < 9; ++reel) {
    EXPECT_GE(landed[reel] - landed[reel - 1], 0.5 - 1e-3) << reel;
    EXPECT_NEAR(fullSpin[reel], fullSpin[0], 0.02) << reel;  // The lift ends for all at once.
  }
  EXPECT_EQ(TextOf("Front/Prizes/Prize2"), "500");
  EXPECT_EQ(TextOf("Front/Prizes/Prize6"), "50");
  EXPECT_EQ(TextOf("Front/Modes/Bonus/Total"), "550");
  std::vector<std::string> log = m_handler.TakeLog({"request", "earn", "state"});
  std::erase_if(log, [](const std::string& line) {
    return line.starts_with("state") && line != "state IdleState";
  });
  EXPECT_THAT(log, ElementsAre("request spin", "earn 550", "state IdleState"));
  EXPECT_EQ(interlude.count, 1);
  // The reels' own settings are back for the next spin.
  const auto& spin = *Reels().GetReel(3).spin().As<Slot46_VerticalSpin>();
  EXPECT_NE(spin.m_SpinSpeed, Slot46_VerticalSpin::kBonusSpeed);
  EXPECT_NE(spin.m_ReadySpinDuration, Slot46_VerticalSpin::kBonusReadySpinDuration);
}

TEST_F(Slot46Test, AnEggBonusOfBlanksShakesNothingAndTwoNestsStartNone) {
  SpinTo({1, 2, B, 4, B, 8, 1, 16, 1});
  RunToState(SlotState::IdleState);
  EXPECT_FALSE(Game().isBonusEnd());
  EXPECT_THAT(m_handler.TakeLog({"request"}), ElementsAre("request spin"));

  SpinTo({1, 2, B, 4, B, 8, B, 16, 1}, R"("extras": [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0])");
  RunToState(SlotState::EndResultState);
  RunToState(SlotState::IdleState);
  EXPECT_EQ(ShownIds(), Cells(9, kBlank));
  EXPECT_EQ(TextOf("Front/Modes/Bonus/Total"), "0");
  EXPECT_THAT(m_handler.TakeLog({"request", "earn"}), ElementsAre("request spin", "earn 0"));
}

// A sun on the middle reel lights only where it continues a sun on the first reel; the free-spin
// line's decoration then gives way to the one for two of a line.
TEST_F(Slot46Test, ASunOnTheMiddleReelLightsOnlyAfterOneOnTheFirst) {
  const std::pair<Cells, bool> cases[] = {
      {{S, 1, 2, 4, S, 8, 1, 16, 1}, true},
      {{1, 1, 2, 4, S, 8, 1, 16, 1}, false},
  };
  for (const auto& [board, lit] : cases) {
    SCOPED_TRACE(testing::PrintToString(board));
    SymbolState middle = SymbolState::NORMAL;
    bool twoOfALine = false;
    Reels().onSlowdownEnd.Subscribe(this, [&](int reel, Reel& landedReel) {
      if (reel != 4) return;
      middle = landedReel.GetSymbol(0).GetState();
      twoOfALine = IsShown("Stage/Board/Decos/TwoOfALine");
    });
    SpinTo(board);
    RunToState(SlotState::ResultState);
    Reels().onSlowdownEnd.Unsubscribe(this);
    EXPECT_EQ(middle == SymbolState::ETC_1, lit);
    EXPECT_EQ(twoOfALine, lit);
    RunToState(SlotState::IdleState);
  }
}

// Within a run the win box shows the run's total and the instant win the spin's own, in both
// passes of an egg bonus: the lines' win as it begins, the eggs' prizes at the reveal. The run's
// total holds the lines' win once.
void Slot46Test::ExpectTheEggPassesToShowTheRunsTotal(const Cells& start,
                                                      const std::string& startMembers,
                                                      const std::string& runMembers) {
  SpinTo(start, startMembers);
  m_handler.Script(R"("syms": [1, 1, 512, 4, 512, 8, 512, 16, 1],
                      "extras": [0, 0, 0, 0, 0, 0, 20, 0, 0, 0, 0, 0, 0],
                      "pays": [{"line": 0, "pos": 3, "pay": 30}, {"line": -1, "pay": 20}])" +
                   runMembers);
  RunToState(SlotState::EndResultState);
  m_handler.TakeLog();
  RunToState(SlotState::ResultState);
  EXPECT_TRUE(RunUntil([&] { return TextOf("Front/InstantWin") == "30"; }));
  RunToState(SlotState::EndResultState);
  EXPECT_THAT(m_handler.TakeLog({"win"}), ElementsAre("win 50"));  // The run's 30 and 20.

  RunToState(SlotState::ResultState);
  EXPECT_TRUE(RunUntil([&] { return TextOf("Front/InstantWin") == "20"; }));
  RunToState(SlotState::EndResultState);
  EXPECT_THAT(m_handler.TakeLog({"win"}), ElementsAre("win 50"));
}

TEST_F(Slot46Test, InFreeSpinsTheEggPassesShowTheRunsTotalAndTheSpinsOwnWin) {
  ExpectTheEggPassesToShowTheRunsTotal({S, 1, 2, 4, S, 8, 1, 16, S},
                                       R"("freegame": 1, "freespin": 3, "freeindx": 0)",
                                       R"(, "freegame": 1, "freespin": 3, "freeindx": 1)");
}

// The last answer of a respin run, whose total the win box keeps.
TEST_F(Slot46Test, AtTheEndOfRespinsTheEggPassesShowTheRunsTotalAndTheSpinsOwnWin) {
  ExpectTheEggPassesToShowTheRunsTotal(
      {H, 1, 2, 4, 8, 16, 2, 1, 4},
      R"("respin": 1, "respin_main": 1, "extras": [0, 0, 0, 0, 256, 0, 0, 0, 0, 0, 0, 0, 0])", "");
}

// The counter shows the spins that are left, and the captions follow the mode.
TEST_F(Slot46Test, TheFreeModeShowsTheSpinsLeft) {
  auto& hud = *m_machine->GetNode().Find("Front/FreeMode")->Get<Slot46_FreeModeHUD>();
  hud.OnFreespinActive(true);
  hud.OnFreespinProgress(3, 8);
  EXPECT_TRUE(IsShown("Front/Modes/Free"));
  EXPECT_FALSE(IsShown("Front/Modes/Normal"));
  EXPECT_TRUE(IsShown("Stage/Board/FreeBack"));
  EXPECT_EQ(TextOf("Front/Modes/Free/Heading"), "5");
  hud.OnFreespinActive(false);
  EXPECT_FALSE(IsShown("Front/Modes/Free"));
  EXPECT_TRUE(IsShown("Front/Modes/Normal"));
}

// The jackpot's popup waits for the player, whatever delay it is handed; Space does nothing before
// its entrance is over; a guest is offered no share box.
TEST_F(Slot46Test, TheJackpotPopupWaitsForThePlayer) {
  const RoutineHandle showing = m_machine->StartRoutine(ShowPopup<Slot46_JackpotPopup>(
      Slot46::POPUP_JACKPOT_ID, Coins{30000}, 7, Slot46::SLOT_JACKPOT_POPUP_AUTOCLOSE_TIME));
  RunFor(0.5f);
  auto& popup = *PopupManager::Instance().GetPopup<Slot46_JackpotPopup>();
  const auto shows = [&](const char* path) { return popup.GetNode().Find(path)->IsActiveSelf(); };
  EXPECT_FALSE(shows("Body/Panel/Buttons/Collect"));
  Service<InputFeed>().PressKey(Key::Space);
  RunFor(0.05f);
  Service<InputFeed>().ReleaseKey(Key::Space);
  RunFor(1);
  EXPECT_TRUE(showing.IsRunning());
  EXPECT_TRUE(shows("Body/Panel/Buttons/Collect"));
  EXPECT_TRUE(shows("Body/Panel/Tiers/Tier2"));
  EXPECT_FALSE(shows("Body/Panel/Sharing/Share"));
  EXPECT_EQ(popup.GetNode().Find("Body/Panel/Win/Amount")->Get<Text>()->GetText(), "$30,000");
  RunFor(40);
  EXPECT_TRUE(showing.IsRunning());
  popup.onSpaceInput();
  EXPECT_TRUE(RunUntil([&] { return !showing.IsRunning(); }, 2));
}

// The close button takes a tap as soon as it shows, before the entrance is over.
TEST_F(Slot46Test, TheJackpotPopupsCloseButtonTakesATapAsItShows) {
  const RoutineHandle showing = m_machine->StartRoutine(ShowPopup<Slot46_JackpotPopup>(
      Slot46::POPUP_JACKPOT_ID, Coins{30000}, 7, Slot46::SLOT_JACKPOT_POPUP_AUTOCLOSE_TIME));
  const Ref<Node> close = [&] {
    RunFor(0.1f);
    return PopupManager::Instance().GetPopup<Slot46_JackpotPopup>()->GetNode().Find(
        "Body/Panel/Buttons/Collect");
  }();
  ASSERT_TRUE(RunUntil([&] { return close->IsActiveInScene(); }, 2));
  const Ref<Button> button = close->GetInChildren<Button>();
  EXPECT_TRUE(button->IsUsable());
  button->Click();
  EXPECT_TRUE(RunUntil([&] { return !showing.IsRunning(); }, 0.2));
}

// A jackpot amount that changes while its counter is hidden is the one shown when it comes back.
TEST_F(Slot46Test, AJackpotCounterKeepsWhatItWasGivenWhileHidden) {
  Node& node = *m_machine->GetNode().Find("Front/Jackpots/Tier4/Amount");
  auto& counter = *node.Get<Slot46_AnimatedNumberCount>();
  node.SetActive(false);
  counter.SetNumber(777, true);
  node.SetActive(true);
  EXPECT_EQ(counter.GetNumber(), 777);
  EXPECT_EQ(node.Get<Text>()->GetText(), "777");
}

}  // namespace
}  // namespace lumora
