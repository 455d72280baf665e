#include "games/slot52/slot52.h"

#include <fmt/format.h>

#include <algorithm>

#include "app/net/user/user.h"
#include "framework/popups/popup_manager.h"
#include "framework/sound/sound_manager.h"
#include "games/slot52/slot52_bonus_game.h"
#include "platform/animation/skeleton.h"
#include "platform/services/facebook.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "slot/kit/popups/show_popup.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

using testing::ElementsAre;

constexpr char kProgs[] = R"("progn": 4, "progs": [6000, 2000, 600, 200])";

// The uncover order drops the first entry and then the second of what is left, unless each is the
// jackpot's kind, and ends on the jackpot's kind.
TEST(Slot52BonusGameTest, TheQueueKeepsTheJackpotsKindAndEndsOnIt) {
  EXPECT_THAT(Slot52_BonusGame::QueueFromShuffle({0, 3, 1, 2, 3, 0, 1, 2}, 3),
              ElementsAre(3, 2, 3, 0, 1, 2, 3));
  EXPECT_THAT(Slot52_BonusGame::QueueFromShuffle({3, 0, 1, 2, 3, 0, 1, 2}, 3),
              ElementsAre(3, 1, 2, 3, 0, 1, 2, 3));
  EXPECT_THAT(Slot52_BonusGame::QueueFromShuffle({1, 2, 3, 0, 3, 0, 1, 2}, 3),
              ElementsAre(2, 3, 0, 3, 0, 1, 2, 3));
  EXPECT_THAT(Slot52_BonusGame::QueueFromShuffle({2, 2, 0, 0, 1, 1, 3, 3}, 2),
              ElementsAre(2, 2, 0, 0, 1, 1, 3, 3, 2));
}

TEST(Slot52BonusGameTest, EveryKindAboveMegaIsNamedGrand) {
  EXPECT_EQ(Slot52_BonusGame::getAniTypeName(0), "minor");
  EXPECT_EQ(Slot52_BonusGame::getAniTypeName(1), "major");
  EXPECT_EQ(Slot52_BonusGame::getAniTypeName(2), "mega");
  EXPECT_EQ(Slot52_BonusGame::getAniTypeName(3), "grand");
  EXPECT_EQ(Slot52_BonusGame::getAniTypeName(7), "grand");
}

// Bucks name the kind backwards; bucks outside 0 to 3 stage the grand, whose title exists.
TEST(Slot52RulesTest, BucksNameTheKindBackwardsAndNeverOverrunTheTitles) {
  const std::pair<int, int> cases[] = {{0, 3}, {1, 2}, {2, 1}, {3, 0}, {4, 3}, {-1, 3}, {9, 3}};
  for (const auto& [bucks, type] : cases)
    EXPECT_EQ(Slot52::JackpotTypeOfBucks(bucks), type) << bucks;
}

TEST(Slot52RulesTest, TheBatteryTakesAStepForEvery3000UpToTheNinth) {
  const std::pair<int64_t, int> cases[] = {{0, 0},     {1, 1},     {2999, 1},  {3000, 2},
                                           {21000, 8}, {23999, 8}, {24000, 9}, {90000, 9}};
  for (const auto& [gauge, step] : cases) EXPECT_EQ(Slot52::GetGuageStep(gauge), step) << gauge;
}

// Counts the shares that the run's result popup posts, and answers each at once.
class Slot52ShareProbe final : public Slot52_FreeSpinResult {
 public:
  static inline int posts = 0;

 protected:
  void PostShare(Callback<bool> answered) override {
    ++posts;
    answered(true);
  }
};
LUMORA_COMPONENT(Slot52ShareProbe);

class Slot52Test : public GameTest {
 protected:
  void EnterWithGauge(int gauge) {
    m_handler.betMembers = fmt::format(R"("gauge": {})", gauge);
    Enter(52, kProgs);
  }
  Slot52& Machine() const { return *m_machine.As<Slot52>(); }
  Slot52_BonusGame& Board() const {
    return *m_machine->GetNode().GetInChildren<Slot52_BonusGame>(Inactive::Include);
  }
  Skeleton& Battery() const {
    return *m_machine->GetNode().Find("Front/Battery/Cell")->Get<Skeleton>();
  }
  std::string BatteryAnimation() const {
    const auto playing = Battery().Current();
    return playing ? playing->Name() : "";
  }
  // The items that the picks have turned, in the order of the picks.
  std::vector<Ref<Skeleton>> Revealed() const {
    std::vector<Ref<Skeleton>> items;
    for (Node* child : Board().GetNode().Find("Items")->Children()) {
      if (const Ref<Skeleton> item = child->Get<Skeleton>()) items.push_back(item);
    }
    return items;
  }

  // A jackpot of 600 (the major's kind) without a wild, picked with Space up to its popup.
  void WinJackpotToItsPopup(int gauge) {
    SpinTo({1, 1, 2, 4, 8, 1, 2, 2, 4, 8, 2, 4, 8, 16, 32},
           fmt::format(R"("gauge": {}, "pays": [{{"line": -2, "pay": 600, "bucks": 2}}], {})",
                       gauge, kProgs));
    // Space picks an item that has not been picked, until the last pick, and nothing after it.
    ASSERT_TRUE(RunUntil([this] { return Board().IsSpaceKeyEnabled(); }));
    size_t picks = 0;
    while (!Board().IsComplete()) {
      Press(Key::Space);
      RunFor(0.1);
      ASSERT_EQ(Board().revealedTiers().size(), ++picks);
    }
    EXPECT_FALSE(Board().IsSpaceKeyEnabled());
    Press(Key::Space);
    EXPECT_EQ(Board().revealedTiers().size(), picks);
    ASSERT_TRUE(RunUntil([this] { return Board().IsJackpotPopupShown(); }));
  }
};

// A pick turns the item with "jp_camera", and its kind shows when the turn ends.
TEST_F(Slot52Test, APickTurnsTheItemBeforeItShowsItsKind) {
  EnterWithGauge(0);
  SpinTo({1, 1, 2, 4, 8, 1, 2, 2, 4, 8, 2, 4, 8, 16, 32},
         fmt::format(R"("pays": [{{"line": -2, "pay": 6000, "bucks": 0}}], {})", kProgs));
  ASSERT_TRUE(RunUntil([this] { return Board().IsMinigameReady(); }));
  ASSERT_TRUE(Board().onClick(0));
  ASSERT_EQ(Revealed().size(), 1u);
  const Ref<Skeleton> item = Revealed()[0];
  EXPECT_EQ(item->Current()->Name(), "jp_camera");
  RunFor(item->LengthOf("jp_camera") + 0.05);
  const std::string kind = Slot52_BonusGame::getAniTypeName(Board().revealedTiers()[0]);
  EXPECT_EQ(item->Current()->Name(), "jp_spinend_" + kind);
  EXPECT_FALSE(Board().onClick(0));  // Picked already.
}

// After a bonus game the battery is empty, and the next flight shows the gauge's step again, even
// the step that it showed before; the base game's music comes back with the reels.
TEST_F(Slot52Test, AfterTheBonusGameTheBatteryChargesAgainAndTheMusicComesBack) {
  EnterWithGauge(9000);
  ASSERT_EQ(Machine().currentStep(), 4);
  WinJackpotToItsPopup(9000);
  Board().onClose();
  RunToState(SlotState::IdleState);
  EXPECT_EQ(Machine().currentStep(), 0);
  EXPECT_EQ(BatteryAnimation(), "step0");
  EXPECT_TRUE(SoundManager::Instance().HasBGM());

  SpinTo({1, 2048, 2, 4, 8, 1, 2, 2, 4, 8, 2, 4, 8, 16, 32}, R"("gauge": 9000)");
  RunToState(SlotState::IdleState);
  EXPECT_EQ(Machine().currentStep(), 4);
  EXPECT_EQ(BatteryAnimation(), "step4");
}

// Share for a signed-in player whose jackpot is worth the total bet, collect for any amount, OK
// for none; a guest is never offered the share.
TEST_F(Slot52Test, TheJackpotPopupOffersTheButtonsOfTheAmountAgainstTheBet) {
  EnterWithGauge(0);
  const auto offered = [this](Coins coin, Coins totalBet) {
    Ref<Slot52_JackpotPopup> shown;
    m_machine->StartRoutine(ShowPopupWith<Slot52_JackpotPopup>(
        std::string(Slot52_BonusGame::kJackpotPopup), [&](Slot52_JackpotPopup& popup) {
          shown = &popup;
          popup.Init(Slot52::Mega, coin, totalBet);
        }));
    RunFor(1);
    EXPECT_TRUE(shown);
    if (!shown) return std::vector<bool>{};
    const auto isShown = [&shown](const std::string& path) {
      return shown->GetNode().Find("Body/Panel/" + path)->IsActiveSelf();
    };
    std::vector<bool> buttons = {isShown("Buttons/Share"), isShown("Buttons/Collect"),
                                 isShown("Buttons/OK"), isShown("Win/Titles/MEGA"),
                                 isShown("Win/Titles/GRAND")};
    shown->Close();
    RunFor(1);
    return buttons;
  };
  ASSERT_TRUE(User::Me().IsGuest());
  EXPECT_THAT(offered(2000, 200), ElementsAre(false, true, false, true, false));
  EXPECT_THAT(offered(0, 200), ElementsAre(false, false, true, true, false));
  Service<Facebook>().Init({}, {}, {});
  RunFor(1);
  User::Me().SetFBInfo(FBInfo{});
  ASSERT_FALSE(User::Me().IsGuest());
  EXPECT_THAT(offered(2000, 200), ElementsAre(true, true, false, true, false));
  EXPECT_THAT(offered(200, 200), ElementsAre(true, true, false, true, false));
  EXPECT_THAT(offered(199, 200), ElementsAre(false, true, false, true, false));
  EXPECT_THAT(offered(0, 200), ElementsAre(false, false, true, true, false));
}

// The jackpot's frame stands still while the title of its kind plays its start and then its loop;
// the run's result plays nothing.
TEST_F(Slot52Test, OnlyTheJackpotsTitlePlaysOnThePopups) {
  EnterWithGauge(0);
  m_machine->StartRoutine(ShowPopupWith<Slot52_JackpotPopup>(
      std::string(Slot52_BonusGame::kJackpotPopup),
      [](Slot52_JackpotPopup& popup) { popup.Init(Slot52::Mega, 2000, 200); }));
  std::vector<std::string> body;
  std::vector<std::string> title;
  for (const double step : {0.2, 3.0}) {
    RunFor(step);
    const Node& popup = PopupManager::Instance().GetPopup<Slot52_JackpotPopup>()->GetNode();
    const auto playing = [&popup](const std::string& path) -> std::string {
      const Ref<Skeleton> skeleton = popup.Find(path)->Get<Skeleton>();
      return skeleton->Current() ? skeleton->Current()->Name() : "";
    };
    body.push_back(playing("Body"));
    title.push_back(playing("Body/Panel/Win/Titles/MEGA"));
  }
  PopupManager::Instance().GetPopup<Slot52_JackpotPopup>()->Close();
  RunFor(1);
  EXPECT_THAT(body, testing::Each(""));
  EXPECT_THAT(title, ElementsAre("jp_megaTxt_start", "jp_megaTxt_loop"));

  EXPECT_THAT(BodyClipsWhileShowing(ShowNewPopupWith<Slot52_FreeSpinResult>(
                  *m_machine, "FreeSpinResult",
                  [](Slot52_FreeSpinResult& popup) { popup.Init(500, 200, 30.0f); })),
              testing::Each(""));
}

// The popup waits for the player, and closing it closes the game.
TEST_F(Slot52Test, TheJackpotPopupWaitsAndItsCloseEndsTheGame) {
  EnterWithGauge(0);
  WinJackpotToItsPopup(0);
  RunFor(120);
  ASSERT_TRUE(Board().IsJackpotPopupShown());
  EXPECT_EQ(Board().winCoin(), 600u);
  PopupManager::Instance().GetPopup<Slot52_JackpotPopup>()->Close();
  RunToState(SlotState::IdleState);
  EXPECT_FALSE(Board().IsJackpotPopupShown());
  EXPECT_FALSE(Board().GetNode().IsActiveSelf());
}

// A jackpot without a wild nor a line win still gives the flight its second before the battery
// discharges into the board.
TEST_F(Slot52Test, AJackpotWithoutAWildWaitsTheFlightsSecond) {
  EnterWithGauge(0);
  SpinTo({1, 1, 2, 4, 8, 1, 2, 2, 4, 8, 2, 4, 8, 16, 32},
         fmt::format(R"("pays": [{{"line": -2, "pay": 200, "bucks": 3}}], {})", kProgs));
  RunToState(SlotState::ResultState);
  RunFor(0.8);
  EXPECT_NE(BatteryAnimation(), "bonusgame");
  RunFor(0.4);
  EXPECT_EQ(BatteryAnimation(), "bonusgame");
}

// The items fade in over 1 s as the board shows.
TEST_F(Slot52Test, TheItemsFadeInOverASecond) {
  EnterWithGauge(0);
  SpinTo({1, 1, 2, 4, 8, 1, 2, 2, 4, 8, 2, 4, 8, 16, 32},
         fmt::format(R"("pays": [{{"line": -2, "pay": 200, "bucks": 3}}], {})", kProgs));
  ASSERT_TRUE(RunUntil([this] { return Board().GetNode().IsActiveSelf(); }));
  const CanvasGroup& items = *Board().GetNode().Find("Items")->Get<CanvasGroup>();
  RunFor(0.5);
  EXPECT_GT(items.Alpha(), 0.3);
  EXPECT_LT(items.Alpha(), 0.95);
  RunFor(0.6);
  EXPECT_FLOAT_EQ(items.Alpha(), 1);
}

// As its popup is closed, the board covers every item again and its music stops; the popup stays
// over the covered board for a moment, and then both go.
TEST_F(Slot52Test, TheBoardCoversEveryItemAgainBeforeItGoesWithItsPopup) {
  EnterWithGauge(0);
  WinJackpotToItsPopup(0);
  PopupManager::Instance().GetPopup<Slot52_JackpotPopup>()->Close();
  RunFor(0.05);
  ASSERT_TRUE(Board().GetNode().IsActiveSelf());
  EXPECT_TRUE(PopupManager::Instance().GetPopup<Slot52_JackpotPopup>());
  EXPECT_FALSE(SoundManager::Instance().HasBGM());
  EXPECT_TRUE(Revealed().empty());
  const Node& items = *Board().GetNode().Find("Items");
  EXPECT_FLOAT_EQ(items.Get<CanvasGroup>()->Alpha(), 1);
  int covered = 0;
  for (const Ref<Button>& button : items.GetAllInChildren<Button>(Inactive::Include)) {
    covered += button->GetNode().IsActiveSelf() ? 1 : 0;
  }
  EXPECT_EQ(covered, 9);
  const Node& popup = PopupManager::Instance().GetPopup<Slot52_JackpotPopup>()->GetNode();
  for (const Node* title : popup.Find("Body/Panel/Win/Titles")->Children()) {
    EXPECT_FALSE(title->IsActiveSelf()) << title->Name();
  }
  RunFor(0.2);
  EXPECT_FALSE(PopupManager::Instance().GetPopup<Slot52_JackpotPopup>());
  EXPECT_FALSE(Board().GetNode().IsActiveSelf());
}

// The items take picks as soon as the board shows, before they have faded in and before Space
// does; the board's music stops at once as its popup closes.
TEST_F(Slot52Test, TheBoardTakesPicksAsItShowsAndItsMusicStopsAtOnce) {
  EnterWithGauge(0);
  SpinTo({1, 1, 2, 4, 8, 1, 2, 2, 4, 8, 2, 4, 8, 16, 32},
         fmt::format(R"("pays": [{{"line": -2, "pay": 200, "bucks": 3}}], {})", kProgs));
  ASSERT_TRUE(RunUntil([this] { return Board().GetNode().IsActiveSelf(); }));
  RunFor(0.1);
  EXPECT_FALSE(Board().IsSpaceKeyEnabled());
  ASSERT_TRUE(Board().onClick(0));
  for (int i = 1; i < 9 && !Board().IsComplete(); ++i) {
    RunFor(0.1);
    EXPECT_TRUE(Board().onClick(i)) << i;
  }
  ASSERT_TRUE(Board().IsComplete());
  ASSERT_TRUE(RunUntil([this] { return Board().IsJackpotPopupShown(); }));
  EXPECT_TRUE(SoundManager::Instance().HasBGM());
  PopupManager::Instance().GetPopup<Slot52_JackpotPopup>()->Close();
  RunFor(0.05);
  EXPECT_FALSE(SoundManager::Instance().HasBGM());
  RunToState(SlotState::IdleState);
}

// Storms on the first two reels light as they land and stay lit while the chain may go on; once
// the third reel stops without one, they are put back to normal.
TEST_F(Slot52Test, AChainThatBreaksOnTheThirdReelPutsTheEarlierOnesOut) {
  EnterWithGauge(0);
  std::vector<Cells> normal;
  std::vector<Cells> hit;
  m_machine->reelController()->onSlowdownEnd.Subscribe(this, [&](int /*reel*/, Reel& /*stopped*/) {
    normal.push_back(CellsIn(SymbolState::NORMAL));
    hit.push_back(CellsIn(SymbolState::HIT));
  });
  SpinTo({16384, 16384, 1, 2, 4, 1, 2, 4, 8, 1, 2, 4, 8, 16, 32});
  RunToState(SlotState::ResultState);
  ASSERT_EQ(normal.size(), 5u);
  const auto has = [](const Cells& cells, int cell) { return std::ranges::count(cells, cell) > 0; };
  EXPECT_TRUE(has(hit[0], 0));
  EXPECT_TRUE(has(hit[1], 1));
  EXPECT_FALSE(has(normal[1], 0));  // The first reel's storm, at rest, is not put out.
  EXPECT_TRUE(has(normal[3], 0));
  EXPECT_TRUE(has(normal[3], 1));
  EXPECT_FALSE(Machine().scatterReels()[2]);
  RunToState(SlotState::IdleState);
}

// In a run the win box holds the run's total: the line win before the board shows as the run's
// earlier total with it, and the jackpot's popup counts the box to the total with the jackpot in
// it, never down to the spin's win alone.
TEST_F(Slot52Test, InARunTheJackpotCountsTheBoxToTheRunsTotal) {
  Enter(52,
        fmt::format(R"("freegame": 1, "freespin": 5, "freeindx": 2, "totwin": 1000, {})", kProgs));
  m_handler.AnswerWaiting(fmt::format(
      R"("syms": [1, 1, 2, 4, 8, 8, 8, 8, 4, 16, 2, 4, 8, 16, 32], "freegame": 1, "freespin": 5,
         "freeindx": 3, "totwin": 1640,
         "pays": [{{"line": 1, "pay": 40, "pos": 224}}, {{"line": -2, "pay": 600, "bucks": 2}}], {})",
      kProgs));
  m_handler.TakeLog();
  ASSERT_TRUE(RunUntil([this] { return Board().IsSpaceKeyEnabled(); }, 30));
  EXPECT_THAT(m_handler.TakeLog({"win"}), ElementsAre("win 1040"));
  while (!Board().IsComplete()) {
    Press(Key::Space);
    RunFor(0.1);
  }
  ASSERT_TRUE(RunUntil([this] { return Board().IsJackpotPopupShown(); }));
  EXPECT_THAT(m_handler.TakeLog({"win"}), ElementsAre("win 1640"));
}

// Before the board, a jackpot spin lights the cells of its hit list, also where the jackpot is
// the whole win, and its line win shows in the win box alone, never over the reels.
TEST_F(Slot52Test, AJackpotSpinLightsItsHitListAndShowsItsLineWinInTheBoxAlone) {
  EnterWithGauge(0);
  const std::pair<const char*, Cells> cases[] = {
      {R"({"line": 1, "pay": 40, "pos": 224}, {"line": -2, "pay": 600, "bucks": 2})", {5, 6, 7}},
      {R"({"line": -2, "pay": 600, "bucks": 2, "pos": 7})", {0, 1, 2}}};
  for (const auto& [pays, lit] : cases) {
    SpinTo({1, 1, 2, 4, 8, 8, 8, 8, 4, 16, 2, 4, 8, 16, 32},
           fmt::format(R"("pays": [{}], {})", pays, kProgs));
    RunToState(SlotState::ResultState);
    RunFor(0.5);
    EXPECT_EQ(CellsIn(SymbolState::HIT), lit) << pays;
    const Text& instant = *m_machine->GetNode().Find("Front/InstantWin")->Get<Text>();
    bool popped = false;
    ASSERT_TRUE(RunUntil(
        [&] {
          popped = popped || instant.GetText() == "40";
          return Board().IsSpaceKeyEnabled();
        },
        10));
    EXPECT_FALSE(popped) << pays;
    while (!Board().IsComplete()) {
      Press(Key::Space);
      RunFor(0.1);
    }
    ASSERT_TRUE(RunUntil([this] { return Board().IsJackpotPopupShown(); }));
    RunFor(1.1);
    Board().onClose();
    RunToState(SlotState::IdleState);
  }
}

// A jackpot spin's big line win: its popup opens at once, the pays replay behind it from a
// symbol animation on, and the replay goes on after it closes.
TEST_F(Slot52Test, ABigLineWinBeforeTheBoardReplaysBehindItsPopupAndAfter) {
  EnterWithGauge(0);
  m_handler.TakeLog();
  SpinTo({1, 1, 2, 4, 8, 8, 8, 8, 4, 16, 2, 4, 8, 16, 32},
         fmt::format(R"("pays": [{{"line": 1, "pay": 50000000, "pos": 224}},
                                {{"line": -2, "pay": 600, "bucks": 2}}], {})",
                     kProgs));
  const auto logs = [this](std::string_view line) {
    return std::ranges::count(m_handler.TakeLog({"popup", "replay"}), std::string(line)) > 0;
  };
  ASSERT_TRUE(RunUntil([&] { return logs("popup big win 50000000"); }, 10));
  ASSERT_TRUE(RunUntil([&] { return logs("popup closed"); }, 2));
  m_machine->reelController()->SetSymbolsStateOnAllReels(SymbolState::NORMAL);
  EXPECT_TRUE(RunUntil([this] { return CellsIn(SymbolState::HIT) == Cells{5, 6, 7}; }, 2));
}

TEST_F(Slot52Test, TheBatteryShowsTheEnteredGauge) {
  EnterWithGauge(9000);
  RunToState(SlotState::IdleState);
  EXPECT_EQ(Machine().currentStep(), 4);
}

// Every line -2 pay names the kind; only one equal to a progressive amount is a jackpot.
TEST_F(Slot52Test, APayOfNoProgressiveAmountSetsTheKindButIsNoJackpot) {
  EnterWithGauge(0);
  SpinTo({1, 1, 2, 4, 8, 2, 4, 8, 16, 32, 4, 8, 16, 32, 64},
         R"("pays": [{"line": -2, "pay": 150, "bucks": 1}])");
  RunToState(SlotState::ResultState);
  EXPECT_EQ(Machine().GetJackpotCoin(), 0u);
  EXPECT_EQ(Machine().jackpotType(), 2);
  RunToState(SlotState::IdleState);
}

// Space a second in shares the run as the share button does, also where the total is below the
// bet (or 0) and no share button is shown: a signed-in player posts, a guest closes at once.
TEST_F(Slot52Test, SpaceOnTheRunsResultSharesWhateverItsTotal) {
  EnterWithGauge(0);
  RegisterBundle("probe", {{"Theme.json", R"({"extends": "kit/slot/theme"})"},
                           {"Probe.json", R"({"extends": "kit/slot/popups/result",
                                              "params": {"class": "Slot52ShareProbe"}})"}});
  m_model.assetBundleName = "probe";
  const Coins bet = m_model.totalBet.Get();
  const auto postsOnSpace = [&](Coins coins) {
    Slot52ShareProbe::posts = 0;
    m_machine->StartRoutine(ShowNewPopupWith<Slot52ShareProbe>(
        *m_machine, PopupEntry{.templateName = "Probe"},
        [&](Slot52ShareProbe& shown) { shown.Init(coins, bet, 30.0f); }));
    RunFor(1.1);
    const Ref<Slot52ShareProbe> popup = PopupManager::Instance().GetPopup<Slot52ShareProbe>();
    EXPECT_TRUE(popup);
    if (!popup) return -1;
    EXPECT_FALSE(popup->GetNode().Find("Body/Panel/Buttons/Share")->IsActiveSelf());
    popup->onSpaceInput();
    EXPECT_TRUE(
        RunUntil([] { return !PopupManager::Instance().GetPopup<Slot52ShareProbe>(); }, 10));
    return Slot52ShareProbe::posts;
  };
  ASSERT_TRUE(User::Me().IsGuest());
  EXPECT_EQ(postsOnSpace(bet / 2), 0);
  Service<Facebook>().Init({}, {}, {});
  RunFor(1);
  User::Me().SetFBInfo(FBInfo{});
  ASSERT_FALSE(User::Me().IsGuest());
  EXPECT_EQ(postsOnSpace(bet / 2), 1);
  EXPECT_EQ(postsOnSpace(0), 1);
}

// A stop press during a jackpot spin's line win leaves it its whole symbol time: the flight's
// second follows, and only then does the battery discharge into the board.
TEST_F(Slot52Test, AStopPressLeavesTheJackpotsLineWinItsTime) {
  EnterWithGauge(0);
  SpinTo({1, 1, 2, 4, 8, 8, 8, 8, 4, 16, 2, 4, 8, 16, 32},
         fmt::format(R"("pays": [{{"line": 1, "pay": 40, "pos": 224}},
                                 {{"line": -2, "pay": 600, "bucks": 2}}], {})",
                     kProgs));
  RunToState(SlotState::ResultState);
  m_machine->StopSpin(/*forceStop=*/true);
  RunFor(1.4 + 1 - 0.2);
  EXPECT_NE(BatteryAnimation(), "bonusgame");
  RunFor(0.4);
  EXPECT_EQ(BatteryAnimation(), "bonusgame");
}

}  // namespace
}  // namespace lumora
