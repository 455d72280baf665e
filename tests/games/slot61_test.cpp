#include "games/slot61/slot61.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <set>

#include "framework/popups/popup_manager.h"
#include "games/slot61/slot61_popups.h"
#include "platform/animation/skeleton.h"
#include "platform/scene/clock.h"
#include "platform/ui/text.h"
#include "slot/engine/reels/reel.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

constexpr int R = 256;  // The red dragon.
constexpr int E = Slot61::WOMANSYMBOL_ID;
constexpr int W = Slot61::WILDSYMBOL_ID;
constexpr int kFiller = Slot61::kRespinFiller;
constexpr int kScatter = 8192;

// The bit of each cell, in the server's order.
int64_t MaskOf(const std::vector<int>& cells) {
  int64_t mask = 0;
  for (const int cell : cells) mask |= int64_t{1} << cell;
  return mask;
}

// A line pay over the cells, one a reel from the first.
std::string LinePay(int line, const std::vector<int>& cells, Coins pay = 50) {
  return fmt::format(R"({{"line": {}, "pay": {}, "pos": {}}})", line, pay, MaskOf(cells));
}

std::string Pays(const std::vector<std::string>& pays) {
  return fmt::format(R"("pays": [{}])", fmt::join(pays, ","));
}

std::string RespinMembers(const std::vector<int>& grid, int respin = 1) {
  return fmt::format(R"("respin": {}, "respin_main": {}, "extras": [{}])", respin, respin,
                     fmt::join(grid, ","));
}

template <class T>
Ref<T> OpenPopup() {
  return PopupManager::Instance().GetPopup<T>();
}

// Reel 0 (and what `rest` says of the others) as a board in the server's order.
std::vector<int> Board(const std::vector<int>& firstReel, const std::map<int, int>& rest = {}) {
  std::vector<int> board = {1, 2, 4, 8, 16, 2, 4, 8, 16, 1, 4, 8, 16, 1, 2, 8, 16, 1, 2, 4};
  for (int row = 0; row < 4; ++row) board[Slot61::CellOf(0, row)] = firstReel[row];
  for (const auto& [cell, id] : rest) board[cell] = id;
  return board;
}

class Slot61Test : public GameTest {
 protected:
  Slot61Test() { Enter(61); }

  Slot61& Game() const { return *m_machine.As<Slot61>(); }
  ReelController& Respin() const { return *Game().respinReels(); }
  ReelController& Normal() const { return *Game().normalReels(); }
  Node& Node_(const std::string& path) const { return *m_machine->GetNode().Find(path); }
  bool IsShown(const std::string& path) const { return Node_(path).IsActiveSelf(); }
  int RespinShows(int reel) const { return Respin().GetReel(reel).GetSymbol(0).ID(); }
  // Light box n is the second object made for respin reel n.
  bool IsLit(int respinReel) const {
    return Node_("Stage/Board/WinBoxes").Child(2 * respinReel + 1).IsActiveSelf();
  }
  int ShownWinBoxes() const {
    int shown = 0;
    const Node& boxes = Node_("Stage/Board/WinBoxes");
    for (int i = 0; i < boxes.ChildCount(); i += 2) shown += boxes.Child(i).IsActiveSelf() ? 1 : 0;
    return shown;
  }
  std::vector<int> RespinGrid() const {
    std::vector<int> ids;
    for (int cell = 0; cell < Slot61::kCells; ++cell) {
      ids.push_back(RespinShows(Slot61::RespinReelOf(cell % 5, cell / 5)));
    }
    return ids;
  }
  // Plays the answer that starts a run on `grid` up to the first respin's rest.
  void StartRun(const std::vector<int>& grid) {
    SpinTo(grid, RespinMembers(grid));
    RunToState(SlotState::EndResultState);
  }
};

// The tallest stack of a high symbol whose every cell wins becomes one big symbol; a stack of a
// lower or a higher id, or one off the paylines, does not.
TEST_F(Slot61Test, BigSymbolsCoverTheWinningStacksOnly) {
  struct Case {
    const char* what;
    std::vector<int> reel0;
    std::vector<int> winningRows;  // Of reel 0, from the top, on a payline each.
    int line;
    std::string intro;  // None for no big symbol.
    int bottomRow;
  };
  const Case cases[] = {
      {"four rows", {R, R, R, R}, {0, 1, 2, 3}, 0, "expend3_start", 0},
      {"three at the top", {R, R, R, R}, {0, 1, 2}, 0, "expend1", 1},
      {"three at the foot", {1, R, R, R}, {1, 2, 3}, 0, "expend1", 0},
      {"two in the middle", {R, R, R, R}, {1, 2}, 0, "expend0", 1},
      {"none on a line", {R, R, R, R}, {}, 0, "", 0},
      {"off the paylines", {R, R, R, R}, {0, 1, 2, 3}, -1, "", 0},
      {"a low symbol", {64, 64, 64, 64}, {0, 1, 2, 3}, 0, "", 0},
      {"above the wild", {2048, 2048, 2048, 2048}, {0, 1, 2, 3}, 0, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::map<int, int> rest;
    std::vector<std::string> pays;
    for (const int row : c.winningRows) {
      rest[Slot61::CellOf(1, row)] = c.reel0[row];
      rest[Slot61::CellOf(2, row)] = c.reel0[row];
      pays.push_back(LinePay(c.line < 0 ? -1 : row, {Slot61::CellOf(0, row), Slot61::CellOf(1, row),
                                                     Slot61::CellOf(2, row)}));
    }
    SpinTo(Board(c.reel0, rest), pays.empty() ? "" : Pays(pays));
    RunToState(SlotState::ResultState);
    RunFor(0.1f);
    const bool onReel0 = !Game().bigSymbols().empty() && Game().bigSymbols().front().ReelIndex == 0;
    EXPECT_EQ(onReel0, !c.intro.empty());
    if (onReel0) {
      EXPECT_EQ(Game().bigSymbols().front().AniName, c.intro);
      EXPECT_EQ(Game().bigSymbols().front().AniStartPos, c.bottomRow);
      EXPECT_TRUE(Game().BigSymbolOn(0));
    }
    // The boxes frame the cells of every pay on a payline at once, after the big symbols.
    const int boxes = c.line < 0 ? 0 : 3 * static_cast<int>(c.winningRows.size());
    if (boxes == 0) {
      RunFor(2.5f);
    } else {
      ASSERT_TRUE(RunUntil([&] { return ShownWinBoxes() > 0; }, 3));
    }
    EXPECT_EQ(ShownWinBoxes(), boxes);
    RunToState(SlotState::IdleState);
  }
}

// Several reels carry big symbols; the first decides the voice, and the empress under a big
// symbol wears her crown while other symbols under it stay.
TEST_F(Slot61Test, TheFirstBigSymbolDecidesTheVoice) {
  const std::vector<int> column = {E, E, E, E};
  std::map<int, int> rest;
  std::vector<std::string> pays;
  for (int row = 0; row < 4; ++row) {
    rest[Slot61::CellOf(1, row)] = W;
    rest[Slot61::CellOf(2, row)] = 2;
    pays.push_back(
        LinePay(row, {Slot61::CellOf(0, row), Slot61::CellOf(1, row), Slot61::CellOf(2, row)}));
  }
  SpinTo(Board(column, rest), Pays(pays));
  RunToState(SlotState::ResultState);
  RunFor(0.6f);
  ASSERT_EQ(Game().bigSymbols().size(), 2u);
  EXPECT_EQ(Game().bigSymbols()[1].ReelIndex, 1);
  EXPECT_TRUE(IsPlaying("FemaleSFX"));
  for (int row = 0; row < 4; ++row) {
    EXPECT_EQ(Normal().GetReel(0).GetSymbol(row).ID(), Slot61::kWomanUnderCover);
    EXPECT_EQ(Normal().GetReel(1).GetSymbol(row).ID(), W);
  }
  // During the win display the big symbols play their loop, and rest between the pays.
  RunFor(1.8f);
  const Ref<Node> big = Game().BigSymbolOn(0);
  ASSERT_TRUE(big);
  EXPECT_TRUE(big->Find("Hit")->IsActiveSelf());
  EXPECT_EQ(big->Find("Hit")->Get<Skeleton>()->Current()->Name(), "expend3_loop");
  RunToState(SlotState::IdleState);

  // A dragon first: one of the dragons' roars.
  rest.clear();
  pays.clear();
  for (int row = 0; row < 4; ++row) {
    rest[Slot61::CellOf(1, row)] = E;
    rest[Slot61::CellOf(2, row)] = 2;
    pays.push_back(
        LinePay(row, {Slot61::CellOf(0, row), Slot61::CellOf(1, row), Slot61::CellOf(2, row)}));
  }
  SpinTo(Board({R, R, R, R}, rest), Pays(pays));
  RunToState(SlotState::ResultState);
  RunFor(0.6f);
  EXPECT_FALSE(IsPlaying("FemaleSFX"));
  EXPECT_TRUE(IsPlaying("DragonSFX", 0) || IsPlaying("DragonSFX", 1) || IsPlaying("DragonSFX", 2));
  EXPECT_FALSE(Game().BigSymbolOn(2));
}

// A bottom row of 128 to 512 often brings a run of its own symbol to the strip's end before the
// reel stops; a bottom wild never does. The result's own positions stay as they are.
TEST_F(Slot61Test, TeasersRunAboveTheResult) {
  const auto runsToTheEnd = [](const ReelStrips& strip, int from, int id) {
    for (int i = from; i < strip.length(); ++i) {
      if (strip.GetInfo(i).id != id) return false;
    }
    return true;
  };
  int teasers = 0;
  for (int spin = 0; spin < 10; ++spin) {
    const std::vector<int> board = Board({1, 2, 4, W}, {{Slot61::CellOf(1, 3), R}});
    SpinTo(board);
    RunFor(0.2f);
    const ReelStrips wild = Normal().GetReel(0).GetReelStrips();
    const ReelStrips dragon = Normal().GetReel(1).GetReelStrips();
    EXPECT_FALSE(runsToTheEnd(wild, 20 + 3, W));
    teasers += runsToTheEnd(dragon, 20 + 8 + 3, R) ? 1 : 0;
    RunToState(SlotState::IdleState);
    EXPECT_EQ(ShownIds(), board);
  }
  EXPECT_GT(teasers, 0);
}

// Anticipation on the first reel dims nothing; on any other it dims every reel but that one, and
// its end lifts the dimming.
TEST_F(Slot61Test, AnticipationDimsTheOtherReels) {
  const auto dimmed = [&] {
    std::vector<int> reels;
    for (int r = 0; r < Slot61::kColumns; ++r) {
      if (IsShown(fmt::format("Stage/Board/Dims/Dim{}", r))) reels.push_back(r);
    }
    return reels;
  };
  Game().OnStartReelAccHandler(0);
  EXPECT_THAT(dimmed(), ElementsAre());
  Game().OnStartReelAccHandler(3);
  EXPECT_THAT(dimmed(), ElementsAre(0, 1, 2, 4));
  EXPECT_TRUE(IsPlaying("ReelAcc"));
  Game().OnEndReelAccHandler(3);
  EXPECT_THAT(dimmed(), ElementsAre());
}

// The answer that starts a run shows 2048 as the wild, and two seconds after the first reel the
// twenty cells take over, showing the respin symbol where the answer has it and waves elsewhere.
TEST_F(Slot61Test, TheRespinGridTakesOverFromTheFirstReel) {
  const std::vector<int> grid = Board({R, R, R, R}, {{Slot61::CellOf(2, 1), R}, {4, 2048}});
  SpinTo(grid, RespinMembers(grid));
  RunFor(0.3f);
  EXPECT_TRUE(Respin().IsSpin());
  RunToState(SlotState::ResultState);
  EXPECT_TRUE(Game().IsRespinGridInUse());
  EXPECT_EQ(m_machine->reelController(), Game().respinReels());
  EXPECT_FALSE(Respin().IsSpin());
  EXPECT_EQ(Normal().GetReel(4).GetSymbol(3).ID(), W);
  std::vector<int> expected(Slot61::kCells, kFiller);
  for (const int cell : {0, 5, 10, 15, 7}) expected[cell] = R;
  EXPECT_EQ(RespinGrid(), expected);
  EXPECT_EQ(Node_("Stage/Board/Reels/Mask").LocalScale(), Vec3(0, 0, 1));
  EXPECT_EQ(Respin().GetReel(19).GetNode().LocalScale(), Vec3(1, 1, 1));
  // The five reels are hidden too, so that their symbols do not show among the cells.
  EXPECT_EQ(Normal().GetReel(2).GetNode().LocalScale(), Vec3(0, 0, 1));
  EXPECT_TRUE(IsShown("Front/RespinTitle"));
  EXPECT_FALSE(IsShown("Front/Logo"));
  EXPECT_EQ(Game().currentRespinCount(), 1);
  EXPECT_EQ(Game().totalRespinCount(), 1);
  EXPECT_EQ(m_model.mode.Get(), "respin256");
}

// A stop pressed as the run starts brings the five reels to rest at once. A spin asked for while
// the twenty cells still turn is refused and says so; the result waits for the cells, and is
// shown once.
TEST_F(Slot61Test, AStopDuringTheHandOverShowsTheResultOnce) {
  const std::vector<int> grid = Board({R, R, R, R});
  SpinTo(grid, RespinMembers(grid));
  const std::vector<int> next = Board({R, R, R, R}, {{1, R}});
  m_handler.Script(fmt::format(R"("syms": [{}], {})", fmt::join(next, ","), RespinMembers(next)));
  RunFor(0.3f);
  m_machine->StopSpin(true);
  m_handler.TakeLog();
  ASSERT_TRUE(RunUntil([&] { return !Normal().IsSpin(); }));
  ASSERT_TRUE(Respin().IsSpin());
  std::optional<bool> accepted;
  m_machine->Spin(
      SpinOptions{.onCompleteCallback = Callback<bool>::Unowned([&](bool ok) { accepted = ok; })});
  EXPECT_EQ(accepted, false);

  RunToState(SlotState::ResultState);
  EXPECT_TRUE(Game().IsRespinGridInUse());
  EXPECT_FALSE(Respin().IsSpin());
  ASSERT_TRUE(RunUntil([&] { return Game().currentRespinCount() == 2; }));
  RunToState(SlotState::EndResultState);
  const std::vector<std::string> log = m_handler.TakeLog({"state"});
  EXPECT_EQ(std::ranges::count(log, "state ResultState"), 2) << testing::PrintToString(log);
}

// Only the cells without the respin symbol spin; each column stops together from its first cell;
// a landed symbol lights its cell, but on the top cell of the second column.
TEST_F(Slot61Test, ARespinSpinsTheOpenCellsAndLightsTheNewOnes) {
  StartRun(Board({R, R, R, R}, {{Slot61::CellOf(2, 1), R}}));
  const std::vector<int> next =
      Board({R, R, R, R},
            {{Slot61::CellOf(2, 1), R}, {Slot61::CellOf(1, 0), R}, {Slot61::CellOf(1, 2), R}});
  m_handler.Script(fmt::format(R"("syms": [{}], {})", fmt::join(next, ","), RespinMembers(next)));

  std::vector<int> moved;
  std::set<int> litAtLanding;
  Respin().onSpin.Subscribe(this, [&](int reel, Reel&) { moved.push_back(reel); });
  Respin().onSlowdownEnd.Subscribe(this, [&](int reel, Reel&) {
    if (IsLit(reel)) litAtLanding.insert(reel);
  });
  RunToState(SlotState::SpinState);
  RunToState(SlotState::ResultState);
  EXPECT_THAT(moved, ElementsAre(4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19));
  EXPECT_THAT(litAtLanding, ElementsAre(6));
  EXPECT_EQ(RespinShows(4), R);
  EXPECT_EQ(Game().currentRespinCount(), 2);
  EXPECT_EQ(Game().totalRespinCount(), 3);
}

// With the first and the fourth column full the count of full columns is two: the third column
// gets the effect, and its first open cell two seconds more. With every column full no column
// does, and nothing reaches beyond the five effects.
TEST_F(Slot61Test, TheFullColumnsPointToTheColumnThatWaits) {
  std::map<int, int> fourth;
  for (int row = 0; row < 4; ++row) fourth[Slot61::CellOf(3, row)] = R;
  fourth[Slot61::CellOf(2, 0)] = R;
  StartRun(Board({R, R, R, R}, fourth));
  const std::vector<int> same = Board({R, R, R, R}, fourth);
  const std::vector<int> full(Slot61::kCells, R);
  m_handler.Script(fmt::format(R"("syms": [{}], {})", fmt::join(same, ","), RespinMembers(same)));
  m_handler.Script(fmt::format(R"("syms": [{}], {})", fmt::join(full, ","), RespinMembers(full)));
  m_handler.Script(fmt::format(R"("syms": [{}])", fmt::join(full, ",")));

  RunToState(SlotState::SpinState);
  EXPECT_EQ(Respin().GetAdditionalDurationTime(Slot61::RespinReelOf(2, 1)), 2);
  EXPECT_EQ(Respin().GetAdditionalDurationTime(Slot61::RespinReelOf(2, 0)), 0);
  RunFor(1.1f);
  EXPECT_TRUE(IsShown("Stage/Board/ColumnFx/Fx2"));
  RunToState(SlotState::EndResultState);
  RunToState(SlotState::SpinState);  // Still on the grid of two full columns.
  RunToState(SlotState::EndResultState);

  // The grid is full: nothing is left to spin, and no cell waits.
  RunToState(SlotState::SpinState);
  for (int reel = 0; reel < Slot61::kCells; ++reel) {
    EXPECT_EQ(Respin().GetAdditionalDurationTime(reel), 0) << reel;
    EXPECT_FALSE(Respin().GetReel(reel).isSpin()) << reel;
  }
  RunToState(SlotState::ResultState);
  EXPECT_FALSE(Game().IsRespinGridInUse());
}

// A respin that a stop ends within a second, with no open cell in the last column, still brings its
// column effect a second after it began, while the next respin turns. With the first, the third
// and the last column full the effect is the fourth column's, which no cell's stop shows here
// until the next respin's own effect.
TEST_F(Slot61Test, AQuickRespinsColumnEffectComesDuringTheNext) {
  std::map<int, int> full;
  for (const int column : {2, 4}) {
    for (int row = 0; row < 4; ++row) full[Slot61::CellOf(column, row)] = R;
  }
  const std::vector<int> grid = Board({R, R, R, R}, full);
  StartRun(grid);
  for (int i = 0; i < 2; ++i) {
    m_handler.Script(fmt::format(R"("syms": [{}], {})", fmt::join(grid, ","), RespinMembers(grid)));
  }
  RunToState(SlotState::SpinState);
  const double start = Clock::Time();
  ASSERT_TRUE(RunUntil([&] {
    m_machine->StopSpin(true);
    return m_machine->GetCurrentState() == SlotState::ResultState;
  }));
  RunToState(SlotState::EndResultState);
  RunToState(SlotState::SpinState);
  const double next = Clock::Time();
  ASSERT_LT(next - start, 0.9);
  bool seen = false;
  while (Clock::Time() < next + 0.95) {
    Step();
    seen = seen || IsShown("Stage/Board/ColumnFx/Fx3");
  }
  EXPECT_TRUE(seen);
}

// The last answer of a run shows on the five reels with its own symbols.
TEST_F(Slot61Test, TheRunEndsOnTheNormalReels) {
  StartRun(Board({R, R, R, R}));
  const std::vector<int> last = Board({R, R, R, R}, {{1, R}, {6, R}});
  m_handler.Script(fmt::format(R"("syms": [{}])", fmt::join(last, ",")));
  RunToState(SlotState::SpinState);
  RunToState(SlotState::ResultState);
  EXPECT_FALSE(Game().IsRespinGridInUse());
  EXPECT_EQ(m_machine->reelController(), Game().normalReels());
  EXPECT_EQ(ShownIds(), last);
  EXPECT_EQ(Node_("Stage/Board/Reels/Mask").LocalScale(), Vec3(1.673064f, 0.9762541f, 1));
  EXPECT_TRUE(IsShown("Front/Logo"));
  EXPECT_FALSE(IsShown("Front/RespinTitle"));
  RunToState(SlotState::IdleState);
}

// The pick reveals the server's free game on the card tapped, whichever it is, and the two kinds
// left on the others; left alone it picks after 25 s, and the reveal is seen to its end although
// the popup's 30 s run out during it.
TEST_F(Slot61Test, ThePickRevealsTheServersFreeGame) {
  const std::vector<int> pagodas = Board(
      {kScatter, 1, 2, 4}, {{Slot61::CellOf(2, 1), kScatter}, {Slot61::CellOf(4, 2), kScatter}});
  SpinTo(pagodas, R"("freegame": 1, "freespin": 5, "freeindx": 0, "freekind": 3)");
  ASSERT_TRUE(RunUntil([] { return bool(OpenPopup<Slot61_PopupFreeSpin>()); }, 20));
  Slot61_PopupFreeSpin& pick = *OpenPopup<Slot61_PopupFreeSpin>();
  RunFor(0.7f);
  pick.OnClickItem(0);
  pick.OnClickItem(2);  // One pick an offer.
  RunFor(2.1f);
  EXPECT_EQ(pick.revealed()[0], "Pickblue");
  RunFor(6);
  const std::set<std::string> others = {pick.revealed()[1], pick.revealed()[2]};
  EXPECT_EQ(others, (std::set<std::string>{"defaultWoman", "defaultRed"}));
  ASSERT_TRUE(RunUntil([] { return !OpenPopup<Slot61_PopupFreeSpin>(); }, 3));
}

TEST_F(Slot61Test, AnUntouchedPickPicksAfterTwentyFiveSecondsAndClosesByItsTimer) {
  const std::vector<int> pagodas = Board(
      {kScatter, 1, 2, 4}, {{Slot61::CellOf(2, 1), kScatter}, {Slot61::CellOf(4, 2), kScatter}});
  SpinTo(pagodas, R"("freegame": 1, "freespin": 5, "freeindx": 0, "freekind": 1)");
  ASSERT_TRUE(RunUntil([] { return bool(OpenPopup<Slot61_PopupFreeSpin>()); }, 20));
  Slot61_PopupFreeSpin& pick = *OpenPopup<Slot61_PopupFreeSpin>();
  RunFor(25.3f);
  EXPECT_TRUE(pick.isAutoPickOn());
  RunFor(0.4f);
  EXPECT_FALSE(pick.isAutoPickOn());
  RunFor(2.1f);
  EXPECT_EQ(std::ranges::count(pick.revealed(), "Pickwoman"), 1);
  // The first of the other cards turns 2 s after the pick, the second 3 s later; the timer of
  // 30 s from the opening closes the popup between the two, before the fade-out.
  RunFor(2);
  ASSERT_TRUE(OpenPopup<Slot61_PopupFreeSpin>());
  EXPECT_EQ(std::ranges::count(pick.revealed(), ""), 1);
  RunFor(0.4f);
  EXPECT_FALSE(OpenPopup<Slot61_PopupFreeSpin>());
}

TEST_F(Slot61Test, AnOutcomeOutsideTheKindsRevealsAPlainCard) {
  const std::vector<int> pagodas = Board(
      {kScatter, 1, 2, 4}, {{Slot61::CellOf(2, 1), kScatter}, {Slot61::CellOf(4, 2), kScatter}});
  SpinTo(pagodas, R"("freegame": 1, "freespin": 5, "freeindx": 0, "freekind": 9)");
  ASSERT_TRUE(RunUntil([] { return bool(OpenPopup<Slot61_PopupFreeSpin>()); }, 20));
  Slot61_PopupFreeSpin& pick = *OpenPopup<Slot61_PopupFreeSpin>();
  RunFor(0.7f);
  pick.OnClickItem(1);
  RunFor(2.1f);
  EXPECT_EQ(pick.revealed()[1], "Pick");
}

// The free-spin result writes "$" and the amount with separators, "$" alone for none.
TEST_F(Slot61Test, TheResultWritesDollarsOrNothing) {
  const std::shared_ptr<Bundle> bundle = LoadBundle("slot_61");
  for (const auto& [coins, text] :
       {std::pair<Coins, std::string>{1234567, "$1,234,567"}, {0, "$"}}) {
    Ref<Slot61_PopupFreeSpinResult> result =
        Instantiate(*bundle->Template("Slot61_PopupFreespinResult"))
            .Get<Slot61_PopupFreeSpinResult>();
    result->Init(coins, 1000, 30);
    EXPECT_EQ(result->GetNode().Find("Body/Panel/Win/Coin")->Get<Text>()->GetText(), text);
    EXPECT_EQ(result->GetNode().Find("Body/Panel/Buttons/OK")->IsActiveSelf(), coins == 0);
    EXPECT_EQ(result->GetNode().Find("Body/Panel/Buttons/Collect")->IsActiveSelf(), coins != 0);
    EXPECT_FALSE(result->GetNode().Find("Body/Panel/Buttons/Share")->IsActiveSelf());
  }
}

// Coming back into a run: the cells show the grid that the run was left with, read by cell
// number as every answer of the run is, and the next respin spins only the open ones.
class Slot61ResumedRunTest : public GameTest {
 protected:
  void SetUp() override {
    std::vector<int> grid(Slot61::kCells, 2);
    for (const int cell : {0, 5, 10, 15, 7, 8}) grid[cell] = R;
    m_grid = grid;
    Enter(61, RespinMembers(grid, 2));
  }
  std::vector<int> m_grid;
};

TEST_F(Slot61ResumedRunTest, TheCellsShowTheGridByCellNumber) {
  Slot61& game = *m_machine.As<Slot61>();
  ASSERT_TRUE(game.IsRespinGridInUse());
  ReelController& cells = *game.respinReels();
  EXPECT_EQ(game.normalReels()->GetReel(2).GetNode().LocalScale(), Vec3(0, 0, 1));
  EXPECT_EQ(cells.GetReel(19).GetNode().LocalScale(), Vec3(1, 1, 1));
  EXPECT_EQ(game.currentRespinCount(), 1);
  EXPECT_EQ(game.totalRespinCount(), 2);
  // The respin that resumes the run is under way: the held cells stand still.
  const std::set<int> held = {0, 1, 2, 3, Slot61::RespinReelOf(2, 1), Slot61::RespinReelOf(3, 1)};
  for (int reel = 0; reel < Slot61::kCells; ++reel) {
    EXPECT_EQ(cells.GetReel(reel).isSpin(), !held.contains(reel)) << reel;
  }
  EXPECT_EQ(cells.GetReel(Slot61::RespinReelOf(2, 1)).GetSymbol(0).ID(), R);
  EXPECT_EQ(cells.GetReel(Slot61::RespinReelOf(3, 1)).GetSymbol(0).ID(), R);
  m_handler.AnswerWaiting(
      fmt::format(R"("syms": [{}], {})", fmt::join(m_grid, ","), RespinMembers(m_grid)));
  RunToState(SlotState::ResultState);
  EXPECT_EQ(game.currentRespinCount(), 2);
}

// The edition plays the same answers the same way.
class Slot1061Test : public GameTest {
 protected:
  Slot1061Test() { Enter(1061); }
};

TEST_F(Slot1061Test, TheEditionCoversStacksAndRunsAsTheGameDoes) {
  ASSERT_TRUE(m_machine.As<Slot1061>());
  std::map<int, int> rest;
  std::vector<std::string> pays;
  for (int row = 0; row < 4; ++row) {
    rest[Slot61::CellOf(1, row)] = R;
    pays.push_back(LinePay(row, {Slot61::CellOf(0, row), Slot61::CellOf(1, row)}));
  }
  SpinTo(Board({R, R, R, R}, rest), Pays(pays));
  RunToState(SlotState::EndResultState);
  Slot61& game = *m_machine.As<Slot61>();
  ASSERT_EQ(game.bigSymbols().size(), 2u);
  EXPECT_EQ(game.bigSymbols()[0].AniName, "expend3_start");
  RunToState(SlotState::IdleState);

  const std::vector<int> grid = Board({R, R, R, R});
  SpinTo(grid, RespinMembers(grid));
  RunToState(SlotState::ResultState);
  EXPECT_TRUE(game.IsRespinGridInUse());
}

// Only the pick's cards play; the frames of the pick and of the run's result stay at rest.
TEST_F(Slot61Test, ThePopupsFramesStayAtRest) {
  EXPECT_THAT(BodyClipsWhileShowing(
                  ShowNewPopup<Slot61_PopupFreeSpin>(*m_machine, "Slot61_PopupFreespin", 1, 30.0f)),
              testing::Each(""));
  EXPECT_THAT(BodyClipsWhileShowing(ShowNewPopup<Slot61_PopupFreeSpinResult>(
                  *m_machine, "Slot61_PopupFreespinResult", Coins{500}, Coins{100}, 30.0f)),
              testing::Each(""));
}

}  // namespace
}  // namespace lumora
