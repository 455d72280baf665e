#include "games/slot75/slot75.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <string>
#include <vector>

#include "framework/popups/popup_manager.h"
#include "games/slot75/slot75_displays.h"
#include "games/slot75/slot75_popups.h"
#include "platform/animation/skeleton.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_state.h"
#include "platform/ui/text.h"
#include "slot/kit/popups/show_popup.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

class Slot75Test : public GameTest {
 protected:
  static constexpr int kFiller = 8;
  static constexpr int kWild = Slot75::WILD_SYMBOL_ID;

  // Every cell `kFiller` but those given, by server index.
  static Cells Board(const std::vector<std::pair<int, int>>& cells = {}) {
    Cells board(15, kFiller);
    for (const auto& [index, id] : cells) board[index] = id;
    return board;
  }
  static std::string Extras(const std::vector<int64_t>& values) {
    return fmt::format(R"("extras": [{}])", fmt::join(values, ","));
  }
  // A free spin of a run of `spins` of which it is the `index`th.
  static std::string FreeSpin(int spins, int index, const std::string& more = "") {
    return fmt::format(R"("freegame": 1, "freespin": {}, "freeindx": {}{}{})", spins, index,
                       more.empty() ? "" : ", ", more);
  }

  Slot75& Machine() const { return *m_machine.As<Slot75>(); }
  template <class T>
  Ref<T> Component(const std::string& path) const {
    const Ref<Node> node = m_machine->GetNode().Find(path);
    if (!node) throw Fault("no node " + path);
    return node->Get<T>();
  }
  template <class T>
  static Ref<T> Popup() {
    return PopupManager::Instance().GetPopup<T>();
  }

  // The spin that wins a lion's run, up to the lions.
  void SpinToLions(const std::string& more = "") {
    Enter(75);
    SpinTo(Board({{0, 4096}, {6, 4096}, {12, 4096}}),
           R"("freegame": 2)" + (more.empty() ? "" : ", " + more));
    ASSERT_TRUE(RunUntil([] { return bool(Popup<Slot75_SelectPopup>()); }, 20));
    RunFor(0.1);
  }
  void ScriptAnswerToPick(int spins, const Cells& board = Board()) {
    m_handler.Script(fmt::format(R"("syms": [{}], {})", fmt::join(board, ","), FreeSpin(spins, 1)));
  }
  std::vector<std::string> ChoicesSent() {
    std::vector<std::string> sent = m_handler.TakeLog({"request"});
    std::erase_if(sent,
                  [](const std::string& line) { return !line.starts_with("request choice"); });
    return sent;
  }
  int ShownId(int serverIndex) const { return ShownIds().at(serverIndex); }

  // A run spins by itself, as soon as its last result has been shown, and the request waits.
  void AwaitRequest() {
    ASSERT_TRUE(RunUntil([this] { return !m_model.spinResult.has_value(); }, 30));
  }
  void FreeSpinTo(const Cells& board, const std::string& members) {
    AwaitRequest();
    m_handler.AnswerWaiting(fmt::format(R"("syms": [{}], {})", fmt::join(board, ","), members));
  }
};

// Picks count from the moment the lions are lit, and only the first: two quick taps send one
// choice. Its answer is spun at once, on the lion's strips.
TEST_F(Slot75Test, OnlyTheFirstPickOfTheLitLionsIsSent) {
  SpinToLions();
  const Ref<Slot75_SelectPopup> lions = Popup<Slot75_SelectPopup>();
  lions->OnSelect(1);  // Still dark.
  ASSERT_TRUE(RunUntil([&] { return !lions->IsTouched(); }, 3));
  ScriptAnswerToPick(5);
  lions->OnSelect(5);
  lions->OnSelect(1);
  RunFor(5);
  EXPECT_THAT(ChoicesSent(), ElementsAre("request choice 5"));
  EXPECT_EQ(Machine().Select(), 5);
  EXPECT_EQ(m_model.mode.Get(), "freegame_05");
}

// The lions keep their colours while they take no pick, before they are lit and after the pick.
TEST_F(Slot75Test, LionsThatTakeNoPickStillShowTheirColours) {
  SpinToLions();
  const Ref<Slot75_SelectPopup> lions = Popup<Slot75_SelectPopup>();
  const auto expectLit = [&](const char* when) {
    const std::vector<Ref<Button>> buttons =
        lions->GetNode().GetAllInChildren<Button>(Inactive::Include);
    ASSERT_EQ(buttons.size(), 3u);
    for (const Ref<Button>& button : buttons) {
      CanvasState state;
      button->Modify(state);
      EXPECT_EQ(state.brightness, 1) << when;
      EXPECT_EQ(state.saturation, 1) << when;
    }
  };
  ASSERT_TRUE(lions->IsTouched());
  expectLit("before they are lit");
  ASSERT_TRUE(RunUntil([&] { return !lions->IsTouched(); }, 3));
  ScriptAnswerToPick(5);
  lions->OnSelect(5);
  RunFor(0.5);
  ASSERT_TRUE(lions->IsTouched());
  expectLit("after the pick");
}

// A count of spins added that is below 1, or that no run can hold, is none: the badge stays empty
// and silent, at the lions and on entering a run.
class Slot75SpinsAddedTest : public Slot75Test,
                             public testing::WithParamInterface<std::tuple<int64_t, bool>> {};

TEST_P(Slot75SpinsAddedTest, ACountOutOfRangeIsNone) {
  const auto& [count, atTheLions] = GetParam();
  if (atTheLions) {
    SpinToLions(Extras({0, count}));
  } else {
    Enter(75, FreeSpin(15, 2, Extras({0, count})));
    RunFor(2);
  }
  EXPECT_EQ(Component<Slot75_ExtraBadge>("Front/ExtraBadge")->ExtraFreeCount(), 0);
  EXPECT_FALSE(Component<Text>("Front/ExtraBadge/Count")->GetNode().IsActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Counts, Slot75SpinsAddedTest,
                         testing::Combine(testing::Values(int64_t{-3}, int64_t{2147483648},
                                                          int64_t{4294967297}),
                                          testing::Bool()));

// Left alone, the lions pick 3 when the timer runs out: ten spins and the blue wild.
TEST_F(Slot75Test, UntouchedLionsPickThreeAtTheEndOfTheirTime) {
  SpinToLions();
  ScriptAnswerToPick(10);
  RunFor(29);
  EXPECT_THAT(ChoicesSent(), IsEmpty());
  RunFor(6);
  EXPECT_THAT(ChoicesSent(), ElementsAre("request choice 3"));
  EXPECT_EQ(m_model.mode.Get(), "freegame_10");
}

// An answer that cannot be played takes the error path; meanwhile the spin button and the stop
// do nothing.
TEST_F(Slot75Test, AFailedPickTakesTheErrorPathWithSpinsBlocked) {
  SpinToLions();
  const Ref<Slot75_SelectPopup> lions = Popup<Slot75_SelectPopup>();
  ASSERT_TRUE(RunUntil([&] { return !lions->IsTouched(); }, 3));
  m_handler.ScriptEmptyAnswer();
  lions->OnSelect(1);
  RunFor(6);
  const std::vector<std::string> log = m_handler.TakeLog({"failure", "request"});
  EXPECT_THAT(log, Contains("request choice 1"));
  EXPECT_THAT(log, Contains(testing::StartsWith("failure")));
  EXPECT_TRUE(Machine().IsSelectPopupOpen());
  m_machine->Spin();
  m_machine->StopSpin(true);
  RunFor(1);
  EXPECT_THAT(m_handler.TakeLog({"request"}), IsEmpty());
}

// The spin that wins the lions pays into the run's total, which is credited once, at its end.
TEST_F(Slot75Test, TheWinOfTheLionsSpinIsCreditedOnceWithTheRun) {
  Enter(75);
  SpinTo(Board({{0, 4096}, {6, 4096}, {12, 4096}}),
         R"("freegame": 2, "pays": [{"line": -1, "pay": 50, "pos": 1}])");
  ASSERT_TRUE(RunUntil([] { return bool(Popup<Slot75_SelectPopup>()); }, 20));
  const Coins trigger = m_model.spinResult->totalEarnCoin;
  ASSERT_GT(trigger, 0u);
  const Ref<Slot75_SelectPopup> lions = Popup<Slot75_SelectPopup>();
  ASSERT_TRUE(RunUntil([&] { return !lions->IsTouched(); }, 3));
  ScriptAnswerToPick(2);
  lions->OnSelect(5);
  FreeSpinTo(Board(), FreeSpin(2, 2));
  ASSERT_TRUE(RunUntil([] { return bool(Popup<Slot75_TotalPopup>()); }, 30));
  Popup<Slot75_TotalPopup>()->Close();
  RunToState(SlotState::IdleState);
  std::vector<std::string> earned = m_handler.TakeLog({"earn"});
  std::erase(earned, "earn 0");
  EXPECT_THAT(earned, ElementsAre(fmt::format("earn {}", trigger)));
}

// When the lions come with a respin, the wins before the lions are credited as they come, as in
// the base game, and the run's total holds only what comes after: each coin is credited once.
TEST_F(Slot75Test, WinsOfARespinBeforeTheLionsAreNotCreditedAgainWithTheRun) {
  Enter(75);
  std::vector<int64_t> extras(17, 0);
  extras[2 + 6] = kWild;
  const std::string scatterPay = R"("pays": [{"line": -1, "pay": 50, "pos": 1}])";
  SpinTo(Board({{0, 4096}, {6, kWild}, {12, 4096}}),
         R"("freegame": 2, "respin": 1, )" + scatterPay + ", " + Extras(extras));
  Coins won = 0;
  ASSERT_TRUE(RunUntil([&] { return m_model.spinResult.has_value(); }, 5));
  won += m_model.spinResult->totalEarnCoin;
  m_handler.Script(fmt::format(R"("syms": [{}], "freegame": 2, {})",
                               fmt::join(Board({{0, 4096}, {6, 4096}, {12, 4096}}), ","),
                               scatterPay));
  ASSERT_TRUE(RunUntil([] { return bool(Popup<Slot75_SelectPopup>()); }, 30));
  won += m_model.spinResult->totalEarnCoin;
  const Ref<Slot75_SelectPopup> lions = Popup<Slot75_SelectPopup>();
  ASSERT_TRUE(RunUntil([&] { return !lions->IsTouched(); }, 3));
  ScriptAnswerToPick(2);
  lions->OnSelect(5);
  FreeSpinTo(Board(), FreeSpin(2, 2));
  ASSERT_TRUE(RunUntil([] { return bool(Popup<Slot75_TotalPopup>()); }, 30));
  Popup<Slot75_TotalPopup>()->Close();
  RunToState(SlotState::IdleState);
  Coins earned = 0;
  for (const std::string& line : m_handler.TakeLog({"earn"})) earned += std::stoull(line.substr(5));
  EXPECT_EQ(earned, won);
}

// While the lions wait behind a respin, the box counts the respin's wins as any respin's, from
// the spin that brought both; the lions' run then counts its own from the respin's last spin.
TEST_F(Slot75Test, WhileTheLionsWaitBehindARespinTheBoxCountsTheRespinsWins) {
  Enter(75);
  std::vector<int64_t> extras(17, 0);
  extras[2 + 6] = kWild;
  const auto scatterPay = [](int pay) {
    return fmt::format(R"("pays": [{{"line": -1, "pay": {}, "pos": 1}}])", pay);
  };
  SpinTo(Board({{0, 4096}, {6, kWild}, {12, 4096}}),
         R"("freegame": 2, "respin": 1, )" + scatterPay(50) + ", " + Extras(extras));
  m_handler.Script(fmt::format(R"("syms": [{}], "freegame": 2, "respin": 1, {}, {})",
                               fmt::join(Board({{0, 4096}, {6, kWild}}), ","), scatterPay(30),
                               Extras(extras)));
  m_handler.Script(fmt::format(R"("syms": [{}], "freegame": 2, {})",
                               fmt::join(Board({{0, 4096}, {6, 4096}, {12, 4096}}), ","),
                               scatterPay(50)));
  ASSERT_TRUE(RunUntil([] { return bool(Popup<Slot75_SelectPopup>()); }, 60));
  EXPECT_THAT(m_handler.TakeLog({"win"}), ElementsAre("win 0", "win 50", "win 80", "win 50"));
}

// In a lion's run a wild shows the lion's colour; a run entered again tells its lion by its count
// of spins, and one with spins added has none.
struct LionOfRun {
  int spins;
  int wild;
};

class Slot75WildTest : public Slot75Test, public testing::WithParamInterface<LionOfRun> {};

TEST_P(Slot75WildTest, WildsTakeTheColourOfTheLionOfTheRun) {
  Enter(75, FreeSpin(GetParam().spins, 2));
  FreeSpinTo(Board({{7, kWild}}), FreeSpin(GetParam().spins, 3));
  RunToState(SlotState::ResultState);
  EXPECT_EQ(ShownId(7), GetParam().wild);
}

INSTANTIATE_TEST_SUITE_P(Runs, Slot75WildTest,
                         testing::Values(LionOfRun{15, 2049}, LionOfRun{10, 2051},
                                         LionOfRun{5, 2053},
                                         LionOfRun{12, Slot75::WILD_SYMBOL_ID}));

// A respin holds its wilds on their cells in the lion's colour, over a gold one, and turns only
// the reels without one; the spin that ends it lands gold wilds.
TEST_F(Slot75Test, ARespinHoldsItsWildsAndTurnsTheOtherReels) {
  Enter(75, FreeSpin(10, 2));
  std::vector<int64_t> extras(17, 0);
  extras[2 + 6] = kWild;  // Reel 1, the middle row.
  FreeSpinTo(Board({{6, kWild}}),
             FreeSpin(10, 3, R"("respin": 1, "respin_freegame": 1, )" + Extras(extras)));
  m_handler.Script(fmt::format(R"("syms": [{}], {})",
                               fmt::join(Board({{6, kWild}, {2, kWild}}), ","), FreeSpin(10, 3)));
  const Reel& held = m_machine->reelController()->GetReel(1);
  ASSERT_TRUE(RunUntil(
      [&] { return held.IsStickySymbol(1) && m_machine->reelController()->GetReel(0).isSpin(); },
      20));
  EXPECT_FALSE(held.isSpin());
  EXPECT_TRUE(held.IsStickySymbol(1));
  EXPECT_EQ(held.GetSymbol(1, /*includeSticky=*/true).ID(), 2051);
  EXPECT_EQ(held.GetSymbol(1).ID(), kWild);
  RunToState(SlotState::ResultState);
  EXPECT_EQ(ShownId(2), kWild);  // The respin's end keeps the wilds gold.
}

// A lion's run that wins nothing opens no total, and still ends its lion and empties its badges.
TEST_F(Slot75Test, ARunWithoutAWinStillEndsItsLion) {
  Enter(75, FreeSpin(5, 4, Extras({0, 1})));
  ASSERT_EQ(Machine().Select(), 5);
  FreeSpinTo(Board(), FreeSpin(5, 5));
  RunToState(SlotState::IdleState);
  EXPECT_FALSE(Popup<Slot75_TotalPopup>());
  EXPECT_EQ(Machine().Select(), 0);
  EXPECT_EQ(Component<Slot75_ExtraBadge>("Front/ExtraBadge")->ExtraFreeCount(), 0);
  EXPECT_EQ(m_model.mode.Get(), "normal");
}

// The badge of spins added counts one for a spin that brings one more, or that pays scatters.
TEST_F(Slot75Test, TheBadgeOfSpinsAddedCountsOnePerAward) {
  Enter(75, FreeSpin(15, 2, Extras({0, 1})));
  const Ref<Slot75_ExtraBadge> badge = Component<Slot75_ExtraBadge>("Front/ExtraBadge");
  ASSERT_EQ(badge->ExtraFreeCount(), 1);
  const std::string scatterPay = R"("pays": [{"line": -1, "pay": 50, "pos": 1}])";
  const struct {
    std::vector<int64_t> extras;
    std::string more;
    int count;
  } steps[] = {
      {{0, 1}, "", 1}, {{0, 1}, scatterPay, 2}, {{0, 4}, "", 2},  // Up by two: no award.
      {{0, 3}, "", 3}, {{0, 0}, scatterPay, 3},
  };
  int index = 3;
  for (const auto& step : steps) {
    FreeSpinTo(
        Board(),
        FreeSpin(15, index++, Extras(step.extras) + (step.more.empty() ? "" : ", " + step.more)));
    AwaitRequest();
    EXPECT_EQ(badge->ExtraFreeCount(), step.count) << fmt::format("{}", step.extras);
  }
}

// A free spin's multiplier wears its skin on the badge, with the sound of its size.
TEST_F(Slot75Test, TheMultiplierBadgeShowsAboveOne) {
  Enter(75, FreeSpin(15, 2));
  const Ref<Node> badge = m_machine->GetNode().Find("Front/MultiplyBadge/Badge");
  const Ref<Skeleton> skeleton = badge->Get<Skeleton>();
  const struct {
    int64_t multiply;
    const char* sound;
  } cases[] = {{12, "Above10MultiplySFX"}, {10, "Above10MultiplySFX"}, {9, "Under10MultiplySFX"}};
  int index = 3;
  for (const auto& each : cases) {
    FreeSpinTo(Board(), FreeSpin(15, index++, Extras({each.multiply, 0})));
    RunToState(SlotState::ResultState);
    RunFor(0.05);
    EXPECT_TRUE(IsPlaying(each.sound)) << each.multiply;
    EXPECT_EQ(skeleton->Skin(), std::to_string(each.multiply));
  }
  badge->SetActive(false);
  FreeSpinTo(Board(), FreeSpin(15, index, Extras({1, 0})));
  AwaitRequest();
  EXPECT_FALSE(badge->IsActiveSelf());
}

// The game goes on once the cloud has covered the total, 1.05 s into its close; the popup has gone
// 1.25 s later.
TEST_F(Slot75Test, TheTotalReleasesTheGameBeforeItHasGone) {
  Enter(75, FreeSpin(5, 4, R"("totwin": 400)"));
  FreeSpinTo(Board(), FreeSpin(5, 5));
  ASSERT_TRUE(RunUntil(
      [] {
        const Ref<Slot75_TotalPopup> shown = Popup<Slot75_TotalPopup>();
        return shown && shown->GetNode().IsActiveInScene();
      },
      20));
  RunFor(2);
  const Ref<Slot75_TotalPopup> total = Popup<Slot75_TotalPopup>();
  total->Close();
  RunFor(0.9);
  EXPECT_EQ(Machine().Select(), 5);
  RunFor(0.3);
  EXPECT_EQ(Machine().Select(), 0);
  EXPECT_TRUE(total->GetNode().IsActiveInScene());
  RunFor(1.3);
  EXPECT_FALSE(total->GetNode().IsActiveInScene());
  EXPECT_THAT(m_handler.TakeLog({"earn"}), Contains("earn 400"));
}

// The free games' popup shows at once and stays still; the total shows at once and loops from 3 s.
TEST_F(Slot75Test, TheFreeGamesAndTotalPopupsShowAtOnce) {
  Enter(75);
  EXPECT_THAT(BodyClipsWhileShowing(
                  ShowPopup<Slot75_FreespinsPopup>(Slot75::SLOT_FREESPINS_POPUP_ID, 30.0f)),
              ElementsAre("", ""));
  EXPECT_THAT(BodyClipsWhileShowing(ShowPopupWith<Slot75_TotalPopup>(
                  Slot75::SLOT_TOTAL_POPUP_ID,
                  [](Slot75_TotalPopup& total) { total.Init(400, 100, 30.0f); })),
              ElementsAre("", "loop"));
}

// The spins' respin popup is still for 3 s and then loops "loop".
TEST_F(Slot75Test, TheRespinPopupLoopsFromThreeSeconds) {
  Enter(75);
  EXPECT_THAT(
      BodyClipsWhileShowing(ShowPopup<Slot75_RespinPopup>(Slot75::SLOT_RESPIN_POPUP_ID, 30.0f)),
      ElementsAre("", "loop"));
}

// The lions' popup plays nothing on its frame: only its title, lions and cloud move.
TEST_F(Slot75Test, TheLionsFrameStandsStill) {
  SpinToLions();
  const Ref<Skeleton> body = Popup<Slot75_SelectPopup>()->GetNode().Find("Body")->Get<Skeleton>();
  EXPECT_FALSE(body->Current());
  RunFor(3);
  EXPECT_FALSE(body->Current());
}

// As a reel slows down, the wilds it shows wait in their teasing look, also after a forced stop.
TEST_F(Slot75Test, LandingWildsWait) {
  Enter(75);
  for (const bool forced : {false, true}) {
    SpinTo(Board({{5, kWild}, {13, kWild}}));
    if (forced) m_machine->StopSpin(true);
    EXPECT_TRUE(RunUntil([&] { return !CellsIn(SymbolState::ETC_1).empty(); }, 10)) << forced;
    RunToState(SlotState::IdleState);
  }
}

// Leaving takes every popup of the game out of the cache, the respin's too.
TEST_F(Slot75Test, LeavingDropsEveryPopup) {
  Enter(75);
  for (const char* id :
       {Slot75::SLOT_SELECT_POPUP_ID, Slot75::SLOT_FREESPINS_POPUP_ID, Slot75::SLOT_TOTAL_POPUP_ID,
        Slot75::SLOT_RANDOM_POPUP_ID, Slot75::SLOT_RESPIN_POPUP_ID}) {
    EXPECT_TRUE(PopupManager::Instance().HasCachedPopup(id)) << id;
  }
  m_machine->Exit(true);
  RunFor(0.5);
  EXPECT_FALSE(PopupManager::Instance().HasCachedPopup(Slot75::SLOT_RESPIN_POPUP_ID));
  EXPECT_FALSE(PopupManager::Instance().HasCachedPopup(Slot75::SLOT_SELECT_POPUP_ID));
}

}  // namespace
}  // namespace lumora
