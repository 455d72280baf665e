#include "games/slot77/slot77.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/popups/popup_manager.h"
#include "framework/sound/sound_manager.h"
#include "games/slot77/slot77_popups.h"
#include "platform/animation/skeleton.h"
#include "platform/scene/clock.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "slot/kit/popups/show_popup.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

constexpr int kSeed = 512;
constexpr int kBlossom = Slot77::kPlainBlossom;
constexpr int kTimesTwo = 2048;
constexpr int kTimesThree = 4096;
constexpr int kTimesTen = 16384;
constexpr int kReels = 5;

int Cell(int reel, int rowFromTop) { return reel + kReels * rowFromTop; }

class Slot77Test : public GameTest {
 protected:
  // Rows from the top; no seed, blossom or bud.
  static Cells Board(const std::vector<std::pair<int, int>>& cells = {}) {
    Cells board = {1, 2, 4, 8, 16, 2, 4, 8, 16, 1, 4, 8, 16, 1, 2};
    for (const auto& [cell, id] : cells) board[cell] = id;
    return board;
  }
  static std::string Extras(const std::vector<std::pair<int, int>>& cells) {
    std::vector<int> values(15, 0);
    for (const auto& [cell, id] : cells) values[cell] = id;
    return fmt::format(R"("extras": [{}])", fmt::join(values, ","));
  }

  Slot77& Machine() const { return *m_machine.As<Slot77>(); }
  std::vector<int> SpinningReels() const {
    std::vector<int> reels;
    for (int reel = 0; reel < kReels; ++reel) {
      if (m_machine->reelController()->GetReel(reel).isSpin()) reels.push_back(reel);
    }
    return reels;
  }
  template <class T>
  static Ref<T> Popup() {
    return PopupManager::Instance().GetPopup<T>();
  }
  // The texts of a popup that are on show.
  static std::vector<std::string> ShownTexts(const Node& popup) {
    std::vector<std::string> texts;
    for (const Ref<Text>& text : popup.GetAllInChildren<Text>(Inactive::Include)) {
      if (text->GetNode().IsActiveInScene()) texts.push_back(text->GetText());
    }
    return texts;
  }
  // A run spins by itself, and its request waits for an answer.
  void AwaitRequest() {
    ASSERT_TRUE(RunUntil(
        [this] {
          return m_machine->GetCurrentState() == SlotState::SpinState &&
                 !m_model.spinResult.has_value();
        },
        30));
  }
};

// A seed waits, with its reel's note, while it keeps the chain of the middle reels: the first on
// reel 1, the second on reel 2, the third on reel 3. One that breaks the chain lands plainly. A
// stopped spin waits and sounds as well.
TEST_F(Slot77Test, SeedsWaitInTheChainOfTheMiddleReels) {
  Enter(77);
  struct Landing {
    std::vector<int> waiting;
    bool note = false;
    bool stop = false;
    bool forced = false;
  };
  std::map<int, Landing> landed;
  m_machine->reelController()->onSlowdownEnd.Subscribe(this, [&](int reel, Reel&) {
    landed[reel] = {.waiting = CellsIn(SymbolState::ETC_1),
                    .note = reel >= 1 && reel <= 3 && IsPlaying("scatterWaitSFX", reel - 1),
                    .stop = IsPlaying("stopSFX"),
                    .forced = m_machine->reelController()->IsForceStop()};
    SoundManager::Instance().StopFxAll();
  });

  SpinTo(Board({{Cell(1, 0), kSeed}, {Cell(2, 2), kSeed}, {Cell(3, 1), kSeed}}));
  RunToState(SlotState::ResultState);
  EXPECT_THAT(landed[1].waiting, ElementsAre(Cell(1, 0)));
  EXPECT_TRUE(landed[1].note && !landed[1].stop);
  EXPECT_THAT(landed[2].waiting, Contains(Cell(2, 2)));
  EXPECT_TRUE(landed[2].note && !landed[2].stop);
  EXPECT_THAT(landed[3].waiting, Contains(Cell(3, 1)));
  EXPECT_TRUE(landed[3].note && !landed[3].stop);
  EXPECT_TRUE(landed[4].stop);
  RunToState(SlotState::IdleState);

  landed.clear();
  SpinTo(Board({{Cell(2, 1), kSeed}}));
  RunToState(SlotState::ResultState);
  EXPECT_THAT(landed[2].waiting, IsEmpty());
  EXPECT_TRUE(landed[2].stop);
  EXPECT_FALSE(landed[2].note);
  RunToState(SlotState::IdleState);

  // A stopped spin waits and sounds as one that stops by itself.
  landed.clear();
  SpinTo(Board({{Cell(1, 2), kSeed}}));
  RunFor(0.2);
  m_machine->StopSpin(true);
  RunToState(SlotState::ResultState);
  ASSERT_TRUE(landed[1].forced);
  EXPECT_THAT(landed[1].waiting, ElementsAre(Cell(1, 2)));
  EXPECT_TRUE(landed[1].note && !landed[1].stop);
}

// A stop pressed at full speed lands every reel in one frame; the seeds still count reel by reel,
// so the three of the middle reels all wait with their notes.
TEST_F(Slot77Test, AStopAtFullSpeedKeepsTheChainOfSeeds) {
  Enter(77);
  std::map<int, std::vector<int>> waiting;
  std::vector<int> order;
  std::vector<int> notes;
  m_machine->reelController()->onSlowdownEnd.Subscribe(this, [&](int reel, Reel&) {
    order.push_back(reel);
    waiting[reel] = CellsIn(SymbolState::ETC_1);
    if (reel >= 1 && reel <= 3 && IsPlaying("scatterWaitSFX", reel - 1)) notes.push_back(reel);
    SoundManager::Instance().StopFxAll();
  });
  SpinTo(Board({{Cell(1, 0), kSeed}, {Cell(2, 2), kSeed}, {Cell(3, 1), kSeed}}));
  RunFor(0.5);
  ASSERT_THAT(SpinningReels(), ElementsAre(0, 1, 2, 3, 4));
  m_machine->StopSpin(true);
  RunToState(SlotState::ResultState);
  EXPECT_THAT(order, ElementsAre(0, 1, 2, 3, 4));
  EXPECT_THAT(waiting[1], Contains(Cell(1, 0)));
  EXPECT_THAT(waiting[2], Contains(Cell(2, 2)));
  EXPECT_THAT(waiting[3], Contains(Cell(3, 1)));
  EXPECT_THAT(notes, ElementsAre(1, 2, 3));
}

// A blossom on the last reel holds the result back a second; one on another reel does not.
TEST_F(Slot77Test, ABlossomOnTheLastReelDelaysTheResult) {
  Enter(77);
  SpinTo(Board({{Cell(4, 2), kBlossom}}));
  RunToState(SlotState::EndSpinState);
  EXPECT_FLOAT_EQ(Machine().resultDelayOf(), 1);
  RunToState(SlotState::IdleState);
  SpinTo(Board({{Cell(3, 2), kBlossom}}));
  RunToState(SlotState::EndSpinState);
  EXPECT_FLOAT_EQ(Machine().resultDelayOf(), 0);
}

// The answer's blossoms are planted on their cells, counted from the top left.
TEST_F(Slot77Test, TheAnswersBlossomsArePlantedOnTheirCells) {
  Enter(77);
  SpinTo(Board(), Extras({{Cell(0, 0), kTimesThree}, {Cell(3, 2), kTimesTen}, {Cell(1, 1), 8}}));
  RunToState(SlotState::ResultState);
  RunFor(0.1f);
  EXPECT_TRUE(Machine().placedMultipliers());
  EXPECT_EQ(ShownIds()[Cell(0, 0)], kTimesThree);
  EXPECT_EQ(ShownIds()[Cell(3, 2)], kTimesTen);
  EXPECT_EQ(ShownIds()[Cell(1, 1)], Board()[Cell(1, 1)]) << "only blossoms are planted";
}

// The first reel of a spin shows the bud as the answer's symbol, as the others do.
TEST_F(Slot77Test, EveryReelShowsTheBudAsTheAnswersSymbol) {
  Enter(77);
  SpinTo(Board(), R"("vars": [128])");
  ASSERT_TRUE(RunUntil([this] { return m_model.spinResult.has_value(); }, 2));
  int buds = 0;
  for (int reel = 0; reel < kReels; ++reel) {
    const ReelStrips strip = m_machine->reelController()->GetReel(reel).GetReelStrips();
    for (int i = 0; i < strip.length(); ++i) {
      const ReelStripsSymbolInfo entry = strip.GetInfo(i);
      if (entry.originID != Slot77::mysterySymbolID) continue;
      ++buds;
      EXPECT_EQ(entry.id, 128) << "reel " << reel << ", position " << i;
    }
  }
  EXPECT_GT(buds, 0);
}

// A respin holds the reels that show a blossom and spins the others; the spin button asks for
// nothing meanwhile, and is told so.
TEST_F(Slot77Test, ARespinHoldsTheReelsOfBlossoms) {
  Enter(77);
  SpinTo(Board({{Cell(0, 1), kBlossom}, {Cell(2, 0), kTimesTwo}}), R"("respin": 1)");
  RunToState(SlotState::IdleState);
  m_handler.TakeLog();
  std::optional<bool> accepted;
  m_machine->Spin(
      SpinOptions{.onCompleteCallback = Callback<bool>::Unowned([&](bool ok) { accepted = ok; })});
  EXPECT_EQ(accepted, false) << "the refusal is told";
  RunFor(0.1f);
  EXPECT_THAT(m_handler.TakeLog({"request"}), IsEmpty());
  m_handler.Script(fmt::format(R"("syms": [{}])", fmt::join(Board(), ",")));
  RunToState(SlotState::SpinState);
  RunFor(0.3f);  // Every reel has started.
  EXPECT_THAT(SpinningReels(), ElementsAre(1, 3, 4));
  EXPECT_TRUE(Machine().stickyAnimations()[0]->GetNode().IsActiveSelf());
  EXPECT_TRUE(Machine().stickyAnimations()[2]->GetNode().IsActiveSelf());
  EXPECT_FALSE(Machine().stickyAnimations()[1]->GetNode().IsActiveSelf());
  EXPECT_THAT(m_handler.TakeLog({"request"}), ElementsAre("request next"));
  RunToState(SlotState::IdleState);
  EXPECT_FALSE(Machine().stickyAnimations()[0]->GetNode().IsActiveSelf());
}

// The end of a respin that starts free spins: what the respin won before this answer ("totwin")
// was paid answer by answer, so the run's total to pay at its end is this answer's win alone, with
// a big win of planted blossoms as without one.
struct RespinIntoFreeSpins {
  const char* name;
  bool plantsBigWin;
};

class Slot77RespinEndTest : public Slot77Test,
                            public testing::WithParamInterface<RespinIntoFreeSpins> {};

TEST_P(Slot77RespinEndTest, TheRespinsEarlierWinStaysOutOfTheRunsTotal) {
  Enter(77);
  SpinTo(Board({{Cell(0, 0), kTimesTen}}),
         R"("respin": 1, "pays": [{"line": 1, "pay": 40, "pos": 1}])");
  RunToState(SlotState::IdleState);
  const Coins win = GetParam().plantsBigWin ? 1000 : 40;
  const std::string pays =
      GetParam().plantsBigWin
          ? R"("pays": [{"line": 0, "pay": 1000, "ori": 100, "mul": 10, "pos": 31}], )" +
                Extras({{Cell(0, 0), kTimesTen}})
          : R"("pays": [{"line": 2, "pay": 40, "pos": 1024}])";
  m_handler.Script(fmt::format(
      R"("syms": [{}], "respin": 0, "freegame": 1, "freespin": 2, "freeindx": 0, "totwin": 40, {})",
      fmt::join(Board({{Cell(0, 0), kTimesTen},
                       {Cell(1, 1), kSeed},
                       {Cell(2, 2), kSeed},
                       {Cell(3, 1), kSeed}}),
                ","),
      pays));
  ASSERT_TRUE(RunUntil([] { return bool(Popup<Slot77_FreespinsPopup>()); }, 40));
  EXPECT_EQ(Machine().totWin(), 40u);
  EXPECT_EQ(m_model.totalFreespinWinCoin.Get(), win);
  EXPECT_THAT(m_handler.TakeLog({"earn"}), ElementsAre("earn 40")) << "the respin's first answer";
}

INSTANTIATE_TEST_SUITE_P(Wins, Slot77RespinEndTest,
                         testing::Values(RespinIntoFreeSpins{"PlantedBigWin", true},
                                         RespinIntoFreeSpins{"PlainWin", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The pays of a big win loop behind its popup and go on looping once the game rests, one pay at a
// time.
TEST_F(Slot77Test, TheBigWinsPaysLoopAtRest) {
  Enter(77);
  SpinTo(Board(), R"("pays": [{"line": 0, "pay": 600, "pos": 31, "length": 5},
                              {"line": 1, "pay": 600, "pos": 992, "length": 5}])");
  RunToState(SlotState::IdleState);
  const auto onePayLit = [this] {
    const Cells lit = CellsIn(SymbolState::HIT);
    return lit == Cells{0, 1, 2, 3, 4} || lit == Cells{5, 6, 7, 8, 9};
  };
  EXPECT_TRUE(RunUntil(onePayLit, 3));
  EXPECT_THAT(m_handler.TakeLog({"popup"}), testing::Contains("popup big win 1200"));
}

// A big win of planted blossoms opens its popup only once the blossoms have counted.
TEST_F(Slot77Test, APlantedBigWinFollowsTheCountOfItsBlossoms) {
  Enter(77);
  SpinTo(Board({{Cell(2, 0), kTimesTen}}),
         R"("pays": [{"line": 0, "pay": 1000, "ori": 100, "mul": 10, "pos": 31}], )" +
             Extras({{Cell(2, 0), kTimesTen}}));
  RunToState(SlotState::IdleState);
  const std::vector<std::string> log = m_handler.TakeLog({"win", "popup"});
  const auto popup = std::ranges::find(log, "popup big win 1000");
  ASSERT_NE(popup, log.end());
  EXPECT_NE(std::find(log.begin(), popup, "win 1000"), popup) << "the count reached the win first";
}

// Spins added by a respin's start show five more on the counter than the answer holds.
TEST_F(Slot77Test, SpinsAddedWithARespinShowFiveMore) {
  Enter(77, R"("freegame": 1, "freespin": 5, "freeindx": 2)");
  AwaitRequest();
  m_handler.AnswerWaiting(fmt::format(
      R"("syms": [{}], "freegame": 1, "freespin": 8, "freeindx": 3, "respin": 1)",
      fmt::join(Board({{Cell(1, 0), kSeed}, {Cell(2, 1), kSeed}, {Cell(3, 2), kSeed}}), ",")));
  ASSERT_TRUE(RunUntil([] { return bool(Popup<Slot77_ExtraPopup>()); }, 20));
  m_handler.TakeLog();
  ASSERT_TRUE(RunUntil([] { return !Popup<Slot77_ExtraPopup>(); }, 5));
  RunFor(0.1f);
  EXPECT_THAT(m_handler.TakeLog({"counter"}), testing::Contains("counter 3/13"));
}

// Nobody presses start: the popup closes after 30 s, and the free-spin music begins.
TEST_F(Slot77Test, TheStartPopupClosesByItselfAndTheRunsMusicBegins) {
  Enter(77);
  SpinTo(Board({{Cell(1, 0), kSeed}, {Cell(2, 1), kSeed}, {Cell(3, 2), kSeed}}),
         R"("freegame": 1, "freespin": 3, "freeindx": 0)");
  ASSERT_TRUE(RunUntil([] { return bool(Popup<Slot77_FreespinsPopup>()); }, 20));
  EXPECT_FALSE(SoundManager::Instance().HasBGM());
  RunFor(29);
  EXPECT_TRUE(Popup<Slot77_FreespinsPopup>());
  ASSERT_TRUE(RunUntil([] { return !Popup<Slot77_FreespinsPopup>(); }, 2));
  RunFor(0.1f);
  EXPECT_TRUE(SoundManager::Instance().HasBGM());
}

// The run's total closes by itself 4 s after it opened; a guest is never offered a share.
TEST_F(Slot77Test, TheRunsTotalClosesAfterFourSecondsWithoutAShareForAGuest) {
  Enter(77, R"("freegame": 1, "freespin": 3, "freeindx": 2, "totwin": 300)");
  AwaitRequest();
  m_handler.AnswerWaiting(fmt::format(
      R"("syms": [{}], "freegame": 1, "freespin": 3, "freeindx": 3)", fmt::join(Board(), ",")));
  ASSERT_TRUE(RunUntil([] { return bool(Popup<Slot77_FreespinsResultPopup>()); }, 20));
  RunFor(3);
  EXPECT_THAT(ShownButtons(Popup<Slot77_FreespinsResultPopup>()->GetNode()),
              ElementsAre("Collect"));
  ASSERT_TRUE(RunUntil([] { return !Popup<Slot77_FreespinsResultPopup>(); }, 1.5f));
  RunToState(SlotState::IdleState);
  EXPECT_THAT(m_handler.TakeLog({"earn"}), ElementsAre("earn 300"));
}

// A press leaves a popup as it is for a tenth of a second, and then it goes; its timer closes it at
// once. Both popups with buttons close so.
TEST_F(Slot77Test, APressHoldsThePopupATenthOfASecondAndItsTimerClosesItAtOnce) {
  Enter(77);
  const auto check = [this]<class T>(std::string id, auto open) {
    SCOPED_TRACE(id);
    // Pressed once its button is live.
    RoutineHandle showing = m_machine->StartRoutine(ShowPopupWith<T>(id, open));
    ASSERT_TRUE(RunUntil([] { return bool(Popup<T>()); }, 1));
    RunFor(2.5);
    const Ref<T> popup = Popup<T>();
    popup->Close();
    RunFor(0.08);
    ASSERT_TRUE(Popup<T>()) << "closed before its tenth of a second";
    const Ref<CanvasGroup> group = popup->GetNode().template Get<CanvasGroup>();
    EXPECT_FLOAT_EQ(group ? group->Alpha() : 1.0f, 1.0f) << "it faded";
    EXPECT_TRUE(RunUntil([] { return !Popup<T>(); }, 0.05));
    EXPECT_TRUE(RunUntil([&] { return !showing.IsRunning(); }, 0.1));
    // Left to its timer of 4 s.
    showing = m_machine->StartRoutine(ShowPopupWith<T>(id, open));
    ASSERT_TRUE(RunUntil([] { return bool(Popup<T>()); }, 1));
    const double opened = Clock::Time();
    ASSERT_TRUE(RunUntil([] { return !Popup<T>(); }, 5));
    EXPECT_LT(Clock::Time() - opened, 4.05);
    EXPECT_TRUE(RunUntil([&] { return !showing.IsRunning(); }, 0.1));
  };
  check.operator()<Slot77_FreespinsPopup>("FreespinsPopup",
                                          [](Slot77_FreespinsPopup& popup) { popup.Init(4); });
  check.operator()<Slot77_FreespinsResultPopup>(
      "FreespinsResultPopup", [](Slot77_FreespinsResultPopup& popup) { popup.Reset(500, 4); });
}

// The run's start tells no count of spins: the counter does.
TEST_F(Slot77Test, TheRunsPopupsTellNoCountOfSpins) {
  Enter(77);
  SpinTo(Board({{Cell(1, 0), kSeed}, {Cell(2, 1), kSeed}, {Cell(3, 2), kSeed}}),
         R"("freegame": 1, "freespin": 7, "freeindx": 0)");
  ASSERT_TRUE(RunUntil([] { return bool(Popup<Slot77_FreespinsPopup>()); }, 20));
  RunFor(1.5);
  EXPECT_THAT(ShownTexts(Popup<Slot77_FreespinsPopup>()->GetNode()), Not(Contains("7")));
}

// Nor does the popup of spins added.
TEST_F(Slot77Test, SpinsAddedTellNoCountOfSpins) {
  Enter(77, R"("freegame": 1, "freespin": 5, "freeindx": 2)");
  AwaitRequest();
  m_handler.AnswerWaiting(fmt::format(
      R"("syms": [{}], "freegame": 1, "freespin": 8, "freeindx": 3)",
      fmt::join(Board({{Cell(1, 0), kSeed}, {Cell(2, 1), kSeed}, {Cell(3, 2), kSeed}}), ",")));
  ASSERT_TRUE(RunUntil([] { return bool(Popup<Slot77_ExtraPopup>()); }, 20));
  RunFor(1);
  EXPECT_THAT(ShownTexts(Popup<Slot77_ExtraPopup>()->GetNode()), Not(Contains("3")));
}

}  // namespace
}  // namespace lumora
