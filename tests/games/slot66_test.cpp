#include "games/slot66/slot66.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <map>

#include "app/framework/scenes/vesk_scene.h"
#include "app/net/user/user.h"
#include "framework/popups/popup_manager.h"
#include "games/slot66/slot66_board.h"
#include "games/slot66/slot66_displays.h"
#include "games/slot66/slot66_popups.h"
#include "games/slot66/slot66_wheel.h"
#include "platform/animation/skeleton.h"
#include "platform/render/world_text.h"
#include "platform/scene/clock.h"
#include "platform/services/facebook.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "slot/app/screen/slot_ui.h"
#include "slot/engine/reels/reel.h"
#include "slot/kit/popups/show_popup.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

using testing::ElementsAre;
using Wheel = Slot66_WheelMinigame;

constexpr int C = Slot66::SYMBOL_INDEX_BUCKS_PRICE;
constexpr int W = Slot66::SYMBOL_INDEX_WILD;

std::string ExtrasJson(const std::vector<int64_t>& values) {
  return fmt::format(R"("extras": [{}])", fmt::join(values, ", "));
}

// 31 entries: the cells' ids, their values, and no mysteries.
std::vector<int64_t> CoinBoard(const std::map<int, int64_t>& prizes) {
  std::vector<int64_t> extras(31, 0);
  for (const auto& [cell, prize] : prizes) {
    extras[cell] = C;
    extras[Slot66::kValuesStart + cell] = prize;
  }
  return extras;
}

class Slot66Test : public GameTest {
 protected:
  void SetUp() override {
    Enter(66);
    // The symbols look for their machine in the running scene.
    m_machine->GetNode().SetParent(&Node::Create("Scene").Add<VeskScene>().GetNode());
    RunToState(SlotState::IdleState);
    InitModules();
  }

  // The slot screen sets up the game's modules; a game alone lacks it.
  void InitModules() {
    Node& ui = Node::Create("UI");
    Node::Create("Canvas", ui).Add<Canvas>();
    m_ui = ui.Add<SlotUI>();
    m_ui->slot = m_machine;
    for (const Ref<SlotUIModule>& module :
         m_machine->GetNode().GetAllInChildren<SlotUIModule>(Inactive::Include)) {
      module->OnInitSlotUI(*m_ui);
    }
  }

  Slot66& Game() const { return *m_machine.As<Slot66>(); }
  Slot66_ClockUI& Clock() const {
    return *m_machine->GetNode().Find("Front/Clock")->Get<Slot66_ClockUI>();
  }
  float Needle() const {
    return m_machine->GetNode().Find("Front/Clock/Face/Needle")->LocalRotation().z;
  }
  float Fill() const {
    return m_machine->GetNode().Find("Front/Clock/Face/Fill")->Get<Slider>()->Value();
  }

  // Six coins start a coin respin of `respins`; the reels then spin for the next answer.
  void StartCoinRespin(const std::map<int, int64_t>& coins, int respins,
                       const std::string& members = "") {
    std::vector<int> board(15, 1);
    for (const auto& [cell, prize] : coins) board[cell] = C;
    SpinTo(board, members +
                      fmt::format(R"("freegame": 1, "freespin": {}, "freeindx": 0, )"
                                  R"("freekind": 2, )",
                                  respins) +
                      ExtrasJson(CoinBoard(coins)));
  }
  // Plays the next answer up to its result or its failure.
  void PlayNext(const std::string& members) {
    m_handler.Script(std::string(kCells) + members);
    ASSERT_TRUE(RunUntil([&] {
      return m_machine->GetCurrentState() == SlotState::SpinState && Game().IsCoinRespin();
    }));
    m_handler.TakeLog();
    RunFor(1);
  }

  static constexpr char kCells[] = R"("syms": [1, 2, 4, 8, 1, 2, 4, 8, 1, 2, 4, 8, 1, 2, 4], )";
  inline static const std::map<int, int64_t> kCoins = {{0, 5000}, {3, 2000}, {6, 3000},
                                                       {7, 4000}, {9, 1000}, {12, 2000}};
  inline static const std::string kLastAnswer =
      R"("freegame": 1, "freespin": 1, "freeindx": 1, "freekind": 2, )"
      R"("pays": [{"line": -1, "pay": 170}], )" +
      ExtrasJson(CoinBoard(kCoins));

  Ref<SlotUI> m_ui;
};

// ---- Rules with answers worth a table

TEST(Slot66Rules, TheWheelTurnsThreeTurnsAndTheSegmentsToTheNextLanding) {
  struct Case {
    int from, to;
    float degrees;
  };
  // Segment 1 to 5; the segment under the pointer again; segment 12 to segment 1.
  for (const Case c : {Case{0, 4, 1200}, Case{3, 3, 1440}, Case{11, 0, 1110}}) {
    EXPECT_EQ(Wheel::DegreesFor(Wheel::StepsBetween(c.from, c.to, 12), 12), c.degrees)
        << c.from << " to " << c.to;
  }
}

TEST(Slot66Rules, TheWheelEndsOnTheLastNegativeLandingAndIgnoresOthers) {
  const auto landing = [](int number, int line = -4) {
    return Slot66::Slot66_WheelHitInfo{.number = number, .wheelHitInfo = {.line = line}};
  };
  const auto numbers = [](const std::vector<Slot66::Slot66_WheelHitInfo>& list) {
    std::vector<int> out;
    for (const auto& hit : list) out.push_back(hit.number);
    return out;
  };
  Slot66::WheelPlan plan = Slot66::PlanWheel({landing(3), landing(5), landing(12)});
  ASSERT_TRUE(plan.final);
  EXPECT_EQ(plan.final->number, 12);
  EXPECT_THAT(numbers(plan.ordinary), ElementsAre(3, 5));

  // An earlier negative landing joins the ordinary ones; numbers outside the wheel and other
  // lines count for nothing.
  plan = Slot66::PlanWheel({landing(8), landing(0), landing(13), landing(1, -1), landing(2)});
  ASSERT_TRUE(plan.final);
  EXPECT_EQ(plan.final->number, 2);
  EXPECT_THAT(numbers(plan.ordinary), ElementsAre(8));

  EXPECT_FALSE(Slot66::PlanWheel({landing(1), landing(3)}).final);
}

// Coins of 10 and 20 and a MINOR of 70 make 100; x2 and x3 then pay 500 in either order.
TEST(Slot66Rules, MultipliersAddUpOnWhatTheCoinsCameTo) {
  for (const auto& order : {std::vector<int64_t>{2, 3}, std::vector<int64_t>{3, 2}}) {
    const Coins base = 10 + 20 + 70;
    Coins board = base;
    for (const int64_t k : order) board += Slot66::MultiplierGain(base, board, k);
    EXPECT_EQ(board, 500u) << order[0] << " then " << order[1];
  }
}

TEST(Slot66Rules, OverlaysCoverTheFirstWildReelAndOneLaterOne) {
  const auto reels = [](std::vector<int64_t> wilds) {
    Extras extras = Extras::OfSize(15);
    for (const int64_t r : wilds) extras[static_cast<int>(r)] = W;
    return Slot66::OverlayReels(extras);
  };
  EXPECT_EQ(reels({1, 3}), std::pair(1, 3));
  EXPECT_EQ(reels({2, 3}), std::pair(2, -1));  // One overlay only, as designed.
  EXPECT_EQ(reels({0, 2, 3}), std::pair(0, 2));
  EXPECT_EQ(reels({0, 4}), std::pair(0, -1));
}

TEST(Slot66Rules, AllJackpotNumbersTakeTheStepOfTheGrandJackpot) {
  struct Case {
    Coins grand;
    int step;
  };
  for (const Case c : {Case{999'999, 14}, Case{1'000'000, 10}, Case{12'345'678, 8},
                       Case{999'999'999, 4}, Case{5'000'000'000, 0}, Case{99'999'999'999, -3},
                       Case{999'999'999'999, -5}, Case{1'000'000'000'000, -7}}) {
    EXPECT_EQ(Slot66_JackpotUI::SizeStepFor(c.grand), c.step) << c.grand;
  }
}

// Damage that would send a result to the wrong board, to a symbol that does not exist or to a
// wrong payment makes an answer fail as a lost one does.
TEST(Slot66Rules, AnAnswerMustFitTheBoardAndTheRunThatItGoesOnWith) {
  using Context = Slot66::AnswerContext;
  const Context plain{};
  const Context coinRun{.coinBoard = true, .runGoesOn = true, .carried = 500};
  const Context freeRun{.runGoesOn = true, .carried = 700};
  const auto run = [](int kind, int awarded, int played) {
    return fmt::format(R"("freegame": 1, "freekind": {}, "freespin": {}, "freeindx": {})", kind,
                       awarded, played);
  };
  std::vector<int64_t> shifted = CoinBoard({{0, 5000}, {3, 2000}});
  shifted.erase(shifted.begin());  // Cell 14 takes the prize of cell 0.
  std::vector<int64_t> masked = CoinBoard({{0, 5000}});
  masked[Slot66::kMysteryMask] = int64_t{1} << Slot66::kCells;
  const std::string coins = ExtrasJson(CoinBoard({{0, 5000}, {3, 2000}}));
  struct Case {
    std::string members;
    Context context;
    bool fits;
  };
  const Case cases[] = {
      {"", plain, true},  // A plain spin may leave its counters out.
      {run(2, 3, 0) + ", " + coins, plain, true},
      {run(1, 3, 0), plain, true},
      {run(7, 3, 0), plain, false},  // A kind that names no feature.
      {R"("freegame": 2, "freekind": 1, "freespin": 3, "freeindx": 0)", plain, false},
      {run(2, 3, 1) + R"(, "totwin": 500, )" + coins, coinRun, true},
      {R"("freegame": 1, "freespin": 3, "freeindx": 1, "totwin": 500)", coinRun, false},
      {run(0, 3, 1) + R"(, "totwin": 500)", coinRun, false},
      {run(1, 3, 1) + R"(, "totwin": 500)", coinRun, false},
      {R"("freekind": 2, "freespin": 3, "freeindx": 1, "totwin": 500)", coinRun, false},
      {run(2, 3, 4) + R"(, "totwin": 500)", coinRun, false},
      {run(2, 3, -1) + R"(, "totwin": 500)", coinRun, false},
      {run(2, 3, 1) + R"(, "totwin": 600)", coinRun, false},   // Not the run's win so far.
      {run(2, 3, 1) + R"(, "totwin": "500")", coinRun, true},  // As text, as the model takes it.
      {run(2, 3, 1) + R"(, "totwin": true)", coinRun, false},
      {run(2, 3, 1) + R"(, "totwin": 500, )" + ExtrasJson(shifted), coinRun, false},
      {run(2, 3, 1) + R"(, "totwin": 500, )" + ExtrasJson(masked), coinRun, false},
      {run(2, 3, 1) + R"(, "totwin": 500, "extras": [4096, null, 0])", coinRun, false},
      {run(2, 3, 1) + R"(, "totwin": 500, "extras": 7)", coinRun, false},
      {run(2, 3, 1) + R"(, "totwin": 500)", coinRun, true},  // No board: paid as a plain win.
      {run(1, 3, 1), freeRun, true},
      {run(1, 3, 1) + R"(, "totwin": 700)", freeRun, true},
      {run(1, 3, 1) + R"(, "totwin": 600)", freeRun, false},  // Re-entry took another sum.
      {run(2, 3, 1) + ", " + coins, freeRun, false},
      {"", freeRun, false},
  };
  for (const Case& c : cases) {
    const std::optional<Json> answer = Json::Parse("{" + c.members + "}");
    ASSERT_TRUE(answer) << c.members;
    EXPECT_EQ(Slot66::AnswerFits(*answer, c.context), c.fits) << c.members;
  }
}

// ---- The machine

// A rise of half a turn or more turns the needle the whole way; a fall is set at once.
TEST_F(Slot66Test, TheClockClampsItsGaugeAndTurnsTheWholeWayForLargeRises) {
  Clock().SetGauge(1500, false);
  RunFor(1);
  EXPECT_EQ(Clock().progress(), 1200u);
  EXPECT_FLOAT_EQ(Fill(), 1);

  Clock().SetGauge(0, false);
  EXPECT_FLOAT_EQ(Fill(), 0);  // At once.
  EXPECT_FLOAT_EQ(Needle(), 151);

  Clock().SetGauge(100, false);
  RunFor(1);
  Clock().SetGauge(900, false);  // 121 down to -119: through the bottom, not the top.
  RunFor(0.35f);
  const float halfway = Needle();
  EXPECT_TRUE(halfway < 100 && halfway > -119) << halfway;
  RunFor(1);
  EXPECT_NEAR(Fill(), 0.75f, 1e-4);

  Clock().SetGauge(-5, false);
  EXPECT_EQ(Clock().progress(), 0u);
}

// A coin that stops on the board shows the server's prize in full: 99,999,999 line bets in
// single precision would have come to a round billion.
TEST_F(Slot66Test, ACoinOnTheBoardShowsTheServersPrizeExactly) {
  std::vector<int> board(15, 1);
  board[0] = C;
  SpinTo(board, ExtrasJson(CoinBoard({{0, 999'999'990}})));
  ASSERT_TRUE(RunUntil([&] { return !m_machine->reelController()->IsSpin(); }));
  const Symbol& coin = m_machine->reelController()->GetReel(0).GetSymbol(2);
  ASSERT_EQ(coin.ID(), C);
  const Ref<Slot66_BuckSymbol> buck = coin.GetNode().Get<Slot66_BuckSymbol>();
  ASSERT_TRUE(buck);
  EXPECT_EQ(buck->m_PrizeTexts.front()->GetText(), "999.99M");
}

// Every wild's flight lands in the clock and gives its object back; the last one sets the gauge.
TEST_F(Slot66Test, TheLastWildsFlightSetsTheGauge) {
  std::vector<int> board(15, 1);
  board[1] = W;
  board[8] = W;
  SpinTo(board, R"("gauge": 480)");
  RunToState(SlotState::IdleState);
  RunFor(2);
  EXPECT_EQ(Clock().progress(), 480u);
}

// A wild's flight sets off as it is, without an animation of its own.
TEST_F(Slot66Test, AWildsFlightSetsOffWithoutAnAnimation) {
  std::vector<int> board(15, 1);
  board[1] = W;
  SpinTo(board, R"("gauge": 480)");
  const Ref<Node> flights = m_machine->GetNode().Find("Stage/Board/Flights");
  ASSERT_TRUE(flights);
  Node* flyer = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    for (Node* child : flights->Children()) {
      if (child->IsActiveSelf()) flyer = child;
    }
    return flyer != nullptr;
  }));
  RunFor(0.1f);
  const Ref<Skeleton> skeleton = flyer->Get<Skeleton>();
  ASSERT_TRUE(skeleton);
  EXPECT_FALSE(skeleton->Current());
}

// A full clock calls the wheel with its intro before the wheel comes down, and the wheel's end
// plays the feature's ending over the wheel, which is still up; with no input the wheel turns by
// itself.
TEST_F(Slot66Test, TheWheelsIntroAndItsEndingAreShown) {
  SpinTo(std::vector<int>(15, 1), R"("pays": [{"line": -4, "pay": 0, "pos": 10}])");
  const Ref<Node> banner = m_machine->GetNode().Find("Front/ClockSpinIntro/Banner");
  const Ref<Node> sweep = m_machine->GetNode().Find("Front/BonusEnding/Sweep");
  ASSERT_TRUE(banner && sweep);
  const Ref<Node> wheel = m_machine->GetNode().Find("Front/Wheel");
  ASSERT_TRUE(RunUntil([&] { return banner->IsActiveInScene(); }, 10));
  EXPECT_EQ(wheel->Get<Slot66_WheelMinigame>()->wheelStatus(), Wheel::STATUS::HIDE);
  ASSERT_TRUE(RunUntil([&] { return sweep->IsActiveInScene(); }, 60));
  EXPECT_EQ(wheel->Get<Slot66_WheelMinigame>()->wheelStatus(), Wheel::STATUS::FIN);
  // Siblings draw in order: the glint comes after the wheel, not hidden behind it.
  const Ref<Node> ending = m_machine->GetNode().Find("Front/BonusEnding");
  EXPECT_GT(ending->SiblingIndex(), wheel->SiblingIndex());
}

// In the coin respin only the empty cells spin, and the first of them to stop waits longest.
TEST_F(Slot66Test, TheCoinRespinSpinsTheEmptyCellsOnly) {
  std::vector<int> board(15, 1);
  for (const int cell : {0, 3, 6, 7, 9, 12}) board[cell] = C;
  const std::map<int, int64_t> coins = {{0, 50}, {3, 20}, {6, 30}, {7, 40}, {9, 10}, {12, 20}};
  SpinTo(board, R"("freegame": 1, "freespin": 3, "freeindx": 0, "freekind": 2, )" +
                    ExtrasJson(CoinBoard(coins)));
  m_handler.Script(R"("syms": [1, 2, 4, 8, 1, 2, 4, 8, 1, 2, 4, 8, 1, 2, 4], )"
                   R"("freegame": 1, "freespin": 3, "freeindx": 1, "freekind": 2, )" +
                   ExtrasJson(CoinBoard(coins)));
  ASSERT_TRUE(RunUntil([&] {
    return m_machine->GetCurrentState() == SlotState::SpinState && Game().IsCoinRespin();
  }));
  const Ref<ReelController> cells = m_machine->reelController();
  ASSERT_EQ(cells->GetCount(), 15);
  std::vector<int> spinning;
  for (int c = 0; c < 15; ++c) {
    if (cells->GetReel(c).isSpin()) spinning.push_back(c);
  }
  EXPECT_THAT(spinning, ElementsAre(1, 2, 4, 5, 8, 10, 11, 13, 14));
  // Stopped column by column: cell 5 is the first open one.
  EXPECT_GT(cells->GetReelStopDelay(5), cells->GetReelStopDelay(10));
  EXPECT_TRUE(cells->GetReel(7).IsStickySymbol(0));

  // A stop takes along the next cells of the order while their indexes rise: 5 with 10, and 1
  // with 11 (6 between them is held).
  std::map<int, int64_t> slowsAt;
  int64_t frame = 0;
  cells->onSlowdownStart.Subscribe(this, [&](int reel, Reel& /*reel*/) { slowsAt[reel] = frame; });
  ASSERT_TRUE(RunUntil([&] {
    ++frame;
    return !cells->IsSpin();
  })) << "spinning "
      << [&] {
           std::string out;
           for (int c = 0; c < 15; ++c) out += cells->GetReel(c).isSpin() ? "1" : "0";
           return out + (m_model.spinResult ? " result" : " none") + " state " +
                  std::to_string(static_cast<int>(m_machine->GetCurrentState()));
         }();
  EXPECT_EQ(slowsAt.at(5), slowsAt.at(10));
  EXPECT_EQ(slowsAt.at(1), slowsAt.at(11));
  EXPECT_LT(slowsAt.at(5), slowsAt.at(1));
  EXPECT_FALSE(slowsAt.contains(7));
}

// An answer inside the coin respin that lost its kind would be played on the main reels, and
// one whose board lost its first entry would show a prize as a symbol; both fail as lost ones,
// with the board still spinning and no exception.
TEST_F(Slot66Test, ACoinRespinAnswerThatLostItsKindFails) {
  StartCoinRespin(kCoins, 3);
  PlayNext(R"("freegame": 1, "freespin": 3, "freeindx": 1, )" + ExtrasJson(CoinBoard(kCoins)));
  EXPECT_THAT(m_handler.TakeLog({"failure"}),
              ElementsAre("failure The result of the spin could not be read."));
  EXPECT_EQ(m_machine->reelController()->GetCount(), 15);
}

TEST_F(Slot66Test, ACoinRespinAnswerWhoseBoardLostAnEntryFails) {
  std::vector<int64_t> shifted = CoinBoard(kCoins);
  shifted.erase(shifted.begin());  // Cell 14 takes the 5,000 of cell 0.
  StartCoinRespin(kCoins, 3);
  PlayNext(R"("freegame": 1, "freespin": 3, "freeindx": 1, "freekind": 2, )" + ExtrasJson(shifted));
  EXPECT_THAT(m_handler.TakeLog({"failure"}),
              ElementsAre("failure The result of the spin could not be read."));
}

// The end of the coin respin pays the win that the run carried, the trigger's own pay among it,
// and the last board; a carried win that the answers played do not come to is not paid.
TEST_F(Slot66Test, TheCoinRespinPaysTheWinThatTheRunCarried) {
  StartCoinRespin(kCoins, 1, R"("pays": [{"line": -1, "pay": 30}], )");
  PlayNext(kLastAnswer + R"(, "totwin": 30)");
  std::vector<std::string> paid;
  ASSERT_TRUE(RunUntil(
      [&] {
        for (std::string& line : m_handler.TakeLog({"earn", "failure"})) paid.push_back(line);
        return !paid.empty();
      },
      180));
  RunFor(1);
  for (std::string& line : m_handler.TakeLog({"earn", "failure"})) paid.push_back(line);
  EXPECT_THAT(paid, ElementsAre("earn 200"));
}

TEST_F(Slot66Test, TheCoinRespinRefusesACarriedWinThatTheRunDidNotComeTo) {
  StartCoinRespin(kCoins, 1, R"("pays": [{"line": -1, "pay": 30}], )");
  PlayNext(kLastAnswer + R"(, "totwin": 999999)");
  EXPECT_THAT(m_handler.TakeLog({"failure", "earn"}),
              ElementsAre("failure The result of the spin could not be read."));
}

// Five coins by the coin board's cell 1 slow cell 2 with the coin effect, as on the main reels.
TEST_F(Slot66Test, TheCoinBoardAnticipatesTheNextCellAfterFiveCoins) {
  std::vector<int> board(15, 1);
  for (const int cell : {0, 3, 6, 7, 9, 12}) board[cell] = C;
  const std::map<int, int64_t> coins = {{0, 50}, {3, 20}, {6, 30}, {7, 40}, {9, 10}, {12, 20}};
  SpinTo(board, R"("freegame": 1, "freespin": 3, "freeindx": 0, "freekind": 2, )" +
                    ExtrasJson(CoinBoard(coins)));
  // The answer's own board has six coins on its first two columns.
  m_handler.Script(R"("syms": [4096, 4096, 4, 8, 1, 4096, 4096, 8, 1, 2, 4096, 4096, 8, 1, 2], )"
                   R"("freegame": 1, "freespin": 3, "freeindx": 1, "freekind": 2, )" +
                   ExtrasJson(CoinBoard(coins)));
  ASSERT_TRUE(RunUntil([&] {
    return m_machine->GetCurrentState() == SlotState::SpinState && Game().IsCoinRespin();
  }));
  const Ref<ReelController> cells = m_machine->reelController();
  const Ref<Node> effect = m_machine->GetNode().Find("Stage/Board/AccCoin");
  ASSERT_TRUE(effect);
  std::optional<float> slowedBy;
  bool shown = false;
  float effectX = 0;
  cells->onSlowdownEnd.Subscribe(this, [&](int reel, Reel& /*reel*/) {
    if (reel != 1 || slowedBy) return;
    slowedBy = cells->GetAdditionalDurationTime(2);
    shown = effect->IsActiveSelf();
    effectX = effect->WorldPosition().x;
  });
  ASSERT_TRUE(RunUntil([&] { return !cells->IsSpin(); }));
  ASSERT_TRUE(slowedBy);
  EXPECT_FLOAT_EQ(*slowedBy, 2.5f);
  EXPECT_TRUE(shown);
  EXPECT_FLOAT_EQ(effectX, cells->GetReel(2).GetNode().WorldPosition().x);
}

// A jackpot popup always offers collect, also for nothing won, so that the player can close it.
TEST_F(Slot66Test, TheJackpotPopupOffersCollectWhateverTheWin) {
  m_machine->StartRoutine(ShowPopupWith<Slot66_JackpotPopup>(
      Slot66::SLOT_JACKPOT_POPUP_ID, [](Slot66_JackpotPopup& popup) { popup.Init(30.0f); }));
  ASSERT_TRUE(
      RunUntil([] { return bool(PopupManager::Instance().GetPopup<Slot66_JackpotPopup>()); }));
  RunFor(1.5f);
  std::vector<std::string> usable;
  for (const Ref<Button>& button : PopupManager::Instance()
                                       .GetPopup<Slot66_JackpotPopup>()
                                       ->GetNode()
                                       .GetAllInChildren<Button>()) {
    if (button->IsUsable()) usable.push_back(button->GetNode().Name());
  }
  EXPECT_THAT(usable, ElementsAre("Collect"));
}

// Every number takes the scale step of the grand jackpot, whatever its own amount. A list is shown
// once; a short one updates the numbers that it reaches; a count cut short by hiding ends on its
// target.
TEST_F(Slot66Test, TheJackpotNumbersTakeTheGrandsStepAndShowEachListOnce) {
  const Ref<Node> display = m_machine->GetNode().Find("Front/Jackpots");
  const auto number = [&](int tier) {
    return display->Find(fmt::format("Tier{}/Amount", tier))->Get<Slot66_AnimatedNumberCount>();
  };
  const auto scale = [&](int tier) { return number(tier)->GetNode().LocalScale(); };
  constexpr float kBase = 1;  // The template's.

  const Progs eightDigits{12'345'678, 500'000, 80'000, 9'000};
  m_model.progs.Set(eightDigits);
  RunFor(1);
  for (int tier = 0; tier < 4; ++tier) {
    EXPECT_FLOAT_EQ(scale(tier).x, kBase + 8.0f / 320) << tier;
    EXPECT_FLOAT_EQ(scale(tier).y, kBase + 8.0f / 320) << tier;
    EXPECT_EQ(number(tier)->GetNumber(), static_cast<int64_t>(eightDigits[tier])) << tier;
  }
  EXPECT_EQ(number(0)->text()->GetText(), "12,345,678");

  // The same list again is passed over; a new one with the same amounts counts again.
  m_model.progs.Set(eightDigits);
  EXPECT_FALSE(number(0)->inRunning());
  m_model.progs.Set(Progs{12'345'678, 500'000, 80'000, 9'000});
  EXPECT_TRUE(number(0)->inRunning());
  RunFor(1);

  m_model.progs.Set(Progs{999'999, 40});
  RunFor(1);
  EXPECT_FLOAT_EQ(scale(0).x, kBase + 14.0f / 320);
  EXPECT_FLOAT_EQ(scale(1).x, kBase + 14.0f / 320);
  EXPECT_EQ(number(1)->GetNumber(), 40);
  EXPECT_FLOAT_EQ(scale(2).x, kBase + 8.0f / 320);
  EXPECT_EQ(number(2)->GetNumber(), 80'000);

  m_model.progs.Set(Progs{1'000'000'000'000, 2'000'000, 900'000, 500'000});
  RunFor(0.1);
  ASSERT_TRUE(number(0)->inRunning());
  EXPECT_FLOAT_EQ(scale(3).x, kBase - 7.0f / 320);
  number(0)->GetNode().SetActive(false);
  number(0)->GetNode().SetActive(true);
  EXPECT_EQ(number(0)->text()->GetText(), "1,000,000,000,000");
}

// A feature's result offers share from the total bet on to a player who is signed in, collect for
// any win and OK for none, in the feature's skin, and writes long amounts smaller.
TEST_F(Slot66Test, TheResultPopupsButtonsAndTypeFollowTheWin) {
  struct Case {
    Coins coins;
    bool signedIn;
    std::vector<std::string> buttons;
    float fontSize;
    std::string text;
  };
  constexpr Coins kTotalBet = 1'000;
  const Case cases[] = {
      {0, false, {"OK"}, 32, "0"},
      {500, false, {"Collect"}, 32, "500"},
      {9'999'999, false, {"Collect"}, 32, "9,999,999"},
      {12'000'000'000, false, {"Collect"}, 26, "12,000,000,000"},
      {0, true, {"OK"}, 32, "0"},
      {500, true, {"Collect"}, 32, "500"},
      {50'000'000, true, {"Share", "Collect"}, 30, "50,000,000"},
      {5'000'000'000, true, {"Share", "Collect"}, 28, "5,000,000,000"},
  };
  int shown = 0;
  for (const Case& c : cases) {
    if (c.signedIn && User::Me().IsGuest()) {
      Service<Facebook>().Init({}, {}, {});
      RunFor(1);
      User::Me().SetFBInfo(FBInfo{});
      ASSERT_FALSE(User::Me().IsGuest());
    }
    const auto type =
        shown++ % 2 == 0 ? Slot66::FEATURE_TYPE::FREE_SPIN : Slot66::FEATURE_TYPE::COIN_RESPIN;
    const RoutineHandle showing = m_machine->StartRoutine(ShowPopup<Slot66_BonuspinResultPopup>(
        Slot66::SLOT_BONUSPINRESULT_POPUP_ID, c.coins, kTotalBet, type, 30.0f));
    RunFor(0.5);
    const Ref<Slot66_BonuspinResultPopup> popup =
        PopupManager::Instance().GetPopup<Slot66_BonuspinResultPopup>();
    ASSERT_TRUE(popup);
    EXPECT_EQ(ShownButtons(popup->GetNode()), c.buttons) << c.coins << " " << c.signedIn;
    const bool free = type == Slot66::FEATURE_TYPE::FREE_SPIN;
    const Ref<Node> amount =
        popup->GetNode().Find(free ? "Body/Panel/Win/FreeCoins" : "Body/Panel/Win/CoinCoins");
    EXPECT_TRUE(amount->IsActiveSelf());
    EXPECT_FALSE(popup->GetNode()
                     .Find(free ? "Body/Panel/Win/CoinCoins" : "Body/Panel/Win/FreeCoins")
                     ->IsActiveSelf());
    EXPECT_EQ(amount->Get<Text>()->GetText(), c.text);
    EXPECT_FLOAT_EQ(amount->Get<Text>()->FontSize(), c.fontSize) << c.coins;
    popup->Close();
    ASSERT_TRUE(RunUntil([&] { return !showing.IsRunning(); }, 2));
  }
}

// The start popup's button plays the closing fade first, while Space closes it at once; the
// respin banner stays long enough to be read and closes itself long before its timer.
TEST_F(Slot66Test, TheStartPopupAndTheBannerCloseAsTheirButtonsSay) {
  const auto start = [this] {
    return m_machine->StartRoutine(ShowPopup<Slot66_BonuspinPopup>(
        Slot66::SLOT_BONUSPIN_POPUP_ID, Slot66::FEATURE_TYPE::COIN_RESPIN, 30.0f));
  };
  RoutineHandle showing = start();
  RunFor(0.5);
  const Ref<Slot66_BonuspinPopup> popup = PopupManager::Instance().GetPopup<Slot66_BonuspinPopup>();
  ASSERT_TRUE(popup);
  EXPECT_TRUE(popup->GetNode().Find("Body/Panel/Coin")->IsActiveSelf());
  EXPECT_FALSE(popup->GetNode().Find("Body/Panel/Free")->IsActiveSelf());
  popup->GetNode().Find("Body/Panel/Start")->GetInChildren<Button>()->Click();
  RunFor(0.1);
  EXPECT_TRUE(showing.IsRunning());
  RunFor(0.4);
  EXPECT_FALSE(showing.IsRunning());

  showing = start();
  RunFor(1);
  Press(Key::Space);
  RunFor(0.1);  // Less than the closing fade.
  EXPECT_FALSE(showing.IsRunning());

  const RoutineHandle banner = m_machine->StartRoutine(
      ShowPopup<Slot66_RespinPopup>(Slot66::SLOT_RESPIN_POPUP_ID, false, 30.0f));
  RunFor(0.1);
  const Ref<Slot66_RespinPopup> respin = PopupManager::Instance().GetPopup<Slot66_RespinPopup>();
  ASSERT_TRUE(respin);
  EXPECT_TRUE(respin->GetNode().Find("Body/Panel/Retrigger")->IsActiveSelf());
  EXPECT_FALSE(respin->GetNode().Find("Body/Panel/Respin")->IsActiveSelf());
  RunFor(0.7);  // It stays a moment, to be read.
  EXPECT_TRUE(banner.IsRunning());
  EXPECT_TRUE(RunUntil([&] { return !banner.IsRunning(); }, 2));
}

class Slot66EnteringTest : public GameTest {};

// Before the bet guide has closed no spin is played, and whoever asked hears so.
TEST_F(Slot66EnteringTest, ASpinBeforeTheIntroIsOverIsRefused) {
  // A run in progress lets the entering return before the guide has closed.
  Enter(66, R"("freegame": 1, "freespin": 3, "freeindx": 1, "freekind": 1)");
  std::optional<bool> answer;
  m_machine->Spin(
      SpinOptions{.onCompleteCallback = Callback<bool>::Unowned([&](bool ok) { answer = ok; })});
  ASSERT_TRUE(answer);
  EXPECT_FALSE(*answer);
}

// In free spins the win box shows what the run had come to before the spin and the spin's line
// win: its pays off the lines are the run's total's own, and come after.
TEST_F(Slot66EnteringTest, AFreeSpinsWinBoxLeavesOutThePaysOffTheLines) {
  Enter(66, R"("freegame": 1, "freespin": 3, "freeindx": 1, "freekind": 1, "totwin": 1000)");
  const auto guide = [] { return PopupManager::Instance().GetPopup<Slot66_BetguidePopup>(); };
  ASSERT_TRUE(RunUntil([&] { return bool(guide()); }));
  // The run goes on by itself once the guide has closed, with this answer.
  m_handler.Script(R"("syms": [16, 16, 16, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1], )"
                   R"("freegame": 1, "freespin": 3, "freeindx": 2, "freekind": 1, "totwin": 1000, )"
                   R"("pays": [{"line": 0, "pay": 30, "pos": 7}, {"line": -1, "pay": 20}])");
  RunFor(1);
  m_handler.TakeLog();
  guide()->Close();
  RunFor(10);  // The spin, its result, and the next spin, which waits for its answer.
  ASSERT_EQ(m_model.totalFreespinWinCoin.Get(), 1050u);
  EXPECT_THAT(m_handler.TakeLog({"win"}), ElementsAre("win 1030"));
}

// Re-entry into a run whose kind, counters or board the enter answer lost cannot go on: the first
// spin leaves, once, and asks the server for nothing.
class Slot66ReentryTest : public GameTest, public testing::WithParamInterface<const char*> {};

TEST_P(Slot66ReentryTest, ARunThatCannotBeReadIsLeftAtTheFirstSpin) {
  StartEntering(66, GetParam());
  RunToState(SlotState::IdleState);
  RunFor(3);
  EXPECT_THAT(m_handler.TakeLog({"failure", "request next", "request spin"}),
              ElementsAre("failure The running feature could not be read."));
}

INSTANTIATE_TEST_SUITE_P(
    Damaged, Slot66ReentryTest,
    testing::Values(R"("freegame": 1, "freespin": 3, "freeindx": 1, "freekind": 0)",
                    R"("freegame": 1, "freespin": 3, "freeindx": 4, "freekind": 1)",
                    R"("freegame": 1, "freespin": 3, "freeindx": 1, "freekind": 2, )"
                    R"("extras": [5000, 0, 0])"));

}  // namespace
}  // namespace lumora
