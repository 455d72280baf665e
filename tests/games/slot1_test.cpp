#include <algorithm>
#include <optional>
#include <utility>

#include "app/net/user/user.h"
#include "framework/popups/popup_manager.h"
#include "games/slot01/slot1_popups.h"
#include "platform/animation/skeleton.h"
#include "platform/scene/clock.h"
#include "platform/services/facebook.h"
#include "platform/ui/text.h"
#include "slot/kit/popups/show_popup.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr int C = 4096;  // A coin.
constexpr int S = 1024;  // A scatter.

class Slot1Test : public GameTest {
 protected:
  Slot1Test() {
    Enter(1);
    m_machine->reelController()->onSlowdownEnd.Subscribe(this, [this](int reelIndex, Reel&) {
      for (const int cell : CellsIn(SymbolState::ETC_1)) {
        if (cell % 5 == reelIndex) m_litReels.push_back(reelIndex);
      }
    });
  }

  // `stopped`: the stop is pressed at full speed, and the reels land together.
  std::vector<int> ReelsLitBy(Cells topRow, bool stopped = false) {
    topRow.resize(15, 1);
    SpinTo(topRow);
    if (stopped) {
      RunFor(0.5);
      m_machine->StopSpin(true);
    }
    RunToState(SlotState::IdleState);
    return std::exchange(m_litReels, {});
  }

  Ref<Node> Display(const std::string& name) { return m_machine->GetNode().Find("Front/" + name); }
  int64_t CoinTotal() { return Display("CoinTotal")->Get<AnimatedNumberCount>()->GetNumber(); }
  int64_t InstantWin() { return Display("InstantWin")->Get<AnimatedNumberCount>()->GetNumber(); }

 private:
  std::vector<int> m_litReels;
};

TEST_F(Slot1Test, ScattersAndCoinsLightUpWhileTheirChainHolds) {
  for (const bool stopped : {false, true}) {
    SCOPED_TRACE(stopped ? "stopped at full speed" : "stopping by itself");
    EXPECT_THAT(ReelsLitBy({S, S, S, S, S}, stopped), ElementsAre(0, 2, 4));
    EXPECT_THAT(ReelsLitBy({1, 1, S, 1, S}, stopped), IsEmpty());
    EXPECT_THAT(ReelsLitBy({C, C, 1, C, 1}, stopped), ElementsAre(0, 1));
  }
}

TEST_F(Slot1Test, AllCoinsTurnOverAndThoseOfAnUnbrokenRunAreCounted) {
  // The coin of 1000 has no face, and the last one has no value at all.
  SpinTo({C, 1, 1, C, 1, 2, C, 2, 2, 2, C, C, 4, 4, 4},
         R"("extras": [20, 0, 0, 500, 0, 0, 1000, 0, 0, 0, 100])");
  RunToState(SlotState::IdleState);
  EXPECT_EQ(ShownIds(), Cells({8192, 1, 1, 131072, 1, 2, C, 2, 2, 2, 32768, C, 4, 4, 4}));
  EXPECT_THAT(CellsIn(SymbolState::ETC_2), ElementsAre(0, 6, 10, 11));
  EXPECT_EQ(CoinTotal(), 1120);
  EXPECT_FALSE(Display("Jackpots")->IsActiveSelf());

  SpinTo(Cells(15, 1));
  Step(2);
  EXPECT_FALSE(Display("CoinTotal")->IsActiveSelf());
  EXPECT_TRUE(Display("Jackpots")->IsActiveSelf());
}

TEST_F(Slot1Test, AStopHurriesOnlyTheCoinInProgress) {
  SpinTo({C, C, 1, 1, 1, 2, 2, 4, 2, 2, 4, 4, 8, 4, 4}, R"("extras": [10, 50])");
  ASSERT_TRUE(RunUntil([this] { return !CellsIn(SymbolState::EXTRA).empty(); }));
  m_machine->StopSpin(true);
  const double stoppedAt = Clock::Time();
  Step(3);
  EXPECT_EQ(CoinTotal(), 10);
  ASSERT_TRUE(RunUntil([this] { return CoinTotal() == 60; }));
  EXPECT_NEAR(Clock::Time() - stoppedAt, 1.633, 0.1);
}

TEST_F(Slot1Test, ACoinSpinShowsTheLinesAndThenTheRest) {
  const auto play = [this](Coins linePay, Coins coinPay, const std::string& more = "") {
    SpinTo({C, C, C, 1, 1, 8, 8, 8, 2, 2, 4, 2, 1, 4, 4},
           R"("extras": [10, 10, 10], "pays": [{"line": 1, "pos": 224, "pay": )" +
               std::to_string(linePay) + R"(}, {"line": -1, "pos": 7, "pay": )" +
               std::to_string(coinPay) + "}]" + more);
    std::vector<std::string> shown;
    int64_t instant = InstantWin();
    EXPECT_TRUE(RunUntil([&] {
      for (const std::string& line : m_handler.TakeLog({"popup", "earn"})) shown.push_back(line);
      if (std::exchange(instant, InstantWin()) != InstantWin() && instant != 0) {
        shown.push_back("instant " + std::to_string(instant));
      }
      return m_machine->GetCurrentState() == SlotState::IdleState;
    }));
    std::erase(shown, "popup closed");
    return shown;
  };
  EXPECT_THAT(play(80, 200), ElementsAre("instant 80", "instant 200", "earn 280"));
  EXPECT_THAT(play(400, 200), ElementsAre("popup big win 400", "instant 200", "earn 600"));
  EXPECT_THAT(play(80, 900), ElementsAre("instant 80", "popup big win 900", "earn 980"));
  EXPECT_THAT(play(80, 900, R"(, "jackpot": 1)"),
              ElementsAre("instant 80", "popup jackpot 980", "earn 980"));
}

// Back in a run, with a big-win popup that outlasts the win display, as the real one does.
class Slot1RunTest : public GameTest {
 protected:
  Slot1RunTest() {
    m_beforeInit = [](SlotMachine& machine) {
      machine.winDurationTime = 0.2f;
      machine.winDelayTime = 0;
    };
    Enter(1, R"("freegame": 1, "freespin": 8, "freeindx": 3)");
  }
};

// A coin spin of the run whose coins are a big win: once their popup has closed, the replay
// starts over, and its first pay is heard again. The run goes on, so nothing else restarts it.
TEST_F(Slot1RunTest, TheReplayStartsOverOnceTheCoinsBigWinHasClosed) {
  m_handler.AnswerWaiting(
      R"("syms": [4096, 4096, 4096, 1, 1, 8, 8, 8, 2, 2, 4, 2, 1, 4, 4], "freegame": 1,
         "freespin": 8, "freeindx": 4, "extras": [10, 10, 10],
         "pays": [{"line": 1, "pos": 224, "pay": 80}, {"line": -1, "pos": 7, "pay": 900}])");
  std::vector<double> heardAt;
  bool wasPlaying = false;
  double closedAt = -1;
  ASSERT_TRUE(RunUntil([&] {
    const bool playing = IsPlaying("PaylineSFX");
    if (playing && !wasPlaying) heardAt.push_back(Clock::Time());
    wasPlaying = playing;
    for (const std::string& line : m_handler.TakeLog({"popup"})) {
      if (line == "popup big win 900") heardAt.clear();
      if (line == "popup closed") closedAt = Clock::Time();
    }
    return closedAt >= 0 && Clock::Time() - closedAt > 0.5;
  }));
  // Once behind the popup, and once more as it closes.
  ASSERT_EQ(heardAt.size(), 2u);
  EXPECT_LT(heardAt[0], closedAt - 0.5);
  EXPECT_NEAR(heardAt[1], closedAt, 0.05);
}

// The run's popups are kept under the game's own ids, and dropped as the game is left.
TEST_F(Slot1Test, TheRunPopupsAreKeptUnderTheGamesIds) {
  ExpectPopupsKeptUntilExit({"Slot1FreespinsPopup", "Slot1FreespinsResultPopup"});
}

// What a popup's skeleton shows now: the name of its animation, and whether it loops.
std::string Playing(const Popup& popup) {
  for (const Ref<Skeleton>& skeleton : popup.GetNode().GetAllInChildren<Skeleton>()) {
    if (const auto current = skeleton->Current()) {
      return current->Name() + (current->loop ? " looping" : "");
    }
  }
  return "";
}

// Each run popup plays its opening once and then holds it: nothing loops after it.
TEST_F(Slot1Test, TheRunPopupsPlayTheirOpeningOnce) {
  for (const bool isExtra : {false, true}) {
    m_machine->StartRoutine(ShowPopup<Slot1_FreespinsPopup>("Slot1FreespinsPopup", isExtra, 30.0f));
    RunFor(3);
    Popup& popup = *PopupManager::Instance().GetPopup<Slot1_FreespinsPopup>();
    EXPECT_EQ(Playing(popup), isExtra ? "Extra" : "Start");
    popup.Close();
    RunFor(1);
  }
  m_machine->StartRoutine(ShowPopup<Slot1_FreeSpinsResultPopup>("Slot1FreespinsResultPopup",
                                                                Coins{500}, Coins{100}, 30.0f));
  RunFor(3);
  Popup& result = *PopupManager::Instance().GetPopup<Slot1_FreeSpinsResultPopup>();
  EXPECT_EQ(Playing(result), "Result");
}

// The result popup's buttons go by the class of the run's win. Without its amounts it shows a
// win of nothing against a bet of nothing, which is a good one.
TEST_F(Slot1Test, TheResultPopupsButtonsGoByTheClassOfTheWin) {
  const auto buttonsFor = [this](std::optional<std::pair<Coins, Coins>> winAndBet) {
    const RoutineHandle showing =
        winAndBet ? m_machine->StartRoutine(ShowPopup<Slot1_FreeSpinsResultPopup>(
                        "Slot1FreespinsResultPopup", winAndBet->first, winAndBet->second, 30.0f))
                  : m_machine->StartRoutine(
                        ShowPopup<Slot1_FreeSpinsResultPopup>("Slot1FreespinsResultPopup", 30.0f));
    RunFor(1.5);
    Popup& popup = *PopupManager::Instance().GetPopup<Slot1_FreeSpinsResultPopup>();
    const std::vector<std::string> shown = ShownButtons(popup.GetNode());
    popup.Close();
    EXPECT_TRUE(RunUntil([&] { return !showing.IsRunning(); }));
    return shown;
  };
  using Amounts = std::pair<Coins, Coins>;
  ASSERT_TRUE(User::Me().IsGuest());
  EXPECT_THAT(buttonsFor(Amounts{0, 100}), ElementsAre("OK"));
  EXPECT_THAT(buttonsFor(Amounts{50, 100}), ElementsAre("Collect"));
  EXPECT_THAT(buttonsFor(Amounts{500, 100}), ElementsAre("Collect"));
  EXPECT_THAT(buttonsFor(std::nullopt), ElementsAre("Collect"));

  Service<Facebook>().Init({}, {}, {});
  RunFor(1);
  User::Me().SetFBInfo(FBInfo{});
  ASSERT_FALSE(User::Me().IsGuest());
  EXPECT_THAT(buttonsFor(Amounts{0, 100}), ElementsAre("OK"));
  EXPECT_THAT(buttonsFor(Amounts{50, 100}), ElementsAre("Collect"));
  EXPECT_THAT(buttonsFor(Amounts{500, 100}), ElementsAre("Share", "Collect"));
  EXPECT_THAT(buttonsFor(std::nullopt), ElementsAre("Share", "Collect"));
}

TEST_F(Slot1Test, TheWinPopupShowsItsWinInLineBets) {
  Node& node = Build(R"({
    "components": {"Slot1_SlotWinPopup": {
      "m_WinSkel": "blank", "m_WinBox": "blank", "m_WinCoinsText": "blank", "m_LineBetText": "Bets",
      "m_JackpotSkel": "blank", "m_JackpotCoinsText": "blank"}},
    "children": [{"name": "Bets", "components": {"Text": {}}}]})");
  Slot1_SlotWinPopup& popup = *node.Get<Slot1_SlotWinPopup>();
  const Text& bets = *node.Find("Bets")->Get<Text>();
  popup.Init(false, 1'234'567, 100, 20, 30);
  EXPECT_EQ(bets.GetText(), "12,345");
  popup.Init(true, 500, 0, 20, 30);
  EXPECT_EQ(bets.GetText(), "0");
  EXPECT_FALSE(bets.GetNode().IsActiveSelf());
}

// The win's loop takes over 3.333 s after the opening, the jackpot's 0.333 s after it, whatever
// their intros last (here 1 s, as an animation that the skeleton does not define).
TEST_F(Slot1Test, TheWinPopupsLoopComesAtItsTimes) {
  Node& node = Build(R"({
    "components": {"Slot1_SlotWinPopup": {
      "m_WinSkel": "Win", "m_WinBox": "blank", "m_WinCoinsText": "blank", "m_LineBetText": "blank",
      "m_JackpotSkel": "Jackpot", "m_JackpotCoinsText": "blank"}},
    "children": [{"name": "Win", "components": {"Skeleton": {}}},
                 {"name": "Jackpot", "components": {"Skeleton": {}}}]})");
  Slot1_SlotWinPopup& popup = *node.Get<Slot1_SlotWinPopup>();
  const auto playing = [&](std::string_view name) {
    const auto current = node.Find(name)->Get<Skeleton>()->Current();
    return current ? current->Name() : "";
  };
  popup.Init(false, 500, 10, 20, 30);
  RunFor(2);
  EXPECT_NE(playing("Win"), "loop");
  RunFor(1.5);
  EXPECT_EQ(playing("Win"), "loop");

  popup.Init(true, 500, 10, 20, 30);
  RunFor(0.2);
  EXPECT_EQ(playing("Jackpot"), "intro");
  RunFor(0.2);
  EXPECT_EQ(playing("Jackpot"), "loop");
}

}  // namespace
}  // namespace lumora
