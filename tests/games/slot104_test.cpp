#include "games/slot104/slot104.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <cctype>
#include <vector>

#include "app/core/requests/lm_http.h"
#include "app/net/user/user.h"
#include "framework/popups/popup_manager.h"
#include "games/slot104/slot104_popups.h"
#include "platform/animation/skeleton.h"
#include "platform/services/facebook.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "slot/engine/reels/reel.h"
#include "slot/kit/popups/show_popup.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

constexpr int H = Slot104::H1SYBOL_ID;
constexpr int E = Slot104::EMPTY_SYMBOL_ID;
constexpr int C = Slot104::COIN_SYMBOL_ID;

// A strip built from a result column, as the reels get it: the column from the bottom row up at
// positions 0 to 2, then `above` up the strip, and `below` at its end.
ReelStrips StripOf(std::vector<int> column, std::vector<int> above, std::vector<int> below) {
  std::vector<ReelStripsSymbolInfo> entries;
  for (auto it = column.rbegin(); it != column.rend(); ++it) entries.push_back({*it, *it, 7});
  for (const int id : above) entries.push_back({id, id, 7});
  for (const int id : below) entries.push_back({id, id, 7});
  return {0, 0, entries};
}

std::vector<int> IdsOf(const ReelStrips& strip) {
  std::vector<int> ids;
  for (const ReelStripsSymbolInfo& entry : strip.reelStripsSymbolInfoList) ids.push_back(entry.id);
  return ids;
}

// ---- Rules with answers worth a table

// The high symbols of a column (top first) become pieces, bottom row first: H + 2 at the foot.
TEST(Slot104Rules, AColumnsHighSymbolsBecomeThePiecesOfOneTallSymbol) {
  struct Case {
    std::vector<int> column;
    std::vector<int> bottomUp;
  };
  for (const Case& c : {Case{{H, H, H}, {H + 2, H + 1, H}}, Case{{H, H, 1}, {1, H + 2, H + 1}},
                        Case{{1, H, H}, {H + 1, H, 1}}, Case{{H, 1, 2}, {2, 1, H + 2}},
                        Case{{1, 2, H}, {H, 2, 1}}, Case{{1, H, 2}, {2, H + 1, 1}},
                        Case{{512, 512, 512}, {514, 513, 512}}, Case{{1, 2, 4}, {4, 2, 1}}}) {
    ReelStrips strip = StripOf(c.column, {1, 1, 1}, {1, 1, 1});
    Slot104::WriteTallPieces(strip);
    const std::vector<int> ids = IdsOf(strip);
    EXPECT_EQ(std::vector<int>(ids.begin(), ids.begin() + 3), c.bottomUp)
        << testing::PrintToString(c.column);
    if (c.column[0] == H && c.column[1] == H) EXPECT_EQ(strip.GetInfo(1).value, 0);
  }
}

// A symbol cut by the top row goes on above it, one cut by the bottom row below it, and a stray
// piece beside the rows becomes a low symbol.
TEST(Slot104Rules, ACutTallSymbolIsCompletedBesideTheRows) {
  const auto low = [] { return 3; };  // 2^3 = 8
  ReelStrips top = StripOf({H, 1, 2}, {H + 1, 4, 4}, {4, 514, 4});
  Slot104::WriteTallPieces(top);
  Slot104::CompleteTallPieces(top, SharedList<int>{H, 1, 2}, low);
  EXPECT_THAT(IdsOf(top), ElementsAre(2, 1, H + 2, H + 1, H, 4, 4, 8, 4));
  EXPECT_EQ(top.GetInfo(3).value, 7);

  ReelStrips bottom = StripOf({1, 2, H}, {4, 4, 4}, {4, 4, 4});
  Slot104::WriteTallPieces(bottom);
  Slot104::CompleteTallPieces(bottom, SharedList<int>{1, 2, H}, low);
  EXPECT_THAT(IdsOf(bottom), ElementsAre(H, 2, 1, 4, 4, 4, 4, H + 2, H + 1));

  ReelStrips whole = StripOf({H, H, H}, {257, 4, 4}, {4, 4, 258});
  Slot104::WriteTallPieces(whole);
  Slot104::CompleteTallPieces(whole, SharedList<int>{H, H, H}, low);
  EXPECT_THAT(IdsOf(whole), ElementsAre(H + 2, H + 1, H, 8, 4, 4, 4, 4, 8));
}

TEST(Slot104Rules, TheBoardsNumbersAndTheGauge) {
  EXPECT_TRUE(Slot104::IsWholeTallSymbol(SharedList<int>{512, 512, 512}));
  EXPECT_FALSE(Slot104::IsWholeTallSymbol(SharedList<int>{512, 512, 256}));
  EXPECT_FALSE(Slot104::IsWholeTallSymbol(SharedList<int>{64, 64, 64}));
  // Server cells row by row from the top; respin reels column by column.
  EXPECT_EQ(Slot104::RespinReelOfCell(0), 0);
  EXPECT_EQ(Slot104::RespinReelOfCell(5), 1);
  EXPECT_EQ(Slot104::RespinReelOfCell(1), 3);
  EXPECT_EQ(Slot104::RespinReelOfCell(14), 14);
  EXPECT_FLOAT_EQ(Slot104::GaugeSliderValue(0), 64);
  EXPECT_FLOAT_EQ(Slot104::GaugeSliderValue(500), 532);
  EXPECT_FLOAT_EQ(Slot104::GaugeSliderValue(1000), 1000);
  EXPECT_EQ(Slot104::CompletedStation(0), 5);
  EXPECT_EQ(Slot104::CompletedStation(3), 3);
  // A station out of range shows the nearest.
  EXPECT_THAT(
      std::vector<int>({Slot104::StationIconOf(0), Slot104::StationIconOf(4),
                        Slot104::StationIconOf(INT64_MAX), Slot104::StationIconOf(-3),
                        Slot104::CompletedStation(INT64_MAX), Slot104::CompletedStation(-2)}),
      ElementsAre(1, 5, 5, 1, 5, 1));
  EXPECT_THAT(std::vector<int>({Slot104::EndSoundIndexOf(64), Slot104::EndSoundIndexOf(128),
                                Slot104::EndSoundIndexOf(256), Slot104::EndSoundIndexOf(512),
                                Slot104::EndSoundIndexOf(8)}),
              ElementsAre(0, 1, 2, 3, 4));
  const auto path = Slot104::bezierCurve({0, 0, 1}, {-222, 140, 0}, {-444, 280, 0});
  EXPECT_EQ(path.front(), Vec3(0, 0, 1));
  EXPECT_EQ(path.back(), Vec3(-444, 280, 0));
  EXPECT_FLOAT_EQ(path[3].x, -148);  // t = 1/3: 4/9 of the control point, 1/9 of the end.
}

// The map's gauge, the marker that rises before an oasis and falls after it, and the scroll.
TEST(Slot104Rules, TheMapPlacesTheProgressOnTheTrail) {
  EXPECT_FLOAT_EQ(Slot104_MapPopup::MapPosition(0, 200), 17.2f);
  EXPECT_FLOAT_EQ(Slot104_MapPopup::MapPosition(0, 500), 43);
  EXPECT_FLOAT_EQ(Slot104_MapPopup::MapPosition(2, 1000), 530);
  EXPECT_FLOAT_EQ(Slot104_MapPopup::MapPosition(4, 0), 780);
  EXPECT_FLOAT_EQ(Slot104_MapPopup::MarkerY(17.2f, 0), 90);
  EXPECT_FLOAT_EQ(Slot104_MapPopup::MarkerY(43, 0), 3.0f / 46 * 50 + 110);
  EXPECT_FLOAT_EQ(Slot104_MapPopup::MarkerY(530, 2), 160);
  EXPECT_FLOAT_EQ(Slot104_MapPopup::MarkerY(300, 2), 160 - 10.0f / 46 * 50);
  EXPECT_EQ(Slot104_MapPopup::StepAt(-488), 0);
  EXPECT_EQ(Slot104_MapPopup::StepAt(-720), 1);
  EXPECT_EQ(Slot104_MapPopup::StepAt(-1556), 4);
  EXPECT_EQ(Slot104_MapPopup::StepAt(-2000), 5);
  EXPECT_EQ(Slot104_MapPopup::StepAt(0), 0);
}

// ---- The machine

class Slot104Test : public GameTest {
 protected:
  void Start(const std::string& members = "") {
    m_handler.betMembers = R"("extras": [1, 500])";
    Enter(104, members);
    RunFor(3.2f);  // The intro.
  }

  Slot104& Game() const { return *m_machine.As<Slot104>(); }
  Node& Find(std::string_view path) const { return *m_machine->GetNode().Find(path); }
  ReelController& Respin() const { return *Find("Stage/RespinBoard/Reels").Get<ReelController>(); }
  float Gauge() const { return Find("Front/Gauge/Bar").Get<Slider>()->Value(); }

  // The start of a respin run that collects `kind`, through its intro; `next` are the answers of
  // its respins.
  void StartRespins(int kind, const std::vector<std::string>& next) {
    Cells board{C, 1, 2, 4, 8, 2, 4, 8, C, 16, 4, 8, 16, 1, 2};
    std::vector<int64_t> extras(18, 0);
    extras[0] = 2;
    extras[2] = kind;
    RunToState(SlotState::IdleState);
    m_handler.Script(fmt::format(R"("syms": [{}], "extras": [{}], "respin": 3, "reflag": 1,
                                    "respin_main": 1, "pays": [{{"line": 1, "pay": 300, "pos": 7}}])",
                                 fmt::join(board, ","), fmt::join(extras, ",")));
    for (const std::string& answer : next) m_handler.Script(answer);
    m_machine->Spin();
    ASSERT_TRUE(RunUntil([&] { return Game().IsRespinBoardShown(); }, 20));
  }
  testing::AssertionResult RunToResultWithRespins(int respin) {
    if (RunUntil(
            [&] {
              return m_model.respin == respin &&
                     m_machine->GetCurrentState() == SlotState::ResultState;
            },
            15)) {
      return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "no result with " << respin << " respins left";
  }
  std::string RespinAnswer(const Cells& board, int kind, int respin,
                           const std::string& more = "") const {
    std::vector<int64_t> extras(18, 0);
    extras[0] = 2;
    extras[2] = kind;
    for (int cell = 0; cell < 15; ++cell) extras[3 + cell] = board[cell] == kind ? kind : 0;
    return fmt::format(R"("syms": [{}], "extras": [{}], "respin": {}{}{})", fmt::join(board, ","),
                       fmt::join(extras, ","), respin,
                       respin > 0 ? R"(, "reflag": 1, "respin_main": 1)" : "", more);
  }
};

// The space key and the machine's own spins wait for the intro; the spin button does not.
TEST_F(Slot104Test, TheIntroHoldsTheSpaceKeyButNotTheButton) {
  m_handler.betMembers = R"("extras": [1, 500])";
  Enter(104);
  EXPECT_FALSE(Game().IsSlotIntro());
  m_machine->Spin();
  RunFor(0.2f);
  EXPECT_FALSE(m_machine->reelController()->IsSpin());
  m_handler.Script(
      R"("syms": [1, 2, 4, 8, 16, 2, 4, 8, 16, 1, 4, 8, 16, 1, 2], "extras": [1, 500])");
  m_machine->Spin(SpinOptions{});
  EXPECT_TRUE(m_machine->reelController()->IsSpin());
  RunToState(SlotState::IdleState);
  RunFor(3);
  EXPECT_TRUE(Game().IsSlotIntro());
}

// The intro plays at 0.8 of its speed: its 2.2 s banner lasts 2.75 s.
TEST_F(Slot104Test, TheIntroPlaysAtFourFifthsOfItsSpeed) {
  m_handler.betMembers = R"("extras": [1, 500])";
  Enter(104);
  const Ref<Skeleton> intro = Find("Front/Intro").Get<Skeleton>();
  ASSERT_TRUE(intro);
  ASSERT_TRUE(RunUntil([&] { return bool(intro->Current()); }, 2));
  const std::shared_ptr<Playback> shown = intro->Current();
  EXPECT_EQ(shown->Name(), "intro");
  RunFor(2.5f);
  EXPECT_FALSE(shown->IsComplete());
  RunFor(0.4f);
  EXPECT_TRUE(shown->IsComplete());
}

// The gauge shows the bet's progress; coins fill it to the result's, and a stretch just filled
// (gauge 0) shows full.
TEST_F(Slot104Test, CoinsFillTheGaugeToTheResultsProgress) {
  Start();
  EXPECT_FLOAT_EQ(Gauge(), Slot104::GaugeSliderValue(500));
  SpinTo({C, 1, 2, 4, 8, 2, 4, 8, 16, 1, 4, 8, 16, 1, 2}, R"("extras": [1, 750])");
  RunToState(SlotState::IdleState);
  RunFor(0.5f);
  EXPECT_FLOAT_EQ(Gauge(), Slot104::GaugeSliderValue(750));
  SpinTo({1, 2, 4, 8, C, 2, 4, 8, 16, 1, 4, 8, 16, 1, 2}, R"("extras": [2, 0])");
  RunToState(SlotState::IdleState);
  RunFor(0.5f);
  EXPECT_FLOAT_EQ(Gauge(), 1000);
}

// After a bet change the map shows the new bet's progress, not the last result's.
TEST_F(Slot104Test, TheMapShowsTheNewerOfTheResultsAndTheBetsProgress) {
  Start();
  EXPECT_EQ(Game().MapProgress(), std::make_pair(1, 500));
  SpinTo({1, 2, 4, 8, 16, 2, 4, 8, 16, 1, 4, 8, 16, 1, 2}, R"("extras": [3, 250])");
  RunToState(SlotState::IdleState);
  EXPECT_EQ(Game().MapProgress(), std::make_pair(3, 250));
  m_handler.betMembers = R"("extras": [0, 900])";
  m_machine->SetBet(20);
  RunFor(0.5f);
  EXPECT_EQ(Game().MapProgress(), std::make_pair(0, 900));
}

// The gauge's button opens the map where the player stands: its close button, the trail scrolled to
// the station, and arrows that scroll one station and no further than the first and the last.
TEST_F(Slot104Test, TheGaugeOpensTheMapWhereThePlayerStands) {
  Start();  // The bet's progress: station 1, gauge 500.
  Find("Front/Gauge/Button").Get<Button>()->Click();
  RunFor(0.2f);
  const Ref<Slot104_MapPopup> map = PopupManager::Instance().GetPopup<Slot104_MapPopup>();
  ASSERT_TRUE(map);
  EXPECT_TRUE(map->GetNode().Find("Body/Panel/Close")->IsActiveSelf());
  EXPECT_FLOAT_EQ(map->SliderValue(), 86 + (290 - 86) * 0.5f);
  EXPECT_FLOAT_EQ(map->MarkerPosition().y, 90);
  EXPECT_FLOAT_EQ(map->ContentX(), -720);

  std::vector<float> scrolled;
  const auto arrow = [&](bool right) {
    right ? map->onRightClick() : map->onLeftClick();
    RunFor(0.6f);
    scrolled.push_back(map->ContentX());
  };
  for (int i = 0; i < 4; ++i) arrow(/*right=*/true);
  for (int i = 0; i < 5; ++i) arrow(/*right=*/false);
  EXPECT_THAT(scrolled, ElementsAre(-1038, -1414, -1556, -1556, -1414, -1038, -720, -488, -488));

  map->onCloseClick();
  RunFor(1);
  EXPECT_FALSE(PopupManager::Instance().GetPopup<Slot104_MapPopup>());
  // Left alone, it closes after 30 s.
  Find("Front/Gauge/Button").Get<Button>()->Click();
  RunFor(29);
  EXPECT_TRUE(PopupManager::Instance().GetPopup<Slot104_MapPopup>());
  RunFor(2);
  EXPECT_FALSE(PopupManager::Instance().GetPopup<Slot104_MapPopup>());
}

// The button works whatever the machine is doing: while the reels spin it opens the map too, and
// the spin comes to rest behind it.
TEST_F(Slot104Test, TheGaugeOpensTheMapWhileTheReelsSpin) {
  Start();
  m_handler.Script(
      R"("syms": [1, 2, 4, 8, 16, 2, 4, 8, 16, 1, 4, 8, 16, 1, 2], "extras": [1, 500])");
  m_machine->Spin();
  RunFor(0.3f);
  ASSERT_TRUE(m_machine->reelController()->IsSpin());
  ASSERT_NE(m_machine->GetCurrentState(), SlotState::IdleState);
  Find("Front/Gauge/Button").Get<Button>()->Click();
  RunFor(0.2f);
  const Ref<Slot104_MapPopup> map = PopupManager::Instance().GetPopup<Slot104_MapPopup>();
  ASSERT_TRUE(map);
  EXPECT_TRUE(map->GetNode().Find("Body/Panel/Close")->IsActiveSelf());
  map->onCloseClick();
  RunFor(1);
  EXPECT_FALSE(PopupManager::Instance().GetPopup<Slot104_MapPopup>());
  RunToState(SlotState::IdleState);
}

// At a respin start the map runs its gauge up to the station just completed, with no close button,
// and closes after 5 s. The fifth station (station 0 being filled) ends the trail: the caravan
// stands on the last oasis, and steps back down as the map closes.
TEST_F(Slot104Test, TheMapAtARespinStartRunsToTheCompletedStation) {
  Start();
  struct Case {
    int station;
    float from;
    float to;
  };
  for (const Case c : {Case{1, 0, 86}, Case{3, 290, 530}, Case{0, 780, 1000}}) {
    SCOPED_TRACE(c.station);
    m_machine->StartRoutine(ShowNewPopupWith<Slot104_MapPopup>(
        *m_machine, PopupEntry{.templateName = "MapsPopup", .dim = 0.5f},
        [&c](Slot104_MapPopup& popup) { popup.Init(c.station, 0, true, 5); }));
    RunFor(0.05f);
    const Ref<Slot104_MapPopup> map = PopupManager::Instance().GetPopup<Slot104_MapPopup>();
    ASSERT_TRUE(map);
    EXPECT_FALSE(map->GetNode().Find("Body/Panel/Close")->IsActiveSelf());
    // The gauge has taken its first step of a hundred.
    EXPECT_NEAR(map->SliderValue(), c.from, (c.to - c.from) * 0.05f);
    const float markerX = map->MarkerPosition().x;
    RunFor(2);
    EXPECT_FLOAT_EQ(map->SliderValue(), c.to);
    if (c.to == 1000) {
      EXPECT_FLOAT_EQ(map->MarkerPosition().x, markerX + 103);
      EXPECT_FLOAT_EQ(map->MarkerPosition().y, 166);
    } else {
      EXPECT_FLOAT_EQ(map->MarkerPosition().y, 160);
    }
    // It closes by itself 5 s after it opened, through its 0.6 s outro.
    RunFor(2.5f);
    EXPECT_TRUE(map);
    RunFor(1.2f);
    EXPECT_FALSE(map);
  }
}

// A gauge beyond 0..1000 stands at the end of the bar that it lies past, and its animation ends:
// one above stops neither the drain at a run's end nor the rest after it, one below stops no later
// fill.
TEST_F(Slot104Test, AGaugeOutOfRangeStandsAtTheEndOfTheBar) {
  m_handler.betMembers = R"("extras": [1, 5000])";
  Enter(104);
  RunFor(3.2f);
  EXPECT_FLOAT_EQ(Gauge(), 1000);
  StartRespins(64, {RespinAnswer(Cells(15, E), 64, 0)});
  ASSERT_TRUE(RunUntil([&] { return m_model.isRespinEnd; }, 10));
  RunToState(SlotState::IdleState);
  EXPECT_FLOAT_EQ(Gauge(), 64);

  SpinTo({C, 1, 2, 4, 8, 2, 4, 8, 16, 1, 4, 8, 16, 1, 2}, R"("extras": [1, -3000])");
  RunToState(SlotState::IdleState);
  RunFor(0.5f);
  EXPECT_FLOAT_EQ(Gauge(), 64);
  StartRespins(64, {RespinAnswer(Cells(15, E), 64, 0)});
  EXPECT_FLOAT_EQ(Gauge(), 1000);  // Filled at the run's start.
  RunToState(SlotState::IdleState);
}

// A whole tall symbol marks its reel; its hit plays on the middle piece.
TEST_F(Slot104Test, AWholeTallSymbolMarksItsReel) {
  Start();
  SpinTo({H, 1, 2, 4, 8, H, 4, 8, 16, 1, H, 8, 16, 1, 2},
         R"("extras": [1, 500], "pays": [{"line": 1, "pay": 300, "pos": 1057}])");
  RunToState(SlotState::ResultState);
  EXPECT_THAT(Game().BigSymbolReels(), ElementsAre(true, false, false, false, false));
  const Reel& first = m_machine->reelController()->GetReel(0);
  EXPECT_EQ(first.GetSymbol(0).ID(), H + 2);
  EXPECT_EQ(first.GetSymbol(1).ID(), H + 1);
  EXPECT_EQ(first.GetSymbol(2).ID(), H);
  ASSERT_TRUE(RunUntil([&] { return first.GetSymbol(1).GetState() == SymbolState::ETC_1; }, 3));
}

// Cells that show the collected symbol are held. Where all fifteen are, the next respin turns no
// reel and still comes to its result, which credits the run with the start's win.
TEST_F(Slot104Test, HeldCellsStandStillAndAFullBoardStillComesToItsResult) {
  Start();
  Cells some(15, E);
  some[0] = some[7] = 128;
  const Cells full(15, 128);
  StartRespins(128,
               {RespinAnswer(some, 128, 2), RespinAnswer(full, 128, 1),
                RespinAnswer(full, 128, 0, R"(, "pays": [{"line": -1, "pay": 500, "pos": 0}])")});
  ASSERT_TRUE(RunToResultWithRespins(2));
  // Cell 7 (row 1 of column 2) is respin reel 7; reels 0 and 7 hold in the next respin.
  ASSERT_TRUE(RunUntil([&] { return Respin().IsSpin(); }, 5));
  EXPECT_FALSE(Respin().GetReel(0).isSpin());
  EXPECT_FALSE(Respin().GetReel(7).isSpin());
  EXPECT_TRUE(Respin().GetReel(1).isSpin());
  ASSERT_TRUE(RunToResultWithRespins(1));
  m_handler.TakeLog();
  // Every cell holds: no reel turns, and the last respin is played all the same.
  ASSERT_TRUE(RunUntil([&] { return m_model.isRespinEnd; }, 10));
  RunToState(SlotState::IdleState);
  EXPECT_FALSE(Game().IsRespinBoardShown());
  EXPECT_THAT(m_handler.TakeLog({"earn"}), ElementsAre("earn 800"));
}

// Without a win display the start's win is still kept for the run's end.
TEST_F(Slot104Test, TheStartsWinIsCreditedAtTheEndAlsoWithoutAWinDisplay) {
  m_beforeInit = [](SlotMachine& machine) {
    machine.hitSymbolsAllType = ResultHitSymbolsAllType::NONE;
  };
  Start();
  StartRespins(
      64, {RespinAnswer(Cells(15, E), 64, 0, R"(, "pays": [{"line": -1, "pay": 40, "pos": 0}])")});
  EXPECT_EQ(Game().RespinWinCoin(), 300u);
  m_handler.TakeLog();
  ASSERT_TRUE(RunUntil([&] { return m_model.isRespinEnd; }, 10));
  RunToState(SlotState::IdleState);
  EXPECT_THAT(m_handler.TakeLog({"earn"}), ElementsAre("earn 340"));
}

// At a run's end each pay on a payline shows its win boxes in turn; a pay on no payline shows none,
// also as the replay comes to it.
TEST_F(Slot104Test, APayOnNoPaylineShowsNoWinBoxes) {
  Start();
  StartRespins(64, {RespinAnswer(Cells(15, E), 64, 0,
                                 R"(, "pays": [{"line": 1, "pay": 300, "pos": 224},
                                               {"line": -1, "pay": 500, "pos": 31744}])")});
  ASSERT_TRUE(RunUntil([&] { return m_model.isRespinEnd; }, 10));
  RunToState(SlotState::IdleState);
  // The boxes by column, and in each from the bottom row up.
  std::vector<Ref<Node>> boxes;
  for (const Ref<Node>& child : Find("Stage/Board/WinBoxLayer").Children()) {
    const std::string& name = child->Name();
    if (!name.starts_with("reeleff") && !std::isdigit(static_cast<unsigned char>(name[0]))) {
      boxes.push_back(child);
    }
  }
  ASSERT_EQ(boxes.size(), 15u);
  const auto shown = [&](int row) {
    std::vector<int> columns;
    for (int column = 0; column < 5; ++column) {
      if (boxes[column * 3 + row]->IsActiveSelf()) columns.push_back(column);
    }
    return columns;
  };
  bool middleShown = false;
  EXPECT_FALSE(RunUntil(
      [&] {
        middleShown = middleShown || shown(1) == std::vector<int>{0, 1, 2};
        return !shown(0).empty();
      },
      6));
  EXPECT_TRUE(middleShown);
}

// A run that starts on the last free spin ends them too, and its end is back in the base game.
TEST_F(Slot104Test, ARunStartedOnTheLastFreeSpinEndsInTheBaseGame) {
  std::vector<int64_t> extras(18, 0);
  extras[0] = 2;
  extras[2] = 64;
  Start(R"("freegame": 1, "freespin": 2, "freeindx": 1)");
  ASSERT_TRUE(RunUntil([&] { return m_machine->GetCurrentState() == SlotState::SpinState; }, 5));
  m_handler.Script(fmt::format(R"("syms": [{}], "extras": [{}], "freegame": 1, "freespin": 2,
                                  "freeindx": 2, "respin": 0)",
                               fmt::join(Cells(15, E), ","), fmt::join(extras, ",")));
  m_handler.AnswerWaiting(fmt::format(
      R"("syms": [{}], "extras": [{}], "freegame": 1, "freespin": 2, "freeindx": 2,
         "respin": 3, "reflag": 1, "respin_freegame": 1)",
      fmt::join(Cells{C, 1, 2, 4, 8, 2, 4, 8, C, 16, 4, 8, 16, 1, 2}, ","),
      fmt::join(extras, ",")));
  ASSERT_TRUE(RunUntil([&] { return Game().IsRespinBoardShown(); }, 20));
  EXPECT_TRUE(Find("Normal").IsActiveSelf()) << "a resumed run keeps the normal background";
  ASSERT_TRUE(RunUntil([&] { return m_model.isRespinEnd; }, 10));
  EXPECT_TRUE(m_model.isFreeSpinEnd.Get());
  ASSERT_TRUE(RunUntil(
      [] { return bool(PopupManager::Instance().GetPopup<Slot104_TotalWinPopup>()); }, 10));
  PopupManager::Instance().GetPopup<Slot104_TotalWinPopup>()->Close();
  RunToState(SlotState::IdleState);
  EXPECT_TRUE(Find("Normal").IsActiveSelf());
  EXPECT_FALSE(Find("Free").IsActiveSelf());
  EXPECT_EQ(m_model.mode.Get(), m_machine->normalMode);
}

// Coming back into a run shows the cells as they were; a run of free spins its own background.
TEST_F(Slot104Test, ReentryRestoresTheRespinBoard) {
  std::vector<int64_t> extras(18, 0);
  extras[0] = 0;
  extras[2] = 64;
  extras[3] = 64;     // Cell 0: respin reel 0.
  extras[4] = 0;      // Cell 1: respin reel 3, empty.
  extras[5] = 20000;  // Cell 2: respin reel 6; no symbol of the game, so empty.
  m_handler.betMembers = R"("extras": [1, 500])";
  Enter(104,
        fmt::format(R"("respin": 2, "reflag": 1, "respin_main": 1, "totwin": 300, "extras": [{}])",
                    fmt::join(extras, ",")));
  EXPECT_TRUE(Game().IsRespinBoardShown());
  EXPECT_TRUE(Game().IsReSpin());
  EXPECT_EQ(Respin().GetReel(0).GetSymbol(0).ID(), 64);
  EXPECT_EQ(Respin().GetReel(3).GetSymbol(0).ID(), E);
  EXPECT_EQ(Respin().GetReel(6).GetSymbol(0).ID(), E);
  EXPECT_EQ(Game().RespinWinCoin(), 300u);
  // Respin reel 3 is the top cell of the second column; reel 7 the middle of the board.
  const Vec3 top = Respin().GetReel(3).GetNode().LocalPosition();
  const Vec3 middle = Respin().GetReel(7).GetNode().LocalPosition();
  EXPECT_FLOAT_EQ(top.x, -1.7f);
  EXPECT_FLOAT_EQ(top.y, 1.5f);
  EXPECT_FLOAT_EQ(middle.x, 0);
  EXPECT_FLOAT_EQ(middle.y, 0);
}

// The free-spin background comes with the free games popup, which a resumed run does not show: it
// plays on the normal background.
TEST_F(Slot104Test, ReentryIntoFreeSpinsKeepsTheNormalBackground) {
  Start(R"("freegame": 1, "freespin": 5, "freeindx": 2)");
  EXPECT_TRUE(Find("Normal").IsActiveSelf());
  EXPECT_FALSE(Find("Free").IsActiveSelf());
}

// The run's total: "$" and the coins, "$" alone for none. Share for the bet or more, for a player
// who is not a guest; Space does nothing for half a second, and then closes for a guest.
TEST_F(Slot104Test, TheTotalWinPopupsButtonsAndItsSpaceKey) {
  Start();
  struct Shown {
    std::string amount;
    std::vector<std::string> buttons;
    bool closedByEarlySpace = false;
    bool closedBySpace = false;
  };
  const auto open = [this](Coins coins) {
    m_machine->StartRoutine(
        ShowNewPopup<Slot104_TotalWinPopup>(*m_machine, "congratulations", coins, Coins{200}, 30.0f,
                                            AutoClosePopup::CloseCallback{}, false));
    RunFor(0.2f);
    Shown shown;
    Popup& popup = *PopupManager::Instance().GetPopup<Slot104_TotalWinPopup>();
    shown.amount = popup.GetNode().Find("Body/Panel/Win/Count_taxt")->Get<Text>()->GetText();
    shown.buttons = ShownButtons(popup.GetNode());
    Press(Key::Space);
    RunFor(0.1f);
    shown.closedByEarlySpace = !PopupManager::Instance().GetPopup<Slot104_TotalWinPopup>();
    RunFor(0.5f);
    Press(Key::Space);
    RunFor(1);
    shown.closedBySpace = !PopupManager::Instance().GetPopup<Slot104_TotalWinPopup>();
    if (!shown.closedBySpace) PopupManager::Instance().GetPopup<Slot104_TotalWinPopup>()->Close();
    RunFor(1);
    return shown;
  };
  ASSERT_TRUE(User::Me().IsGuest());
  Shown none = open(0);
  EXPECT_EQ(none.amount, "$");
  EXPECT_THAT(none.buttons, ElementsAre("OK"));
  Shown guest = open(12000);
  EXPECT_EQ(guest.amount, "$12,000");
  EXPECT_THAT(guest.buttons, ElementsAre("Collect"));
  EXPECT_FALSE(guest.closedByEarlySpace);
  EXPECT_TRUE(guest.closedBySpace);

  Service<Facebook>().Init({}, {}, {});
  RunFor(1);
  User::Me().SetFBInfo(FBInfo{});
  ASSERT_FALSE(User::Me().IsGuest());
  EXPECT_THAT(open(12000).buttons, ElementsAre("Share", "Collect"));
  // Below the bet there is no share button; Space shares all the same (here with no social
  // network to wait for) and the popup closes.
  const Shown small = open(150);
  EXPECT_THAT(small.buttons, ElementsAre("Collect"));
  EXPECT_TRUE(small.closedBySpace);
}

// A signed-in player's Space shares the run's total also where no share button is offered, and
// the popup closes once the share has answered.
TEST_F(Slot104Test, SpaceSharesTheTotalForASignedInPlayerWithoutItsButton) {
  Start();
  SignInWithSharesThatWait();
  for (const Coins coins : {Coins{150}, Coins{0}}) {
    const RoutineHandle showing = m_machine->StartRoutine(
        ShowNewPopup<Slot104_TotalWinPopup>(*m_machine, "congratulations", coins, Coins{200}, 30.0f,
                                            AutoClosePopup::CloseCallback{}, false));
    RunFor(0.7f);
    const Ref<Slot104_TotalWinPopup> popup =
        PopupManager::Instance().GetPopup<Slot104_TotalWinPopup>();
    ASSERT_TRUE(popup);
    EXPECT_THAT(ShownButtons(popup->GetNode()), Not(Contains("Share"))) << coins;
    ASSERT_TRUE(LMHTTP::Instance().IsIdle());
    popup->onSpaceInput();
    EXPECT_FALSE(LMHTTP::Instance().IsIdle()) << coins << ": the share is posted";
    EXPECT_TRUE(RunUntil([&] { return !showing.IsRunning(); }, 5)) << coins;
  }
}

// No popup of the game plays anything on its frame while it is shown; the map plays "map_off" as
// it closes.
TEST_F(Slot104Test, ThePopupsFramesRestAndTheMapPlaysItsClose) {
  Start();
  EXPECT_THAT(BodyClipsWhileShowing(
                  ShowNewPopup<Slot104_FreeSpinPopup>(*m_machine, "FreeGames", 10, 30.0f)),
              testing::Each(""));
  EXPECT_THAT(
      BodyClipsWhileShowing(ShowNewPopup<Slot104_MorePopup>(*m_machine, "ExtraFreeSpins", 30.0f)),
      testing::Each(""));
  EXPECT_THAT(
      BodyClipsWhileShowing(ShowNewPopup<Slot104_RespinPopup>(*m_machine, "Quorrel", 30.0f)),
      testing::Each(""));
  EXPECT_THAT(BodyClipsWhileShowing(ShowNewPopup<Slot104_TotalWinPopup>(
                  *m_machine, "congratulations", Coins{500}, Coins{200}, 30.0f,
                  AutoClosePopup::CloseCallback{}, false)),
              testing::Each(""));

  m_machine->StartRoutine(ShowNewPopup<Slot104_MapPopup>(*m_machine, "MapsPopup", 1, 500,
                                                         /*isRepin=*/false, 30.0f));
  std::vector<std::string> map;
  const auto sample = [&map](Popup& popup) {
    const auto current = popup.GetNode().Find("Body")->Get<Skeleton>()->Current();
    map.push_back(current ? current->Name() : "");
  };
  for (const double step : {0.2, 3.0}) {
    RunFor(step);
    const Ref<Slot104_MapPopup> popup = PopupManager::Instance().GetPopup<Slot104_MapPopup>();
    ASSERT_TRUE(popup);
    sample(*popup);
  }
  const Ref<Slot104_MapPopup> popup = PopupManager::Instance().GetPopup<Slot104_MapPopup>();
  popup->onCloseClick();
  RunFor(0.3);
  sample(*popup);
  EXPECT_THAT(map, ElementsAre("", "", "map_off"));
  RunFor(1);
}

}  // namespace
}  // namespace lumora
