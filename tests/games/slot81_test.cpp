#include "games/slot81/slot81.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <string>
#include <vector>

#include "app/core/requests/lm_http.h"
#include "app/framework/scenes/vesk_scene.h"
#include "app/net/facebook/my_fb.h"
#include "app/net/user/user.h"
#include "framework/counting/animated_number_count.h"
#include "framework/popups/popup_manager.h"
#include "games/slot81/slot81_popups.h"
#include "platform/scene/clock.h"
#include "platform/services/facebook.h"
#include "platform/services/local/local_facebook.h"
#include "platform/services/local/local_services.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "slot/engine/paylines/paylines.h"
#include "slot/kit/popups/show_popup.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

using testing::ElementsAre;
using Stamp = Slot81::Stamp;
using StampStep = Slot81::StampStep;

constexpr int S = Slot81::SYMBOL_ID_SCATTER;
constexpr int RW = Slot81::SYMBOL_ID_WILDRANDOM;
constexpr int W = Slot81::SYMBOL_ID_WILD;
constexpr int H1 = Slot81::SYMBOL_ID_HIGH1;
constexpr int H2 = Slot81::SYMBOL_ID_HIGH2;
const std::vector<int> kPlain = {1, 2, 4, 8, 16, 2, 4, 8, 16, 1, 4, 8, 16, 1, 2};

// The stamps of a 5 x 3 board: the total, then the cells from the top left.
Extras StampsOf(int total, const std::map<int, int>& cells) {
  Extras extras = Extras::OfSize(16);
  extras[0] = total;
  for (const auto& [cell, stamps] : cells) extras[1 + cell] = stamps;
  return extras;
}

SharedList<SharedList<int>> ColumnsOf(const std::vector<int>& board) {
  auto columns = SharedList<SharedList<int>>::OfSize(5);
  for (int reel = 0; reel < 5; ++reel) {
    columns[reel] = SharedList<int>::OfSize(3);
    for (int row = 0; row < 3; ++row) columns[reel][row] = board[reel + 5 * row];
  }
  return columns;
}

std::string ExtrasMembers(const Extras& extras) {
  return fmt::format(R"("extras": [{}])", fmt::join(extras, ","));
}

// ---- The rules

TEST(Slot81RulesTest, TheGaugeShowsItsRemainderAndItsFullRounds) {
  const std::tuple<int, float, int> cases[] = {
      {0, 0, 0}, {29, 29 / 30.0f, 0}, {30, 0, 1}, {31, 1 / 30.0f, 1}, {95, 5 / 30.0f, 3}};
  for (const auto& [gauge, fill, count] : cases) {
    EXPECT_FLOAT_EQ(Slot81::ScatterGauage(gauge), fill) << gauge;
    EXPECT_EQ(Slot81::ScatterCount(gauge), count) << gauge;
  }
}

// Step p stamps the cells stamped more than p times; a random wild that landed counts for step 0
// unstamped. Its look is the step, or the step + 5 for a cell that was no random wild.
TEST(Slot81RulesTest, StampsComeInStepsAndAWildThatLandedSkipsTheFirst) {
  std::vector<int> board = kPlain;
  board[6] = RW;  // Reel 1, middle row.
  // Cell 7 (reel 2, middle) three times, the landed wild twice.
  const std::vector<StampStep> steps =
      Slot81::StampStepsOf(StampsOf(5, {{6, 2}, {7, 3}}), ColumnsOf(board), 5, 3);
  ASSERT_EQ(steps.size(), 3u);
  const auto cellsOf = [](const StampStep& step) {
    std::vector<std::string> cells;
    for (const Stamp& c : step.cells)
      cells.push_back(fmt::format("{}/{}:{}", c.reel, c.row, c.subIndex));
    return cells;
  };
  EXPECT_EQ(steps[0].step, 0);
  EXPECT_THAT(cellsOf(steps[0]), ElementsAre("2/1:5"));
  EXPECT_THAT(cellsOf(steps[1]), ElementsAre("1/1:1", "2/1:6"));
  EXPECT_THAT(cellsOf(steps[2]), ElementsAre("2/1:7"));

  // A landed wild stamped once more than it counts: only the second step shows.
  const std::vector<StampStep> once =
      Slot81::StampStepsOf(StampsOf(2, {{6, 2}}), ColumnsOf(board), 5, 3);
  ASSERT_EQ(once.size(), 1u);
  EXPECT_EQ(once[0].step, 1);
}

// A total above the stamps of the cells ends with the cells, instead of never.
TEST(Slot81RulesTest, ATotalBeyondTheCellsEndsWithTheirStamps) {
  const std::vector<StampStep> steps =
      Slot81::StampStepsOf(StampsOf(9, {{8, 2}}), ColumnsOf(kPlain), 5, 3);
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[1].cells.at(0).subIndex, 6);
  EXPECT_TRUE(Slot81::StampStepsOf(StampsOf(4, {}), ColumnsOf(kPlain), 5, 3).empty());
  // Short extras hold no stamps at all, and the cells they miss none.
  Extras shortList = Extras::OfSize(3);
  shortList[0] = 2;
  shortList[1] = 2;
  EXPECT_EQ(Slot81::TotalStampsOf(shortList, 5, 3), 0);
  EXPECT_TRUE(Slot81::StampStepsOf(shortList, ColumnsOf(kPlain), 5, 3).empty());
  EXPECT_EQ(Slot81::TotalStampsOf({}, 5, 3), 0);
}

// A count that no board holds, below 0 or beyond an int, is none: cut down to an int it would
// have looked like a small one.
TEST(Slot81RulesTest, StampCountsOutOfRangeAreNone) {
  Extras total = StampsOf(0, {{8, 1}});
  for (const int64_t broken : {(int64_t{1} << 40) + 1, int64_t{-3}}) {
    total[0] = broken;
    EXPECT_EQ(Slot81::TotalStampsOf(total, 5, 3), 0) << broken;
    EXPECT_TRUE(Slot81::StampStepsOf(total, ColumnsOf(kPlain), 5, 3).empty()) << broken;
  }
  Extras cell = StampsOf(1, {});
  cell[1 + 8] = (int64_t{1} << 32) + 1;
  EXPECT_TRUE(Slot81::StampStepsOf(cell, ColumnsOf(kPlain), 5, 3).empty());
}

// ---- The machine

class Slot81Test : public GameTest {
 protected:
  // The keys look for their machine in the running scene.
  void EnterGame(const std::string& members = "") {
    Enter(81, members);
    m_machine->GetNode().SetParent(&Node::Create("Scene").Add<VeskScene>().GetNode());
  }
  Slot81& Machine() { return *m_machine.As<Slot81>(); }
  Node& At(std::string_view path) const { return *m_machine->GetNode().Find(path); }
  bool Shown(std::string_view path) const { return At(path).IsActiveInScene(); }
  std::string TextOf(std::string_view path) const { return At(path).Get<Text>()->GetText(); }
  float Fill() const { return At("Front/TopUI/ScatterBoard/Gauge").Get<Image>()->FillAmount(); }
  std::string Count() const { return TextOf("Front/TopUI/ScatterBoard/MoreCount"); }
  std::string WildCount() const { return TextOf("Front/TopUI/WildBoard/WildCount"); }
  Symbol& SymbolAt(int cell) const {
    const Board board = m_model.board();
    const SymbolCoord at = board.FromServerIndex(cell);
    return m_machine->reelController()->GetReel(at.col).GetSymbol(at.row);
  }
  // Plays the spin on to its result, with a stop tap once the answer is in where asked.
  void SpinToResult(const std::vector<int>& board, const std::string& members) {
    SpinTo(board, members);
    RunToState(SlotState::ResultState);
  }
  void PlayOut() { RunToState(SlotState::IdleState); }
};

// Before the reels stop the gauge shows the server's count less the keys about to land; each reel
// then adds its own in one step. Two keys that carry it from 29 to 31 count one more spin once the
// fill has reached its end, and it starts again from 1 of 30.
TEST_F(Slot81Test, KeysRaiseTheGaugeAsTheirReelsLand) {
  EnterGame();
  std::vector<int> board = kPlain;
  board[1] = S;  // Reel 1, top and middle.
  board[6] = S;
  SpinTo(board, R"("gauge": 31)");
  ASSERT_TRUE(RunUntil([&] { return m_model.spinResult.has_value(); }));
  EXPECT_EQ(Machine().ShownGauge(), 29);
  EXPECT_FLOAT_EQ(Fill(), 29 / 30.0f);
  EXPECT_EQ(Count(), "0");
  ASSERT_TRUE(RunUntil([&] { return Machine().ShownGauge() == 31; }));
  EXPECT_TRUE(IsPlaying("GaugeFullSFX"));
  RunFor(0.3);
  EXPECT_EQ(Count(), "0");  // Not before the fill has run out.
  RunFor(0.4);
  EXPECT_EQ(Count(), "1");
  RunFor(0.6);
  EXPECT_FLOAT_EQ(Fill(), 1 / 30.0f);
  PlayOut();
}

// On the spin that starts free spins with two extra spins the server has taken 60 off the gauge;
// the preset gives them back, so that the landing keys bring the count to 2.
TEST_F(Slot81Test, TheSpinThatStartsFreeSpinsGivesBackTheKeysOfItsExtraSpins) {
  EnterGame();
  std::vector<int> board = kPlain;
  board[0] = S;
  board[7] = S;
  board[14] = S;
  SpinTo(board, R"("gauge": 4, "freegame": 1, "freespin": 7, "freeindx": 0)");
  ASSERT_TRUE(RunUntil([&] { return m_model.spinResult.has_value(); }));
  EXPECT_EQ(Machine().ShownGauge(), 4 + 60 - 3);
  ASSERT_TRUE(RunUntil([&] { return Machine().ShownGauge() == 64; }));
  EXPECT_TRUE(RunUntil([&] { return Count() == "2"; }, 1.2));
}

// The run takes the gauge's full rounds: while the board is still shown, through the trigger, it
// keeps the extra spin that the landing keys brought; once the run has hidden it, it holds only the
// rest, and shows no extra spin when the run is over.
TEST_F(Slot81Test, TheRunTakesTheExtraSpinsOffTheBoard) {
  EnterGame();
  std::vector<int> board = kPlain;
  board[0] = S;
  board[7] = S;
  board[14] = S;
  SpinTo(board, R"("gauge": 1, "freegame": 1, "freespin": 6, "freeindx": 0)");
  ASSERT_TRUE(RunUntil([&] { return Machine().ShownGauge() == 31 && Count() == "1"; }));
  std::vector<std::string> shownCounts;
  ASSERT_TRUE(RunUntil([&] {
    if (Shown("Front/TopUI/ScatterBoard") &&
        (shownCounts.empty() || shownCounts.back() != Count())) {
      shownCounts.push_back(Count());
    }
    return PopupManager::Instance().GetPopup<Slot81_FreespinsPopup>() != nullptr;
  }));
  EXPECT_THAT(shownCounts, ElementsAre("1"));
  EXPECT_FALSE(Shown("Front/TopUI/ScatterBoard"));
  EXPECT_EQ(Machine().ShownGauge(), 1);
  EXPECT_EQ(Count(), "0");
  EXPECT_FLOAT_EQ(Fill(), 1 / 30.0f);
}

// A key lights as it lands on the first three reels, and on the fourth only with two before it;
// one that does not light only plays its landing. A forced stop lights none and never plays the
// trigger, which three keys otherwise play as the last reel stops.
TEST_F(Slot81Test, AKeyOnTheFourthReelLightsOnlyWithTwoBeforeIt) {
  EnterGame();
  std::vector<int> board = kPlain;
  board[3] = S;  // Reel 3, top: the only key of the first four reels.
  SpinToResult(board, "");
  EXPECT_EQ(SymbolAt(3).GetState(), SymbolState::SPIN_STOP);
  PlayOut();

  board[5] = S;  // Reel 0, middle: two on the first four reels now.
  SpinToResult(board, "");
  EXPECT_EQ(SymbolAt(5).GetState(), SymbolState::ETC_2);
  EXPECT_EQ(SymbolAt(3).GetState(), SymbolState::ETC_2);
  PlayOut();

  board[11] = S;  // Three keys, stopped by force.
  SpinTo(board, R"("freegame": 1, "freespin": 5, "freeindx": 0)");
  ASSERT_TRUE(RunUntil([&] { return m_model.spinResult.has_value(); }));
  m_machine->StopSpin(true);
  RunToState(SlotState::EndSpinState);
  for (const int cell : {3, 5, 11}) {
    EXPECT_EQ(SymbolAt(cell).GetState(), SymbolState::SPIN_STOP) << cell;
  }
}

TEST_F(Slot81Test, ThreeKeysPlayTheTriggerAsTheLastReelStops) {
  EnterGame();
  std::vector<int> board = kPlain;
  board[0] = S;
  board[7] = S;
  board[14] = S;
  SpinTo(board, R"("freegame": 1, "freespin": 5, "freeindx": 0)");
  RunToState(SlotState::EndSpinState);
  for (const int cell : {0, 7, 14})
    EXPECT_EQ(SymbolAt(cell).GetState(), SymbolState::ETC_4) << cell;
}

// The spin's stamps leave random wilds whose looks tell their stamps, the overlays go, and the
// reels shake back to where they were.
TEST_F(Slot81Test, StampedCellsBecomeRandomWildsWithTheLookOfTheirStamps) {
  EnterGame();
  std::vector<int> board = kPlain;
  board[6] = RW;
  const Vec3 reels = m_machine->reelController()->GetNode().LocalPosition();
  SpinToResult(board, ExtrasMembers(StampsOf(5, {{6, 2}, {7, 3}})));
  ASSERT_TRUE(RunUntil([&] {
    return SymbolAt(7).ID() == RW &&
           !m_machine->reelController()->GetReel(2).ContainsStickySymbols();
  }));
  ASSERT_TRUE(RunUntil([&] {
    return SymbolAt(7).GetOverwriteStateInfo(SymbolState::NORMAL).overwriteParam.index == 7;
  }));
  ASSERT_TRUE(
      RunUntil([&] { return !m_machine->reelController()->GetReel(2).ContainsStickySymbols(); }));
  EXPECT_EQ(SymbolAt(6).GetOverwriteStateInfo(SymbolState::NORMAL).overwriteParam.index, 1);
  EXPECT_EQ(SymbolAt(7).GetOverwriteStateInfo(SymbolState::HIT).overwriteParam.index, 7);
  EXPECT_EQ(m_machine->reelController()->GetNode().LocalPosition().y, reels.y);
  PlayOut();
}

// In free spins the board counts the random wilds of the result on to the spin's stamps: with 4
// stamps and three random wilds it shows 2, 3 and 4.
TEST_F(Slot81Test, TheWildBoardCountsTheRandomWildsOnToTheStamps) {
  EnterGame(R"("freegame": 1, "freespin": 8, "freeindx": 3, "totwin": 250)");
  EXPECT_TRUE(Shown("Front/TopUI/WildBoard"));
  EXPECT_FALSE(Shown("Front/TopUI/ScatterBoard"));
  std::vector<int> board = kPlain;
  board[1] = RW;
  board[6] = RW;
  board[8] = RW;
  RunToState(SlotState::SpinState);
  m_handler.AnswerWaiting(fmt::format(R"("syms": [{}], "freegame": 1, "freespin": 8, "freeindx": 4,
                                         "totwin": 250, {})",
                                      fmt::join(board, ","),
                                      ExtrasMembers(StampsOf(4, {{1, 1}, {6, 2}, {8, 1}}))));
  RunToState(SlotState::ResultState);
  std::vector<std::string> counted;
  ASSERT_TRUE(RunUntil([&] {
    if (counted.empty() || counted.back() != WildCount()) counted.push_back(WildCount());
    return m_machine->GetCurrentState() == SlotState::SpinState;
  }));
  EXPECT_THAT(counted, testing::IsSupersetOf({"2", "3", "4"}));
  EXPECT_EQ(counted.back(), "4");
}

// Coming back into a run, the board shows the number the server kept.
TEST_F(Slot81Test, ReentryIntoARunRestoresTheWildBoard) {
  EnterGame(R"("freegame": 1, "freespin": 8, "freeindx": 3, "totwin": 250, "extras": [6])");
  EXPECT_EQ(WildCount(), "6");
  EXPECT_TRUE(Shown("Front/TopUI/WildBoard"));
  EXPECT_TRUE(Shown("Stage/Board/Rims/Free"));
  EXPECT_FALSE(Shown("Stage/Board/Rims/Normal"));
}

// A count below 0 is dropped: the board starts from 0.
TEST_F(Slot81Test, ReentryDropsAWildCountBelowZero) {
  EnterGame(R"("freegame": 1, "freespin": 8, "freeindx": 3, "totwin": 250, "extras": [-5])");
  EXPECT_EQ(WildCount(), "0");
}

// A win counts for the time of its tier: the lower bound belongs to the tier, the upper one to the
// next. Outside both the template's time holds; a multiplied win and the spin that starts free
// spins count for the multiplied tier, the latter with no pause after it.
TEST_F(Slot81Test, AWinCountsForTheTimeOfItsTier) {
  EnterGame();
  const float plain = m_machine->winDurationTime;
  const Coins totalBet = m_model.totalBet.Get();
  const std::pair<Coins, float> cases[] = {{totalBet - 1, plain},  {totalBet, 2},
                                           {5 * totalBet - 1, 2},  {5 * totalBet, 3},
                                           {25 * totalBet - 1, 3}, {25 * totalBet, plain}};
  for (const auto& [win, seconds] : cases) {
    SpinToResult(kPlain, fmt::format(R"("pays": [{{"line": 0, "pay": {}, "pos": 31}}])", win));
    EXPECT_FLOAT_EQ(m_machine->winDurationTime, seconds) << win;
    PlayOut();
  }
  SpinToResult(kPlain, R"("pays": [{"line": 0, "pay": 40, "ori": 20, "mul": 2, "pos": 31}])");
  EXPECT_FLOAT_EQ(m_machine->winDurationTime, 2);
  PlayOut();
}

// Multiplied lines turn red, and every line is white again as the next spin starts; a multiplied
// pay off the lines has no colour to turn.
TEST_F(Slot81Test, MultipliedLinesAreRedUntilTheNextSpin) {
  EnterGame();
  const Ref<Paylines> lines = m_machine->paylines().As<Paylines>();
  ASSERT_TRUE(lines);
  SpinToResult(kPlain, R"("pays": [{"line": 1, "pay": 40, "ori": 20, "mul": 2, "pos": 992},
                                    {"line": -1, "pay": 40, "ori": 20, "mul": 2, "pos": 1}],
                         "extras": [0, 1])");
  ASSERT_TRUE(RunUntil([&] { return lines->colors.at(1) == Color{1, 0, 0, 1}; }));
  EXPECT_EQ(lines->colors.at(0), lines->colors.at(2));
  // The short extras hold no stamps: the multiplied cells show ETC_2.
  EXPECT_EQ(SymbolAt(5).GetState(), SymbolState::ETC_2);
  PlayOut();
  SpinTo(kPlain);
  for (const Color color : lines->colors) EXPECT_EQ(color, kWhite);
}

// Five owls and five wilds among the winning cells of a big win: the wilds light alone.
TEST_F(Slot81Test, FiveWildsOfABigWinLightBeforeFiveOwls) {
  EnterGame();
  const std::vector<int> board = {H2, H2, H2, H2, H2, W, RW, W, W, W, H1, 4, 8, 16, 1};
  SpinToResult(board, R"("pays": [{"line": 0, "pay": 5000, "pos": 31},
                                    {"line": 1, "pay": 5000, "pos": 992}])");
  ASSERT_TRUE(RunUntil([&] { return SymbolAt(5).GetState() == SymbolState::HIT; }));
  EXPECT_TRUE(IsPlaying("WildBigWinSFX"));
  EXPECT_NE(SymbolAt(0).GetState(), SymbolState::HIT);
  EXPECT_EQ(SymbolAt(6).GetState(), SymbolState::HIT);
}

// The start shows 5 and the extra spins, and counts them together; its button and Space come
// alive 1.6 s after the opening, 0.3 s later with extra spins.
TEST_F(Slot81Test, TheStartCountsTheExtraSpinsOnAndIsReadyAfterIt) {
  EnterGame();
  for (const int spins : {5, 8}) {
    SCOPED_TRACE(spins);
    m_machine->StartRoutine(ShowPopupWith<Slot81_FreespinsPopup>(
        std::string(Slot81::SLOT_FREESPINS_POPUP_ID),
        [spins](Slot81_FreespinsPopup& popup) { popup.Init(spins, 0.5f, 30); }));
    RunFor(0.1);
    Slot81_FreespinsPopup& popup = *PopupManager::Instance().GetPopup<Slot81_FreespinsPopup>();
    const auto text = [&popup](std::string_view path) {
      return popup.GetNode().Find(path)->Get<Text>()->GetText();
    };
    EXPECT_EQ(text("Body/Panel/Sub/Spins"), "5");
    EXPECT_EQ(text("Body/Panel/Sub/Vault/MoreCount"), std::to_string(spins - 5));
    popup.onSpaceInput();  // Refused during the opening.
    const Button& start = *popup.GetNode().Find("Body/Panel/Start")->Get<Button>();
    const double ready = 1.1 + 1 + 0.5 + (spins > 5 ? 0.3 : 0);
    RunFor(ready - 0.2);
    EXPECT_FALSE(start.Interactable());
    EXPECT_EQ(text("Body/Panel/Sub/Spins"), std::to_string(spins));
    EXPECT_EQ(text("Body/Panel/Sub/Vault/MoreCount"), "0");
    RunFor(0.2);
    EXPECT_TRUE(start.Interactable());
    popup.onSpaceInput();
    RunFor(1);
    EXPECT_FALSE(PopupManager::Instance().GetPopup<Slot81_FreespinsPopup>());
  }
}

// Share from a total of the total bet, for a player who is signed in; collect for a win, OK for
// none.
TEST_F(Slot81Test, TheResultOffersItsButtonsByTheWin) {
  EnterGame();
  const auto offered = [this](Coins coins) {
    m_machine->StartRoutine(ShowPopup<Slot81_FreespinsResultPopup>(
        std::string(Slot81::SLOT_RESULT_POPUP_ID), coins, Coins{300}, 30.0f));
    RunFor(1.2);
    Popup& popup = *PopupManager::Instance().GetPopup<Slot81_FreespinsResultPopup>();
    const std::vector<std::string> buttons = ShownButtons(popup.GetNode());
    popup.Close();
    RunFor(1);
    return buttons;
  };
  ASSERT_TRUE(User::Me().IsGuest());
  EXPECT_THAT(offered(300), ElementsAre("Collect"));
  EXPECT_THAT(offered(0), ElementsAre("OK"));
  Service<Facebook>().Init({}, {}, {});
  RunFor(1);
  User::Me().SetFBInfo(FBInfo{});
  ASSERT_FALSE(User::Me().IsGuest());
  EXPECT_THAT(offered(300), ElementsAre("Share", "Collect"));
  EXPECT_THAT(offered(299), ElementsAre("Collect"));
}

// While a share of the run's total is under way neither of its buttons takes a press; the popup
// closes once the share has answered.
TEST_F(Slot81Test, AShareOfTheTotalLeavesNoButtonToPress) {
  EnterGame();
  // Signed in with the social network, so that the share is posted and waits for its answer.
  SignInWithSharesThatWait();
  const RoutineHandle showing = m_machine->StartRoutine(ShowPopup<Slot81_FreespinsResultPopup>(
      std::string(Slot81::SLOT_RESULT_POPUP_ID), Coins{5'000}, Coins{300}, 30.0f));
  RunFor(1.2);
  const Ref<Slot81_FreespinsResultPopup> popup =
      PopupManager::Instance().GetPopup<Slot81_FreespinsResultPopup>();
  ASSERT_TRUE(popup);
  ASSERT_THAT(ShownButtons(popup->GetNode()), ElementsAre("Share", "Collect"));
  EXPECT_TRUE(IsButtonUsable(popup->GetNode(), "Collect"));
  popup->Share();
  ASSERT_TRUE(popup->GetNode().IsActiveInScene()) << "the share has not answered yet";
  EXPECT_FALSE(IsButtonUsable(popup->GetNode(), "Collect"));
  EXPECT_FALSE(IsButtonUsable(popup->GetNode(), "Share"));
  EXPECT_TRUE(RunUntil([&] { return !showing.IsRunning(); }, 5));
}

}  // namespace
}  // namespace lumora
