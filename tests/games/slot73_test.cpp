#include "games/slot73/slot73.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <map>

#include "app/framework/scenes/vesk_scene.h"
#include "framework/popups/popup_manager.h"
#include "games/slot73/slot73_displays.h"
#include "games/slot73/slot73_popups.h"
#include "platform/animation/skeleton.h"
#include "platform/ui/button.h"
#include "slot/kit/popups/show_popup.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using JackpotType = Slot73::JackpotType;
using FeatureType = Slot73::FeatureType;

constexpr char kProgs[] = R"("progn": 4, "progs": [50000, 20000, 8000, 3000])";
constexpr int W = Slot73::SYMBOL_WILD_ID;
constexpr int S = Slot73::SYMBOL_SCATTER_ID;
constexpr int F = Slot73::SYMBOL_FIREWORK_ID;

Extras ExtrasOf(std::vector<int64_t> values) {
  Extras extras = Extras::OfSize(0);
  for (const int64_t value : values) extras.push_back(value);
  return extras;
}

PaylineHitInfo Pay(int line, Coins pay, int jackpot = -1, Coins prog = 0) {
  PaylineHitInfo info;
  info.line = line;
  info.pay = pay;
  info.jackpot = jackpot;
  info.prog = prog;
  return info;
}

SpinResult ResultWith(std::vector<PaylineHitInfo> pays) {
  SpinResult result;
  result.progs = Progs::OfSize(0);
  for (const Coins amount : {50000, 20000, 8000, 3000}) result.progs.push_back(amount);
  result.paylineHitDataList = SharedList<PaylineHitInfo>::OfSize(0);
  for (const PaylineHitInfo& pay : pays) result.paylineHitDataList.push_back(pay);
  return result;
}

// ---- The rules

TEST(Slot73RulesTest, TheFeatureIsTheFirstExtraAndNoneWithoutExtras) {
  EXPECT_EQ(Slot73::FeatureOf({}), FeatureType::NONE);
  EXPECT_EQ(Slot73::FeatureOf(ExtrasOf({})), FeatureType::NONE);
  EXPECT_EQ(Slot73::FeatureOf(ExtrasOf({2})), FeatureType::FEATURE_RANDOM);
  EXPECT_EQ(Slot73::FeatureOf(ExtrasOf({3, 0, 2048})), FeatureType::FEATURE_JACKPOT);
}

// The last line -2 pay that matches an amount names the jackpot; a pay of no amount names none.
// The amounts are the model's: the answer need not carry them.
TEST(Slot73RulesTest, TheJackpotIsTheProgsEntryThatALineMinus2PayEquals) {
  const std::pair<std::vector<PaylineHitInfo>, JackpotType> cases[] = {
      {{Pay(-2, 50000)}, JackpotType::GRAND},
      {{Pay(-2, 3000)}, JackpotType::MINOR},
      {{Pay(-2, 1234)}, JackpotType::NONE},
      {{Pay(3, 20000)}, JackpotType::NONE},
      {{Pay(-2, 8000), Pay(-2, 20000)}, JackpotType::MEGA},
      {{Pay(-2, 8000), Pay(-2, 1)}, JackpotType::MAJOR},
      {{}, JackpotType::NONE}};
  for (const auto& [pays, type] : cases) {
    SpinResult result = ResultWith(pays);
    const Progs progs = std::exchange(result.progs, Progs());
    EXPECT_EQ(Slot73::JackpotTypeOf(progs, result), type) << pays.size();
  }
}

// `jackpot` 6 to 9 write MINOR to GRAND; another code writes nothing but still gives the copy.
TEST(Slot73RulesTest, AJackpotWinWritesItsNewAmountIntoItsEntry) {
  const Progs before = ResultWith({}).progs;
  const std::pair<int, std::vector<Coins>> cases[] = {{9, {100, 20000, 8000, 3000}},
                                                      {8, {50000, 100, 8000, 3000}},
                                                      {7, {50000, 20000, 100, 3000}},
                                                      {6, {50000, 20000, 8000, 100}},
                                                      {5, {50000, 20000, 8000, 3000}}};
  for (const auto& [code, after] : cases) {
    const std::optional<Progs> progs =
        Slot73::ProgsAfterWin(ResultWith({Pay(1, 40), Pay(-2, 3000, code, 100)}), before);
    ASSERT_TRUE(progs) << code;
    EXPECT_EQ(std::vector<Coins>(progs->begin(), progs->end()), after) << code;
  }
  EXPECT_FALSE(Slot73::ProgsAfterWin(ResultWith({Pay(1, 40), Pay(-2, 3000, 0)}), before));
  // Only the first pay with a jackpot counts, and a short list is not overrun.
  Progs shortList = Progs::OfSize(0);
  shortList.push_back(7);
  const std::optional<Progs> progs =
      Slot73::ProgsAfterWin(ResultWith({Pay(-2, 3000, 6, 100), Pay(-2, 50000, 9, 200)}), shortList);
  ASSERT_TRUE(progs);
  EXPECT_THAT(std::vector<Coins>(progs->begin(), progs->end()), ElementsAre(7));
}

// The block is read from the top; the reels count their rows from the bottom.
TEST(Slot73RulesTest, TheWildsBlockIsReadFromTheTopAndShortExtrasLeaveTheRestEmpty) {
  std::vector<int64_t> values = {2, 0};
  for (int cell = 0; cell < 15; ++cell) values.push_back(cell == 1 || cell == 12 ? W : 0);
  const auto symbols = Slot73::FeatureSymbolsOf(ExtrasOf(values), 5, 3);
  EXPECT_EQ(symbols[1][2], W);  // Cell 1: reel 1, top row.
  EXPECT_EQ(symbols[2][0], W);  // Cell 12: reel 2, bottom row.
  EXPECT_EQ(Slot73::WildsOf(symbols).size(), 2U);
  EXPECT_EQ(Slot73::WildsOf(symbols)[0].reelIndex, 1);
  EXPECT_EQ(Slot73::WildsOf(symbols)[0].symbolIndex, 2);

  // Three cells only: the top-left three of the bottom-up order, which are all empty here.
  const auto few = Slot73::FeatureSymbolsOf(ExtrasOf({2, 0, W, W, W}), 5, 3);
  EXPECT_THAT(Slot73::WildsOf(few), IsEmpty());
  const auto none = Slot73::FeatureSymbolsOf(ExtrasOf({2, 0}), 5, 3);
  EXPECT_THAT(Slot73::WildsOf(none), IsEmpty());
}

TEST(Slot73RulesTest, ThePotHasThreeSizesOfAGaugeStepOf1666) {
  const std::pair<int64_t, int> cases[] = {{0, 1},    {1, 1},    {1666, 1}, {1667, 2},
                                           {3332, 2}, {3333, 3}, {5000, 3}, {90000, 3}};
  for (const auto& [gauge, size] : cases) {
    EXPECT_EQ(Slot73_FrogPot::GaugeToIndex(gauge, 5000, 3), size) << gauge;
  }
  EXPECT_EQ(Slot73_FrogPot::GetFrogAniName(1, "idle"), "type01_idle");
  EXPECT_EQ(Slot73_FrogPot::GetFrogAniName(3, "fu"), "type03_fu");
}

TEST(Slot73RulesTest, ACoinsSkinIsItsJackpotsNameAndNoneForAnother) {
  EXPECT_EQ(Slot73_JackpotCoin::GetCoinSkin(0), "grand");
  EXPECT_EQ(Slot73_JackpotCoin::GetCoinSkin(3), "minor");
  EXPECT_EQ(Slot73_JackpotCoin::GetCoinSkin(-1), "");
  EXPECT_EQ(Slot73_JackpotCoin::GetCoinSkin(4), "");
}

// ---- The machine

class Slot73Test : public GameTest {
 protected:
  void EnterWithGauge(int gauge) {
    m_handler.betMembers = fmt::format(R"("gauge": {})", gauge);
    Enter(73, kProgs);
    // The fireworks look for their machine in the running scene.
    m_machine->GetNode().SetParent(&Node::Create("Scene").Add<VeskScene>().GetNode());
  }
  Slot73& Machine() const { return *m_machine.As<Slot73>(); }
  Slot73_FrogPot& Pot() const {
    return *m_machine->GetNode().GetInChildren<Slot73_FrogPot>(Inactive::Include);
  }
  Slot73_MiniGame& Board() const {
    return *m_machine->GetNode().GetInChildren<Slot73_MiniGame>(Inactive::Include);
  }
  std::vector<Ref<Button>> Coins_() const {
    return Board().GetNode().GetAllInChildren<Button>(Inactive::Include);
  }
  std::string PotAnimation() const {
    const auto playing = m_machine->GetNode().Find("Front/FrogPot/Pot")->Get<Skeleton>()->Current();
    return playing ? playing->Name() : "";
  }
  static Cells Plain() { return {1, 2, 4, 8, 16, 2, 4, 8, 16, 1, 4, 8, 16, 1, 2}; }
};

TEST_F(Slot73Test, EnteringShowsTheGaugeAtOnceAndTheReelsOnlyWithTheIntro) {
  EnterWithGauge(2000);
  EXPECT_EQ(Pot().currentIndex(), 2);
  EXPECT_EQ(PotAnimation(), "type02_idle");
  EXPECT_TRUE(m_machine->reelController()->GetNode().IsActiveSelf());
  EXPECT_FALSE(Machine().isIntroPending());
}

// A landed firework flies to the pot; on arrival the pot changes size and pulses; the symbol
// rests again afterwards unless the win display has lit it.
TEST_F(Slot73Test, AFireworkFlightGrowsThePotAndHandsItsSymbolBack) {
  EnterWithGauge(0);
  ASSERT_EQ(Pot().currentIndex(), 1);
  Cells board = Plain();
  board[2] = F;
  SpinTo(board, R"("gauge": 2000)");
  RunToState(SlotState::EndSpinState);
  EXPECT_TRUE(RunUntil([this] { return Machine().AreFlightsUnderWay(); }, 1));
  EXPECT_EQ(Pot().currentIndex(), 1);
  ASSERT_TRUE(RunUntil([this] { return Pot().currentIndex() == 2; }, 2));
  Step(2);
  EXPECT_EQ(PotAnimation(), "type01_in");  // The change first, named by the size it leaves.
  ASSERT_TRUE(RunUntil([this] { return PotAnimation() == "type02_fu"; }, 2));
  ASSERT_TRUE(RunUntil([this] { return !Machine().AreFlightsUnderWay(); }, 3));
  const Ref<Symbol> firework = m_machine->reelController()->GetReel(2).FindSymbol(2);
  ASSERT_TRUE(firework);
  EXPECT_EQ(firework->GetState(), SymbolState::NORMAL);
  RunToState(SlotState::IdleState);
}

TEST_F(Slot73Test, TwoFlightsInOneFrameQueueTheirPotAnimationsOneAfterTheOther) {
  EnterWithGauge(0);
  Pot().AddFrogAnimation(4000);  // A change from 1 and a pulse of 3.
  Pot().AddFrogAnimation(4000);  // A pulse of 3 alone.
  EXPECT_EQ(Pot().pendingAnimations(), 3);
  Step();
  EXPECT_EQ(PotAnimation(), "type01_in");
  Step(5);
  EXPECT_EQ(Pot().pendingAnimations(), 2);  // Held while the size changes.
  ASSERT_TRUE(RunUntil([this] { return Pot().pendingAnimations() == 0; }, 3));
  EXPECT_EQ(PotAnimation(), "type03_fu");
  // Down from 3 to 2 plays the change of size 2, which is as far as the names go.
  Pot().AddFrogAnimation(2000);
  Step();
  EXPECT_EQ(PotAnimation(), "type02_in");
}

// A scatter is heard on reels 0 to 2, on reel 3 after one and on reel 4 after two; otherwise the
// reel lands with its stop sound.
TEST_F(Slot73Test, AScatterIsHeardOnTheLastReelsOnlyAfterEnoughEarlierOnes) {
  EnterWithGauge(0);
  // Cells of scatters, and how many of them are heard.
  const std::pair<std::vector<int>, int> cases[] = {
      {{3}, 0},
      {{0, 14}, 1},
      {{0, 8}, 2},
      {{0, 8, 14}, 3},
      {{1, 7, 13}, 3},
      // A reel counts once, however many scatters it shows.
      {{0, 5, 4}, 1},
      {{0, 5, 3, 4}, 3}};
  for (const auto& [cells, heard] : cases) {
    Cells board = Plain();
    for (const int cell : cells) board[cell] = S;
    SpinTo(board);
    RunToState(SlotState::EndSpinState);
    EXPECT_EQ(Machine().scatterCount(), heard) << cells.size();
    RunToState(SlotState::IdleState);
  }
}

// The frog's wilds land on the cells of the block; a second feature with short extras throws none
// of them again.
TEST_F(Slot73Test, RandomWildsLandOnTheirCellsAndShortExtrasThrowNothing) {
  EnterWithGauge(0);
  std::string extras = "2, 0";
  for (int cell = 0; cell < 15; ++cell) extras += cell == 6 || cell == 13 ? ", 2048" : ", 0";
  SpinTo(Plain(), fmt::format(R"("extras": [{}])", extras));
  RunToState(SlotState::ResultState);
  ASSERT_TRUE(RunUntil([this] { return ShownIds()[6] == W && ShownIds()[13] == W; }, 10));
  EXPECT_THAT(CellsIn(SymbolState::ETC_2), ElementsAre(6, 13));
  RunToState(SlotState::IdleState);

  SpinTo(Plain(), R"("extras": [2])");
  RunToState(SlotState::ResultState);
  RunFor(6);
  EXPECT_EQ(ShownIds(), Plain());
  for (const auto& column : Machine().featureSymbolIds()) {
    for (const int id : column) EXPECT_EQ(id, 0);
  }
  RunToState(SlotState::IdleState);
}

// A cell whose id the game does not define throws nothing there, and the others still land.
TEST_F(Slot73Test, RandomWildsOfIdsTheGameDoesNotDefineAreDropped) {
  EnterWithGauge(0);
  std::string extras = "2, 0";
  for (int cell = 0; cell < 15; ++cell) {
    extras += cell == 6 ? ", 2048" : cell == 7 ? ", 20001" : cell == 8 ? ", -5" : ", 0";
  }
  SpinTo(Plain(), fmt::format(R"("extras": [{}])", extras));
  RunToState(SlotState::ResultState);
  ASSERT_TRUE(RunUntil([this] { return ShownIds()[6] == W; }, 10));
  RunToState(SlotState::IdleState);
  Cells expected = Plain();
  expected[6] = W;
  EXPECT_EQ(ShownIds(), expected);
}

TEST_F(Slot73Test, RandomWildsDoNotComeWithAJackpot) {
  EnterWithGauge(0);
  std::string extras = "2, 0";
  for (int cell = 0; cell < 15; ++cell) extras += cell == 6 ? ", 2048" : ", 0";
  SpinTo(Plain(),
         fmt::format(R"("extras": [{}], "pays": [{{"line": -2, "pay": 3000, "jackpot": 6}}], {})",
                     extras, kProgs));
  RunToState(SlotState::IdleState);
  EXPECT_EQ(ShownIds(), Plain());
  EXPECT_FALSE(Board().GetNode().IsActiveSelf());  // Nor a pick: that is feature 3.
}

// The coins come out in rows as the frog throws them; every pick turns the next coin until the
// third of the won jackpot, and then every other coin turns too: each jackpot shows three times.
TEST_F(Slot73Test, ThePickShowsTheWonJackpotThriceByTheNinthPickAndTurnsTheRest) {
  EnterWithGauge(0);
  SpinTo(Plain(),
         fmt::format(R"("extras": [3], "pays": [{{"line": -2, "pay": 8000, "jackpot": 7}}], {})",
                     kProgs));
  ASSERT_TRUE(RunUntil([this] { return Board().IsMinigameReady(); }, 10));
  const std::vector<Ref<Button>> coins = Coins_();
  ASSERT_EQ(coins.size(), 12U);
  coins[0]->Click();  // Before the frog has thrown it.
  EXPECT_THAT(Board().revealedTiers(), IsEmpty());
  ASSERT_TRUE(RunUntil([&] { return coins[11]->GetNode().IsActiveSelf(); }, 3));
  int picks = 0;
  while (!Board().IsComplete()) {
    ASSERT_LT(picks, 9);
    coins[picks]->Click();
    ++picks;
  }
  EXPECT_GE(picks, 3);
  EXPECT_EQ(Board().revealedTiers()[picks - 1], 2);  // The third major.
  std::map<std::string, int> skins;
  for (const Ref<Button>& coin : coins) ++skins[JackpotPickBoard::FaceOf(*coin)->Skin()];
  EXPECT_EQ(skins,
            (std::map<std::string, int>{{"grand", 3}, {"mega", 3}, {"major", 3}, {"minor", 3}}));
  coins[11]->Click();  // After the match.
  EXPECT_EQ(Board().revealedTiers().size(), 12U);

  ASSERT_TRUE(
      RunUntil([] { return bool(PopupManager::Instance().GetPopup<Slot73_JackpotPopup>()); }, 10));
  EXPECT_THAT(m_handler.TakeLog({"popup"}), ElementsAre("popup coins 8000", "popup closed"));
  for (const Ref<Button>& coin : coins) {
    EXPECT_FALSE(coin->GetNode().IsActiveSelf());
    EXPECT_EQ(JackpotPickBoard::FaceOf(*coin)->Skin(), "default");
  }
  RunToState(SlotState::IdleState);
  EXPECT_THAT(m_handler.TakeLog({"earn"}), ElementsAre("earn 8000"));
}

// The popup counts its amount from its art's "nostart" and closes at "bgend", once a showing also
// when it opens again; an art that never ends it is closed by the timer.
TEST_F(Slot73Test, TheJackpotPopupCountsAtItsArtsEventAndClosesAtItsEnd) {
  EnterWithGauge(0);
  for (int showing = 0; showing < 2; ++showing) {
    int closes = 0;
    Ref<Slot73_JackpotPopup> shown;
    m_machine->StartRoutine(ShowPopupWith<Slot73_JackpotPopup>(
        Slot73::SLOT_JACKPOT_POPUP_ID, [&](Slot73_JackpotPopup& popup) {
          shown = &popup;
          popup.Init(1, 20000, 30, {&popup, [&closes] { ++closes; }});
        }));
    ASSERT_TRUE(RunUntil([&shown] { return bool(shown); }, 1));
    Node& amount = *shown->GetNode().Find("Body/Panel/Win/Coins");
    EXPECT_FALSE(amount.IsActiveSelf());
    RunFor(1);
    EXPECT_TRUE(amount.IsActiveSelf());
    EXPECT_EQ(shown->GetNode().Find("Body")->Get<Skeleton>()->Skin(), "mega");
    RunFor(6);
    EXPECT_EQ(closes, 1) << showing;
    RunFor(2);
    EXPECT_EQ(closes, 1) << showing;
  }
}

// The Space key closes neither the free games' start nor their total: only their buttons and
// their timers do.
TEST_F(Slot73Test, SpaceClosesNoPopupOfTheFreeGames) {
  EnterWithGauge(0);
  const RoutineHandle popups[] = {
      m_machine->StartRoutine(
          ShowPopup<Slot73_FreespinsPopup>(Slot73::SLOT_FREESPIN_POPUP_ID, 30.0f)),
      m_machine->StartRoutine(
          ShowPopup<Slot73_TotalPopup>(Slot73::SLOT_TOTAL_POPUP_ID, Coins{500}, Coins{10}, 30.0f)),
  };
  RunFor(4);
  for (int press = 0; press < 3; ++press) Press(Key::Space);
  RunFor(1);
  EXPECT_TRUE(popups[0].IsRunning());
  EXPECT_TRUE(popups[1].IsRunning());
}

// The start's "loop" begins a second in, with its button, and the total's at its appear time (1.2 s
// in its template), whenever their "start" ends.
TEST_F(Slot73Test, TheRunsPopupsLoopFromTheirButtonsTime) {
  EnterWithGauge(0);
  Ref<Popup> shown[2];
  m_machine->StartRoutine(ShowPopupWith<Slot73_FreespinsPopup>(Slot73::SLOT_FREESPIN_POPUP_ID,
                                                               [&](Slot73_FreespinsPopup& popup) {
                                                                 shown[0] = &popup;
                                                                 popup.Init(30.0f);
                                                               }));
  m_machine->StartRoutine(
      ShowPopupWith<Slot73_TotalPopup>(Slot73::SLOT_TOTAL_POPUP_ID, [&](Slot73_TotalPopup& popup) {
        shown[1] = &popup;
        popup.Init(Coins{500}, Coins{10}, 30.0f);
      }));
  ASSERT_TRUE(RunUntil([&shown] { return shown[0] && shown[1]; }, 1));
  const auto playing = [&shown](int i) {
    const auto current = shown[i]->GetNode().Find("Body")->Get<Skeleton>()->Current();
    return current ? current->Name() : "";
  };
  RunFor(0.8f);
  EXPECT_NE(playing(0), "loop");
  EXPECT_NE(playing(1), "loop");
  RunFor(0.3f);
  EXPECT_EQ(playing(0), "loop");
  EXPECT_NE(playing(1), "loop");
  RunFor(0.2f);
  EXPECT_EQ(playing(1), "loop");
}

// The pays replay behind the big-win popup from its opening, and no longer once it has closed,
// also on the spin that starts the run, whose popup then shows over resting symbols.
TEST_F(Slot73Test, ThePaysReplayBehindTheBigWinPopupFromItsOpeningUntilItCloses) {
  EnterWithGauge(0);
  RunToState(SlotState::IdleState);
  Cells board = Plain();
  for (const int cell : {5, 6, 7, 8}) board[cell] = 128;
  for (const int cell : {0, 2, 14}) board[cell] = S;
  m_handler.TakeLog();
  SpinTo(board, R"("freegame": 1, "freespin": 3, "freeindx": 0,
                   "pays": [{"line": 1, "pay": 50000000, "pos": 480}])");
  const auto logs = [this](std::string_view line) {
    return std::ranges::count(m_handler.TakeLog({"popup"}), std::string(line)) > 0;
  };
  ASSERT_TRUE(RunUntil([&] { return logs("popup big win 50000000"); }, 10));
  RunFor(0.4);  // Of the popup's second.
  EXPECT_THAT(CellsIn(SymbolState::HIT), ElementsAre(5, 6, 7, 8));
  ASSERT_TRUE(RunUntil([&] { return logs("popup closed"); }, 2));
  ASSERT_TRUE(RunUntil(
      [] { return bool(PopupManager::Instance().GetPopup<Slot73_FreespinsPopup>()); }, 10));
  RunFor(1.5);
  EXPECT_THAT(CellsIn(SymbolState::HIT), IsEmpty());  // The popup put every symbol back.
}

// In a run the box shows the run's total less the jackpot, since the total holds the line win.
TEST_F(Slot73Test, InARunTheJackpotSpinsLineWinShowsAsTheRunsTotalLessTheJackpot) {
  EnterWithGauge(0);
  RunToState(SlotState::IdleState);
  m_model.isFreeSpin.Set(true);
  m_model.isFreeSpinEnd.Set(false);
  m_model.freeSpins.Set(4);
  m_model.freeSpinCount.Set(1);
  m_model.totalFreespinWinCoin.Set(1000);
  m_handler.TakeLog();
  Cells board = Plain();
  board[5] = board[6] = board[7] = 8;
  m_handler.Script(fmt::format(
      R"("freegame": 1, "freespin": 4, "freeindx": 2, "syms": [{}], "pays": [{{"line": 1, "pay": 200, "pos": 224}},
          {{"line": -2, "pay": 3000, "jackpot": 6}}], {})",
      fmt::join(board, ","), kProgs));
  RunToState(SlotState::ResultState);
  EXPECT_EQ(m_model.totalFreespinWinCoin.Get(), 4200u);
  RunToState(SlotState::EndResultState);
  const std::vector<std::string> shown = m_handler.TakeLog({"win"});
  EXPECT_TRUE(std::ranges::count(shown, "win 1200") > 0)
      << fmt::format("{}", fmt::join(shown, "; "));
  EXPECT_EQ(std::ranges::count(shown, "win 1400"), 0);  // The line win counted twice.
}

}  // namespace
}  // namespace lumora
