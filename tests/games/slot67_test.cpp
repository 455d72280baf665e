#include "games/slot67/slot67.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <memory>

#include "app/net/user/user.h"
#include "framework/counting/animated_number_count.h"
#include "framework/popups/popup_manager.h"
#include "games/slot67/slot67_board.h"
#include "games/slot67/slot67_displays.h"
#include "games/slot67/slot67_popups.h"
#include "games/slot67/slot67_skyhall.h"
#include "platform/net/local_transport.h"
#include "platform/scene/service.h"
#include "platform/services/facebook.h"
#include "platform/ui/text.h"
#include "slot/app/screen/slot_ui.h"
#include "slot/engine/model/slot_util.h"
#include "slot/engine/reels/reel.h"
#include "slot/engine/symbols/symbol.h"
#include "slot/kit/popups/show_popup.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

constexpr int H1 = Slot67::SYMBOL_INDEX_HIGH1;
constexpr int H2 = Slot67::SYMBOL_INDEX_HIGH2;
constexpr int H3 = Slot67::SYMBOL_INDEX_HIGH3;
constexpr int H4 = Slot67::SYMBOL_INDEX_HIGH4;

TEST(Slot67Rules, GradesMysteriesAndTheSkyhallsPositions) {
  EXPECT_EQ(Slot67::GetHighSymbolID(H3), H3);
  EXPECT_EQ(Slot67::GetHighSymbolID(0), H1);
  EXPECT_EQ(Slot67::GetHighSymbolID(300), H1);
  EXPECT_EQ(Slot67::GetHighIndex(H1), 0);
  EXPECT_EQ(Slot67::GetHighIndex(H4), 3);

  const Extras thunder = {H1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 16384, 0, 0,  0,  0, 0,
                          0,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1,     0, H4, 12, 2};
  EXPECT_EQ(Slot67::GetMysteryType(12, thunder), 2);
  EXPECT_EQ(Slot67::GetMysteryType(13, thunder), 0);  // No pair names it.
  const Extras shortList = Extras(std::vector<int64_t>(32, 0));
  EXPECT_EQ(Slot67::GetMysteryType(0, shortList), 0);
  EXPECT_EQ(Slot67::MysteryLook(7), 0);

  // A thunder steps the grade up; at the top it takes the answer's grade.
  EXPECT_EQ(Slot67::ThunderGrade(0, thunder), H2);
  EXPECT_EQ(Slot67::ThunderGrade(H1, thunder), H2);
  EXPECT_EQ(Slot67::ThunderGrade(H3, thunder), H4);
  EXPECT_EQ(Slot67::ThunderGrade(H4, thunder), H4);

  // Positions are 1-based; a position that the strip lacks names nothing.
  EXPECT_EQ(Slot67::WheelSymbolAt(14), Slot67::SKHSYM_GRAND);
  EXPECT_EQ(Slot67::WheelSymbolAt(1), Slot67::SKHSYM_FREEGAME_15);
  EXPECT_EQ(Slot67::WheelSymbolAt(0), 0);
  EXPECT_EQ(Slot67::WheelSymbolAt(17), 0);
  EXPECT_EQ(Slot67::SKHSubReelStrip[Slot67::SubReelPositionOf(10) - 1],
            Slot67::SKHSYM_MULTIPLY_X10);
  EXPECT_EQ(Slot67::SubReelPositionOf(7), 3);
  EXPECT_EQ(Slot67::JackpotOfWheelSymbol(Slot67::SKHSYM_BONUS_WHEEL_MINOR),
            Slot67::JACKPOT_TYPE::MINOR);
  EXPECT_EQ(Slot67::JackpotOfWheelSymbol(Slot67::SKHSYM_FREEGAME_8), Slot67::JACKPOT_TYPE::NONE);

  EXPECT_EQ(Slot67::CellsInPlay(2), 30);
  EXPECT_EQ(Slot67::CellsInPlay(3), 20);  // Any other count is four rows.
  // Above, below, left, right; none past the board's edges.
  EXPECT_THAT(Slot67::NeighboursOf(9), ElementsAre(4, 14, 8, -1));
  EXPECT_THAT(Slot67::NeighboursOf(2), ElementsAre(-1, 7, 1, 3));
  EXPECT_THAT(Slot67::NeighboursOf(25), ElementsAre(20, -1, -1, 26));
}

// Each run of held cells in a column stands as its length in its top cell.
TEST(Slot67Rules, RunsOfHeldCellsMerge) {
  std::vector<int> held(20, 0);
  for (const int cell : {1, 6, 16}) held[cell] = 1;  // Rows 0, 1 and 3 of column 1.
  std::vector<int> runs = Slot67::MergedRuns(held, 0);
  EXPECT_EQ(runs[1], 2);
  EXPECT_EQ(runs[6], 0);
  EXPECT_EQ(runs[16], 1);

  std::vector<int> six(30, 0);
  for (int row = 0; row < 6; ++row) six[row * 5] = 1;
  runs = Slot67::MergedRuns(six, 2);
  EXPECT_EQ(runs[0], 6);
  EXPECT_EQ(std::count(runs.begin(), runs.end(), 0), 29);
}

TEST(Slot67Rules, OnlyTheCountsOfTheArtworkShowIt) {
  const std::pair<int, int> cases[] = {{3, 0},  {5, 0},  {6, -1},  {8, 1},  {9, -1},
                                       {10, 2}, {12, 3}, {14, -1}, {15, 4}, {20, 4}};
  for (const auto& [count, art] : cases) EXPECT_EQ(slot67::SpinCountArt(count), art) << count;
}

class Slot67Test : public GameTest {
 protected:
  Slot67Test() {
    Enter(67);
    Node& screen = Node::Create("Screen");
    screen.SetActive(false);
    m_screen = screen.Add<SlotUI>();
    m_screen->slot = m_machine;
    for (const Ref<SlotUIModule>& module :
         m_machine->GetNode().GetAllInChildren<SlotUIModule>(Inactive::Include)) {
      module->OnInitSlotUI(*m_screen);
    }
  }

  Slot67& Game() const { return *m_machine.As<Slot67>(); }
  Slot67_IndvReelController& Board() const { return *Game().superRespin()->reelController; }

  Ref<SlotUI> m_screen;
};

// Open cells in play spin again; the held ones keep their symbols, and rows not in play stay.
TEST_F(Slot67Test, TheSuperRespinSpinsOnlyTheOpenCellsInPlay) {
  const std::string extras =
      R"("extras": [256, 0, 0, 256, 0, 256, 0, 0, 0, 0, 256, 0, 0, 0, 0, 256, 0, 0, 0, 0,
                    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 256])";
  Cells base(30, 1);
  for (const int cell : {0, 3, 5, 10, 15}) base[cell] = H1;
  SpinTo(base, R"("respin": 3, "respin_main": 1, )" + extras);
  RunToState(SlotState::EndResultState);
  ASSERT_TRUE(Game().IsSuperRespin());
  EXPECT_EQ(Board().GetReel(3).GetSymbol(0).ID(), H1);

  std::vector<int> spun;
  Board().onSpin.Subscribe(this, [&](int cell, Reel&) { spun.push_back(cell); });
  m_handler.Script(R"("syms": [)" + fmt::format("{}", fmt::join(base, ",")) +
                   R"(], "respin": 2, "respin_main": 1, )" + extras);
  RunToState(SlotState::SpinState);
  RunToState(SlotState::EndResultState);
  EXPECT_THAT(spun, ElementsAre(1, 2, 4, 6, 7, 8, 9, 11, 12, 13, 14, 16, 17, 18, 19));
  EXPECT_EQ(Board().GetReel(3).GetSymbol(0, /*includeSticky=*/true).ID(), H1);
}

// A negative cell value, damaged on its way, holds nothing: the cell lands blank and spins again.
TEST_F(Slot67Test, ADamagedCellValueHoldsNothing) {
  const std::string extras =
      R"("extras": [256, 0, 0, -1, 0, 256, 0, 0, 0, 0, 256, 0, 0, 0, 0, 256, 0, 0, 0, 0,
                    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 256])";
  Cells base(30, 1);
  for (const int cell : {0, 3, 5, 10, 15}) base[cell] = H1;
  SpinTo(base, R"("respin": 3, "respin_main": 1, )" + extras);
  RunToState(SlotState::EndResultState);
  ASSERT_TRUE(Game().IsSuperRespin());
  EXPECT_EQ(Board().GetReel(3).GetSymbol(0).ID(), Slot67::SYMBOL_INDEX_BLANK);
  EXPECT_EQ(Game().previousExtras().Get(3), 0);

  std::vector<int> spun;
  Board().onSpin.Subscribe(this, [&](int cell, Reel&) { spun.push_back(cell); });
  m_handler.Script(R"("syms": [)" + fmt::format("{}", fmt::join(base, ",")) +
                   R"(], "respin": 2, "respin_main": 1, )" + extras);
  RunToState(SlotState::SpinState);
  RunToState(SlotState::EndResultState);
  EXPECT_THAT(spun, testing::Contains(3));
}

// An answer on the board that wins free games is still one of the board's: its cells land on
// what its `extras` hold, and so do those of the run's last answer.
TEST_F(Slot67Test, FreeGamesWonOnTheBoardLeaveItsCellsAsTheAnswersGiveThem) {
  const std::string trigger =
      R"("extras": [256, 0, 0, 0, 0, 256, 0, 0, 0, 0, 256, 0, 0, 0, 0, 256, 0, 0, 0, 0,
                    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 256])";
  const std::string more =
      R"("extras": [256, 0, 0, 0, 0, 256, 0, 256, 0, 0, 256, 0, 0, 0, 0, 256, 0, 0, 0, 0,
                    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 256])";
  Cells base(30, 1);
  for (const int cell : {0, 5, 10, 15}) base[cell] = H1;
  SpinTo(base, R"("respin": 3, "respin_main": 1, )" + trigger);
  RunToState(SlotState::EndResultState);
  ASSERT_TRUE(Game().IsSuperRespin());
  const std::string syms = fmt::format(R"("syms": [{}], )", fmt::join(Cells(30, 4), ","));
  m_handler.Script(syms + R"("respin": 2, "respin_main": 1, "freegame": 1, "freespin": 3, )" +
                   more);
  RunToState(SlotState::SpinState);
  RunToState(SlotState::EndResultState);
  ASSERT_TRUE(Game().IsSuperRespin());
  EXPECT_EQ(Board().GetReel(7).GetSymbol(0).ID(), H1);
  EXPECT_EQ(Board().GetReel(4).GetSymbol(0).ID(), Slot67::SYMBOL_INDEX_BLANK);

  m_handler.Script(syms + R"("respin": 0, "freegame": 1, "freespin": 3, )" + more);
  RunToState(SlotState::SpinState);
  RunToState(SlotState::EndResultState);
  EXPECT_EQ(Board().GetReel(7).GetSymbol(0, /*includeSticky=*/true).ID(), H1);
  EXPECT_EQ(Board().GetReel(4).GetSymbol(0, /*includeSticky=*/true).ID(),
            Slot67::SYMBOL_INDEX_BLANK);
}

// A thunderbolt answer keeps the rows that it names, and any count but 1 and 2 is four rows. While
// its wilds drop a stop changes nothing; the wilds then stand in the reels.
TEST_F(Slot67Test, AThunderboltsRowsAndItsWildsOutlastAStop) {
  for (const auto& [named, rows] : {std::pair{1, 1}, std::pair{2, 2}, std::pair{3, 0}}) {
    std::vector<int64_t> extras(32, 0);
    extras[7] = Slot67::SYMBOL_INDEX_WILD;  // Column 2 of the second row.
    extras[Slot67::kExpandIndex] = named;
    SpinTo(Cells(30, 1), fmt::format(R"("extras": [{}])", fmt::join(extras, ", ")));
    RunFor(3);  // The herald has played and the wild is about to drop.
    m_machine->StopSpin(true);
    RunFor(0.5);
    EXPECT_TRUE(m_machine->reelController()->IsSpin()) << named;
    RunToState(SlotState::EndResultState);
    EXPECT_EQ(Game().expandReelCount(), rows) << named;
    const Reel& reel = Game().normalReelController()->GetReel(2);
    EXPECT_EQ(reel.GetSymbol(m_model.reelRow() - 2).ID(), Slot67::SYMBOL_INDEX_WILD) << named;
    RunToState(SlotState::IdleState);
  }
}

// The board stops its cells in the order of its table, each stop taking the next five positions
// along while their cells' indexes do not fall: groups of six, the merged column's cells last.
TEST_F(Slot67Test, TheBoardStopsItsCellsInGroupsOfItsOrder) {
  Slot67_IndvReelController& board = Board();
  board.GetNode().SetActive(true);
  board.StartSpin(board.GetAllIndexFlag());
  RunFor(0.5);
  board.StopSpin(false);
  std::vector<int> slowsAt(Slot67::kCells, -1);
  for (int frame = 0; frame < 600 && std::ranges::count(slowsAt, -1) > 0; ++frame) {
    for (int cell = 0; cell < Slot67::kCells; ++cell) {
      const SpinState state = board.GetReel(cell).spin()->currentState();
      if (slowsAt[cell] < 0 && state >= SpinState::SlowdownState) slowsAt[cell] = frame;
    }
    Step();
  }
  const std::vector<std::vector<int>> groups = {{1, 2, 3, 4, 6, 7},
                                                {8, 9, 11, 12, 13, 14},
                                                {16, 17, 18, 19, 21, 22},
                                                {23, 24, 26, 27, 28, 29},
                                                {0, 5, 10, 15, 20, 25}};
  int previous = -1;
  for (const std::vector<int>& group : groups) {
    const int at = slowsAt[group.front()];
    EXPECT_GT(at, previous) << fmt::format("{}", fmt::join(group, " "));
    for (const int cell : group) EXPECT_EQ(slowsAt[cell], at) << cell;
    previous = at;
  }
}

// Re-entry into a running super respin restores the board from the answer's cells: the grade's
// high symbol where one is held, a mystery with the look of its kind, the rows in play.
// As the slot scene does it: the machine, then the slot screen's modules, then the entry.
class Slot67ReentryTest : public GameTest {
 protected:
  static constexpr char kFullList[] =
      "512, 0, 0, 0, 0, 512, 0, 16384, 0, 0, 512, 0, 0, 0, 0, 512, 0, 0, 0, 0, "
      "0, 0, 512, 0, 0, 0, 0, 0, 0, 0, 1, 1, 512, 7, 3";

  void SetUp() override { Reenter(kFullList); }

  void Reenter(const std::string& extras) {
    const std::string bundleName = SlotUtil::GetAssetBundleName(67);
    const std::shared_ptr<Bundle> bundle = LoadBundle(bundleName);
    AssetBundleManager::Instance().AddAssetBundleInfo(bundleName, bundle, bundle->Names());
    m_model.Init(bundle->Data<SlotDataInfo>("SlotDataInfo"), bundleName, m_handler.coins, 100);
    m_handler.enterAnswer =
        WithMembers(*Json::Parse(R"({"payline": 1, "paylines": [[0, 1, 2, 3, 4]],
                         "betrange": [{"unlockLevel": 1000, "betIndex": 0, "bets": [10, 20]}]})"),
                    R"("respin": 2, "respin_main": 1, "reflag": 1, "extras": [)" + extras + "]");
    m_handler.plainSpin = JsonObject{{"kind", 67}, {"bet", 10}};
    ASSERT_TRUE(m_model.ParseEnterData(m_handler.enterAnswer));
    m_model.SetPrevBetRange(1, true);
    m_machine = Instantiate(*bundle->Template("SlotMachine")).Get<SlotMachine>();
    m_machine->Init(m_model, m_handler, m_handler);
    Node& screen = Node::Create("Screen");
    screen.SetActive(false);
    m_screen = screen.Add<SlotUI>();
    m_screen->slot = m_machine;
    for (const Ref<SlotUIModule>& module :
         m_machine->GetNode().GetAllInChildren<SlotUIModule>(Inactive::Include)) {
      module->OnInitSlotUI(*m_screen);
    }
    m_machine->Enter();
    RunFor(1);
  }

  Ref<SlotUI> m_screen;
};

TEST_F(Slot67ReentryTest, TheBoardComesBackAsTheAnswerLeftIt) {
  Slot67& game = *m_machine.As<Slot67>();
  ASSERT_TRUE(game.IsSuperRespin());
  EXPECT_EQ(game.expandReelCount(), 1);
  EXPECT_EQ(game.respinHighGrade(), H2);
  const Slot67_IndvReelController& board = *game.superRespin()->reelController;
  EXPECT_EQ(board.GetReel(22).GetSymbol(0).ID(), H2);
  EXPECT_EQ(board.GetReel(3).GetSymbol(0).ID(), Slot67::SYMBOL_INDEX_BLANK);
  const Symbol& mystery = board.GetReel(7).GetSymbol(0);
  EXPECT_EQ(mystery.ID(), Slot67::SYMBOL_INDEX_MYSTERY);
  EXPECT_EQ(mystery.GetOverwriteStateInfo(SymbolState::NORMAL).overwriteParam.index, 3);
  EXPECT_EQ(game.superRespin()->mode(), "super_respin_high1");
}

// A list that ends with the rows in play still gives them; the grade, which it lacks, stays 0.
class Slot67ShortReentryTest : public Slot67ReentryTest {
 protected:
  void SetUp() override {
    Reenter(
        "0, 0, 0, 0, 0, 256, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "
        "0, 0, 256, 0, 0, 0, 0, 0, 0, 0, 0, 1");
  }
};

TEST_F(Slot67ShortReentryTest, AListWithoutTheGradeStillGivesTheRows) {
  Slot67& game = *m_machine.As<Slot67>();
  ASSERT_TRUE(game.IsSuperRespin());
  EXPECT_EQ(game.expandReelCount(), 1);
  EXPECT_EQ(game.respinHighGrade(), 0);
  const Slot67_IndvReelController& board = *game.superRespin()->reelController;
  EXPECT_EQ(board.GetReel(22).GetSymbol(0).ID(), H1);
  EXPECT_EQ(board.GetReel(5).GetSymbol(0).ID(), H1);
}

// A stop asked for before the Skyhall's reel has moved still brings it to its prize.
TEST_F(Slot67Test, TheSkyhallsReelLandsOnAStopAskedForAtOnce) {
  Slot67_Skyhall& skyhall = *Game().skyhall();
  skyhall.StartMinigame();
  skyhall.reelController->SetReelStopDelay(0, 0);
  skyhall.SetReelStrip(14);
  skyhall.StartSpin();
  ASSERT_TRUE(RunUntil([&] { return skyhall.Status == Slot67_Skyhall::STATUS::SPIN_END; }, 10));
  const Reel& reel = *skyhall.reel_0;
  EXPECT_EQ(reel.GetSymbolIncludeExtraSymbols(reel.extraSymbolCount()).ID(), Slot67::SKHSYM_GRAND);

  skyhall.StartSpin();  // Only from READY.
  EXPECT_EQ(skyhall.Status, Slot67_Skyhall::STATUS::SPIN_END);
  skyhall.SetSubReelStrip(5);
  skyhall.StartSubSpin();
  ASSERT_TRUE(RunUntil([&] { return skyhall.Status == Slot67_Skyhall::STATUS::SPIN_SUBEND; }, 10));
  const Reel& sub = *skyhall.reel_1;
  EXPECT_EQ(sub.GetSymbolIncludeExtraSymbols(sub.extraSymbolCount()).ID(),
            Slot67::SKHSYM_MULTIPLY_X10);
}

// The Skyhall's reels ease from the spin speed towards the end speed by the rise of their curve,
// also along a curve that does not start at 0, and hold the speed once the curve has ended.
TEST_F(Slot67Test, TheSkyhallsReelEasesFromTheSpinSpeedByItsCurvesRise) {
  auto& spin = *Game().skyhall()->reel_0->spin().As<Slot67_SKHVerticalSpin>();
  spin.m_SpinSpeed = 30;
  spin.m_EndSpeed = 15;
  spin.m_ReduceDuration = 1;
  struct Case {
    Curve curve;
    float elapsed;
    float speed;  // Downward.
  };
  const Curve fromHalf(
      std::vector<Curve::Key>{{.time = 0, .value = 0.5f}, {.time = 1, .value = 1}});
  const Case cases[] = {{Ease::Linear, 0, -30}, {Ease::Linear, 0.5f, -22.5f},
                        {Ease::Linear, 1, -15}, {Ease::Linear, 3, -15},
                        {fromHalf, 0, -30},     {fromHalf, 1, -22.5f}};
  for (const Case& c : cases) {
    spin.m_ReduceCurve = c.curve;
    EXPECT_FLOAT_EQ(spin.FullSpinSpeed(c.elapsed), c.speed) << c.elapsed;
  }
}

// The MINI amount sets the size of all four numbers: their template scale less a tenth from ten
// digits and three twentieths from eleven. A list without the four amounts is passed over:
// neither the numbers nor their size change.
TEST_F(Slot67Test, LongJackpotsShrinkAllFourNumbers) {
  const Ref<Node> display = m_machine->GetNode().Find("Front/Jackpots");
  const auto amount = [&](int tier) {
    return display->Find("Group0/Tier" + std::to_string(tier) + "/Amount")
        ->Get<AnimatedNumberCount>();
  };
  ASSERT_TRUE(display->Find("Group0/Tier0/Amount")->Get<Slot67_AnimatedNumberCount>());
  const Vec3 base = amount(0)->GetNode().LocalScale();
  const std::pair<Coins, float> cases[] = {{999'999'999, 0},         {1'000'000'000, -0.1f},
                                           {2'500'000'000, -0.1f},   {10'000'000'000, -0.15f},
                                           {25'000'000'000, -0.15f}, {5'000, 0}};
  for (const auto& [mini, step] : cases) {
    m_model.progs.Set(Progs{mini * 4, mini * 3, mini * 2, mini});
    RunFor(1);
    for (const int tier : {0, 3}) {
      EXPECT_FLOAT_EQ(amount(tier)->GetNode().LocalScale().x, base.x + step) << mini;
      EXPECT_FLOAT_EQ(amount(tier)->GetNode().LocalScale().y, base.y + step) << mini;
    }
    EXPECT_FLOAT_EQ(amount(0)->text()->FontSize(), amount(3)->text()->FontSize());
  }
  const float fontSize = amount(0)->text()->FontSize();

  m_model.progs.Set(Progs{25'000'000'000, 20'000'000'000, 15'000'000'000});
  RunFor(1);
  EXPECT_EQ(amount(0)->GetNumber(), 20'000);
  EXPECT_EQ(amount(2)->GetNumber(), 10'000);
  EXPECT_FLOAT_EQ(amount(0)->GetNode().LocalScale().x, base.x);
  EXPECT_FLOAT_EQ(amount(0)->text()->FontSize(), fontSize);
}

// The jackpot popup always offers collect, even for no coins, and share to a signed-in player.
// The free games' result takes its share button away as the share goes out.
TEST_F(Slot67Test, ThePopupsOfferTheirButtonsByThePlayer) {
  const auto jackpotButtons = [this](Coins coins) {
    const RoutineHandle showing = m_machine->StartRoutine(ShowPopup<Slot67_Jackpot>(
        Slot67::SLOT_JACKPOT_POPUP_ID, static_cast<int>(Slot67::JACKPOT_TYPE::MAJOR), coins, 2.f));
    RunFor(1.1f);
    const auto shown = ShownButtons(PopupManager::Instance().GetPopup<Slot67_Jackpot>()->GetNode());
    EXPECT_TRUE(RunUntil([&] { return !showing.IsRunning(); }));
    return shown;
  };
  EXPECT_THAT(jackpotButtons(400), ElementsAre("Collect"));
  EXPECT_THAT(jackpotButtons(0), ElementsAre("Collect"));
  Service<Facebook>().Init({}, {}, {});
  RunFor(1);
  User::Me().SetFBInfo(FBInfo{});
  ASSERT_FALSE(User::Me().IsGuest());
  EXPECT_THAT(jackpotButtons(400), ElementsAre("Share", "Collect"));
  EXPECT_THAT(jackpotButtons(0), ElementsAre("Share", "Collect"));

  const RoutineHandle result = m_machine->StartRoutine(ShowPopup<Slot67_FreespinCongrats>(
      Slot67::SLOT_FREESPINRESULT_POPUP_ID, Coins{5'000}, Coins{100}, 30.f));
  RunFor(1.1f);
  const Ref<Slot67_FreespinCongrats> congrats =
      PopupManager::Instance().GetPopup<Slot67_FreespinCongrats>();
  ASSERT_THAT(ShownButtons(congrats->GetNode()), ElementsAre("Share", "Collect"));
  congrats->Share();
  EXPECT_THAT(ShownButtons(congrats->GetNode()), ElementsAre("Collect"));
  EXPECT_TRUE(RunUntil([&] { return !result.IsRunning(); }, 5));
}

// Space asked for again while the share of the run's total is under way finds the share button
// gone, and closes the popup with its closing animation; it does not wait for the answer.
TEST_F(Slot67Test, SpaceDuringAPendingShareOfTheRunsTotalClosesIt) {
  SignInWithSharesThatWait();
  // From here on nothing answers, so the share stays under way.
  Provide<HttpTransport>(
      std::make_unique<LocalTransport>([](const HttpRequest&) { return HttpResponse{}; }));
  const RoutineHandle result = m_machine->StartRoutine(ShowPopup<Slot67_FreespinCongrats>(
      Slot67::SLOT_FREESPINRESULT_POPUP_ID, Coins{5'000}, Coins{100}, 30.f));
  RunFor(1.1f);
  const Ref<Slot67_FreespinCongrats> congrats =
      PopupManager::Instance().GetPopup<Slot67_FreespinCongrats>();
  ASSERT_TRUE(congrats);
  congrats->onSpaceInput();
  RunFor(2);
  ASSERT_TRUE(result.IsRunning()) << "the share has not answered";
  ASSERT_THAT(ShownButtons(congrats->GetNode()), ElementsAre("Collect"));
  congrats->onSpaceInput();
  RunFor(0.5f);
  EXPECT_TRUE(result.IsRunning()) << "the closing animation plays first";
  EXPECT_TRUE(RunUntil([&] { return !result.IsRunning(); }, 1));
}

// The frames of the free games', the result's, the jackpot's and the Skyhall's popups stand still
// while they are shown; all but the Skyhall's play their closing animation as they close. The
// extra banner is still too, until its timer closes it after 2.5 s.
TEST_F(Slot67Test, ThePopupsFramesStandStillAndTheirCloseAnimates) {
  const auto clipsShownAndClosing = [this](Routine showing) {
    const RoutineHandle shows = m_machine->StartRoutine(std::move(showing));
    RunFor(0.2);
    const Ref<Popup> popup = PopupManager::Instance().GetPopup(0);
    const Ref<Skeleton> body = popup->GetNode().Find("Body")->Get<Skeleton>();
    const auto clip = [&body] {
      const auto current = body->Current();
      return current ? current->Name() : std::string();
    };
    std::vector<std::string> seen = {clip()};
    RunFor(3.0);
    seen.push_back(clip());
    popup->Close();
    RunFor(0.5);
    seen.push_back(clip());
    EXPECT_TRUE(RunUntil([&shows] { return !shows.IsRunning(); }, 1));
    return seen;
  };
  EXPECT_THAT(clipsShownAndClosing(
                  ShowPopup<Slot67_FreespinIntro>(Slot67::SLOT_FREESPIN_POPUP_ID, 8, 30.0f)),
              ElementsAre("", "", "end"));
  EXPECT_THAT(clipsShownAndClosing(ShowPopup<Slot67_FreespinCongrats>(
                  Slot67::SLOT_FREESPINRESULT_POPUP_ID, Coins{5'000}, Coins{100}, 30.0f)),
              ElementsAre("", "", "end"));
  EXPECT_THAT(clipsShownAndClosing(ShowPopup<Slot67_Jackpot>(
                  Slot67::SLOT_JACKPOT_POPUP_ID, static_cast<int>(Slot67::JACKPOT_TYPE::MAJOR),
                  Coins{400}, 30.0f)),
              ElementsAre("", "", "end"));
  EXPECT_THAT(
      clipsShownAndClosing(ShowPopup<Slot67_WheelStart>(Slot67::SLOT_WHEELREADY_POPUP_ID, 30.0f)),
      ElementsAre("", "", ""));
  EXPECT_THAT(BodyClipsWhileShowing(
                  ShowPopup<Slot67_FreespinMore>(Slot67::SLOT_EXTRASPIN_POPUP_ID, 7, 2.5f)),
              ElementsAre("", "end"));
}

Routine ShowIntro(std::shared_ptr<bool> closed) {
  co_await ShowPopup<Slot67_FreespinIntro>(Slot67::SLOT_FREESPIN_POPUP_ID, 8, 0.5f);
  *closed = true;
}

// The intro refuses to close in its first second; a timer that ran out then closes it after.
TEST_F(Slot67Test, TheIntroDefersAnEarlyAutoClose) {
  const auto closed = std::make_shared<bool>(false);
  StartRoutine(*m_machine, ShowIntro(closed));
  RunFor(0.9f);
  EXPECT_FALSE(*closed);
  const Ref<Slot67_FreespinIntro> intro = PopupManager::Instance().GetPopup<Slot67_FreespinIntro>();
  ASSERT_TRUE(intro);
  EXPECT_TRUE(intro->GetNode().Find("Body/Panel/Free/Arts/Count8")->IsActiveSelf());
  EXPECT_FALSE(intro->GetNode().Find("Body/Panel/Free/Arts/Count10")->IsActiveSelf());
  RunFor(2.5f);
  EXPECT_TRUE(*closed);
}

Routine ShowExtra(std::shared_ptr<bool> closed) {
  co_await ShowPopup<Slot67_FreespinMore>(Slot67::SLOT_EXTRASPIN_POPUP_ID, 2.5f);
  *closed = true;
}

// Opened without a count, the extra banner tells of five more free games; it closes by itself
// 2.5 s later, after a second of its closing animation.
TEST_F(Slot67Test, TheExtraBannerWithoutACountShowsFive) {
  const auto closed = std::make_shared<bool>(false);
  StartRoutine(*m_machine, ShowExtra(closed));
  RunFor(0.5f);
  const Ref<Slot67_FreespinMore> extra = PopupManager::Instance().GetPopup<Slot67_FreespinMore>();
  ASSERT_TRUE(extra);
  EXPECT_TRUE(extra->GetNode().Find("Body/Panel/Extra")->IsActiveSelf());
  EXPECT_FALSE(extra->GetNode().Find("Body/Panel/Free")->IsActiveSelf());
  EXPECT_TRUE(extra->GetNode().Find("Body/Panel/Extra/Arts/Count5")->IsActiveSelf());
  RunFor(2.8f);
  EXPECT_FALSE(*closed);
  RunFor(0.4f);
  EXPECT_TRUE(*closed);
}

}  // namespace
}  // namespace lumora
