#include "games/slot87/slot87.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "app/framework/scenes/vesk_scene.h"
#include "framework/popups/popup_manager.h"
#include "games/slot87/slot87_meter.h"
#include "games/slot87/slot87_popups.h"
#include "platform/animation/skeleton.h"
#include "platform/render/renderer.h"
#include "platform/render/world_text.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "slot/app/screen/slot_ui.h"
#include "slot/kit/popups/show_popup.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

constexpr int L = Slot87::SYMBOL_BONUS_ID;
constexpr int S = Slot87::SYMBOL_SCATTER_ID;
constexpr int F = Slot87::SYMBOL_BOE_ID;
constexpr int C = 1024;  // The captain.
constexpr Coins kLineBet = 10;
constexpr int64_t kMeterOfBet = 2500;

std::string ExtrasWith(const std::vector<std::pair<int, int64_t>>& cells, int size = 15) {
  std::vector<int64_t> values(size, 0);
  for (const auto& [cell, coins] : cells) values[cell] = coins;
  return fmt::format(R"("extras": [{}])", fmt::join(values, ","));
}

class Slot87Test : public GameTest {
 protected:
  void SetUp() override {
    // The meter of the bet comes with the bet's answer.
    m_handler.betMembers = fmt::format(R"("progn": 1, "progs": [{}])", kMeterOfBet);
    Enter(87, m_handler.betMembers);
    // The lanterns look for their machine in the running scene.
    m_machine->GetNode().SetParent(&Node::Create("Scene").Add<VeskScene>().GetNode());
    // The meter hears the screen's events, as the slot screen tells them.
    Node& screen = Node::Create("UI");
    Node::Create("Canvas", screen).Add<Canvas>();
    m_ui = screen.Add<SlotUI>();
    m_ui->slot = m_machine;
    Meter().OnInitSlotUI(*m_ui);
    Meter().OnBetChange(m_model.totalBet.Get());
  }
  Ref<SlotUI> m_ui;
  Slot87& Machine() const { return *m_machine.As<Slot87>(); }
  Slot87_HUD& Meter() const {
    return *m_machine->GetNode().GetInChildren<Slot87_HUD>(Inactive::Include);
  }
  Symbol& At(int cell) const {
    return m_machine->reelController()->GetReel(cell % 5).GetSymbol(2 - cell / 5);
  }
  Ref<Slot87_BonusSymbol> LanternAt(int cell) const {
    return At(cell).GetNode().Get<Slot87_BonusSymbol>();
  }
  static Cells Plain() { return {1, 2, 4, 8, 16, 2, 4, 8, 16, 1, 4, 8, 16, 1, 2}; }
  void Play(const Cells& board, const std::string& members) {
    SpinTo(board, members);
    RunToState(SlotState::IdleState);
  }
};

// A lantern shows the server's prize of its cell in whole line bets; its coins and those of every
// other cell fly into the meter, which starts from the bet's `progs[0]`.
TEST_F(Slot87Test, LanternsThatComeToRestFeedTheMeterWithTheCellsPrizes) {
  EXPECT_EQ(Meter().currentBonus(), kMeterOfBet);
  Cells board = Plain();
  board[1] = L;
  board[8] = L;
  SpinTo(board, ExtrasWith({{1, 55}, {8, 120}, {14, 7}}));
  RunToState(SlotState::ResultState);
  ASSERT_TRUE(RunUntil([this] { return Meter().currentBonus() != kMeterOfBet; }, 2));
  EXPECT_EQ(Meter().currentBonus(), kMeterOfBet + 55 + 120 + 7);
  EXPECT_EQ(LanternAt(1)->prize().At(kLineBet), 50);  // 5.5 line bets, rounded down.
  EXPECT_EQ(LanternAt(8)->prize().At(kLineBet), 120);
  EXPECT_EQ(LanternAt(8)->m_PrizeTexts.front()->GetText(), "120");
  RunToState(SlotState::IdleState);

  // Without a lantern at rest the meter keeps its amount, whatever the extras say.
  Play(Plain(), ExtrasWith({{3, 400}}));
  EXPECT_EQ(Meter().currentBonus(), kMeterOfBet + 182);
}

// A lantern beyond short extras shows 0; a prize beyond a float's exact range stays exact.
TEST_F(Slot87Test, APrizeIsReadWithinTheExtrasAndKeptInWholeCoins) {
  Cells board = Plain();
  board[2] = L;
  board[12] = L;
  constexpr int64_t kHuge = (int64_t{1} << 24) + 1;  // 16,777,217 line bets.
  SpinTo(board, ExtrasWith({{2, kHuge * kLineBet}}, 10));
  RunToState(SlotState::ResultState);
  EXPECT_EQ(LanternAt(2)->prize().At(kLineBet), static_cast<Coins>(kHuge * kLineBet));
  EXPECT_EQ(LanternAt(12)->prize().At(kLineBet), 0);
  EXPECT_EQ(LanternAt(12)->m_PrizeTexts.front()->GetText(), "0");
  RunToState(SlotState::IdleState);
}

// Each coin turns over its own flight: the eighth sets off 0.7 s after the first and turns then,
// while the first two have landed.
TEST_F(Slot87Test, ACoinTurnsAsItSetsOffNotAsItWaits) {
  Cells board = Plain();
  std::vector<std::pair<int, int64_t>> prizes;
  for (int cell = 0; cell < 8; ++cell) {
    board[cell] = L;
    prizes.emplace_back(cell, 10);
  }
  SpinTo(board, ExtrasWith(prizes));
  RunToState(SlotState::ResultState);
  ASSERT_TRUE(RunUntil([this] { return Meter().currentBonus() != kMeterOfBet; }, 2));
  RunFor(0.75);
  int turning = 0;
  for (const Ref<Slot87_FloatingBonus>& coin :
       Machine().floatingFXRoot->GetAllInChildren<Slot87_FloatingBonus>()) {
    const std::shared_ptr<Playback> spin = coin->anim ? coin->anim->Current() : nullptr;
    if (spin && spin->Name() == "Spin" && !spin->IsComplete()) ++turning;
  }
  // Coin k sets off at 0.1 k s and turns for its 0.6 s flight: coins 2 to 7 are on their way.
  EXPECT_EQ(turning, 6);
  RunToState(SlotState::IdleState);
}

// A prize that reads negative was damaged on its way: its lantern shows 0 and the meter keeps the
// others' coins alone.
TEST_F(Slot87Test, ANegativePrizeAddsNothingToTheMeter) {
  Cells board = Plain();
  board[1] = L;
  board[8] = L;
  SpinTo(board, ExtrasWith({{1, -500}, {8, 120}, {3, -70}}));
  RunToState(SlotState::ResultState);
  ASSERT_TRUE(RunUntil([this] { return Meter().currentBonus() != kMeterOfBet; }, 2));
  EXPECT_EQ(Meter().currentBonus(), kMeterOfBet + 120);
  EXPECT_EQ(LanternAt(1)->prize().At(kLineBet), 0);
  RunToState(SlotState::IdleState);
}

// A stop while the prizes fly skips no part of the win display: the pays are shown in full and
// then replayed, a cell at a time.
TEST_F(Slot87Test, AStopDuringTheFlightsLeavesTheWinDisplayWhole) {
  m_machine->resultSkipType = ResultSkipType::CLEAR;
  Cells board = Plain();
  board[0] = board[1] = board[2] = 16;
  board[8] = L;
  SpinTo(board, ExtrasWith({{8, 50}}) + R"(, "pays": [{"line": 0, "pay": 30, "pos": 7}])");
  RunToState(SlotState::ResultState);
  RunFor(0.05);
  m_machine->StopSpin(false);
  RunToState(SlotState::IdleState);
  RunFor(0.1);
  EXPECT_THAT(CellsIn(SymbolState::HIT), testing::ElementsAre(0));
}

// The ferry's pay empties the meter; its number and the collect look stay until the next spin.
TEST_F(Slot87Test, TheFerryPaysTheMeterOutAndItsLookLastsUntilTheNextSpin) {
  Cells board = Plain();
  board[14] = F;
  SpinTo(board, R"("pays": [{"line": -3, "pay": 600}])");
  RunToState(SlotState::ResultState);
  ASSERT_TRUE(RunUntil([this] { return Meter().bonusCollected(); }, 2));
  EXPECT_TRUE(Machine().hasBonusPay());
  EXPECT_EQ(Meter().currentBonus(), 0);
  EXPECT_EQ(At(14).GetState(), SymbolState::HIT);
  const Ref<Node> goodLuck = m_machine->GetNode().Find("Front/Meter/GoodLuck");
  ASSERT_TRUE(goodLuck);
  EXPECT_FALSE(goodLuck->IsActiveSelf());
  RunToState(SlotState::IdleState);
  EXPECT_TRUE(Meter().bonusCollected());

  SpinTo(Plain());
  Meter().SpinStateFromIdle();
  RunToState(SlotState::EndSpinState);
  EXPECT_FALSE(Meter().bonusCollected());
  EXPECT_FALSE(Machine().hasBonusPay());
  EXPECT_TRUE(goodLuck->IsActiveSelf());  // An empty meter wishes good luck.
  RunToState(SlotState::IdleState);

  // A pay of nothing on line -3 collects nothing.
  SpinTo(board, R"("pays": [{"line": -3, "pay": 0}])");
  RunToState(SlotState::IdleState);
  EXPECT_FALSE(Machine().hasBonusPay());
  EXPECT_FALSE(Meter().bonusCollected());
}

// A compass lights on the first reel, on the third after one lit, and on the fifth after two.
TEST_F(Slot87Test, CompassesLightOnTheFirstThirdAndFifthReelsAsTheyCount) {
  const std::pair<std::vector<int>, int> cases[] = {
      {{2}, 0},         // The third reel without one on the first.
      {{0, 2}, 2},      // The first and the third.
      {{0, 2, 4}, 3},   // All three.
      {{0, 4}, 1},      // The fifth needs two before it.
      {{0, 5, 4}, 3},   // Two on the first open the fifth.
      {{0, 1, 3}, 1}};  // The second and fourth never light.
  for (const auto& [cells, lit] : cases) {
    Cells board = Plain();
    for (const int cell : cells) board[cell] = S;
    SpinTo(board);
    RunToState(SlotState::EndSpinState);
    EXPECT_EQ(Machine().scatterCount(), lit) << fmt::format("{}", cells);
    RunToState(SlotState::IdleState);
  }
}

// The captain reaches out of its cell from its landing until its reel spins again.
TEST_F(Slot87Test, TheCaptainIsUnmaskedFromItsLandingUntilItSpins) {
  Cells board = Plain();
  board[6] = C;
  SpinTo(board);
  RunToState(SlotState::ResultState);
  const Ref<Slot87_Symbol1024> captain = At(6).GetNode().Get<Slot87_Symbol1024>();
  ASSERT_TRUE(captain && captain->_renderer);
  EXPECT_FALSE(captain->_renderer->masked);
  captain->OnChangeSymbolState({SymbolState::NO_HIT});
  EXPECT_FALSE(captain->_renderer->masked);
  captain->OnChangeSymbolState({SymbolState::SPIN});
  EXPECT_TRUE(captain->_renderer->masked);
  captain->OnChangeSymbolState({SymbolState::NO_HIT});  // Not landed since: kept in its cell.
  EXPECT_TRUE(captain->_renderer->masked);
  RunToState(SlotState::IdleState);
}

// The free spins' start shows its art alone, with nothing to press, and goes after its 3 s.
TEST_F(Slot87Test, TheFreeSpinsStartHasNoButtonAndClosesByItself) {
  bool closed = false;
  Ref<Slot87_FreeGamePopup> popup;
  const AutoClosePopup::CloseCallback done(this, [&](AutoClosePopup::CloseType) { closed = true; });
  m_machine->StartRoutine(ShowNewPopupWith<Slot87_FreeGamePopup>(
      Machine(), "Slot87_FreeGamePopup", [&](Slot87_FreeGamePopup& shown) {
        popup = shown;
        shown.Init(/*isExtra=*/false, 3, done);
      }));
  RunFor(1);
  ASSERT_TRUE(popup);
  EXPECT_FALSE(popup->GetNode().Find("Body/Panel/Start"));
  EXPECT_TRUE(popup->GetNode().GetAllInChildren<Button>(Inactive::Include).empty());
  RunFor(1.5);
  EXPECT_FALSE(closed);
  RunFor(1);
  EXPECT_TRUE(closed);
}

// Each popup plays its template's opening once and then stays at rest: nothing loops on its frame.
TEST_F(Slot87Test, ThePopupsOpenOnceAndStayAtRest) {
  EXPECT_THAT(BodyClipsWhileShowing(ShowPopup<Slot87_FreeGamePopup>(Slot87::POPUP_FREE_ID,
                                                                    /*isExtra=*/false, 30.0f)),
              testing::ElementsAre("intro", "intro"));
  EXPECT_THAT(BodyClipsWhileShowing(
                  ShowPopup<Slot87_ExtraPopup>(Slot87::POPUP_EXTRA_ID, /*isExtra=*/true, 5, 30.0f)),
              testing::ElementsAre("intro", "intro"));
  EXPECT_THAT(BodyClipsWhileShowing(ShowPopup<Slot87_FreeGameResultPopup>(
                  Slot87::SLOT_RESULT_POPUP_ID, Coins{500}, Coins{100}, 30.0f)),
              testing::ElementsAre("intro", "intro"));
}

// While a share of the run's win is under way neither button can be pressed, and Space does
// nothing; the popup closes once the share has answered.
TEST_F(Slot87Test, AShareOfTheRunsWinTurnsBothButtonsOff) {
  SignInWithSharesThatWait();
  const RoutineHandle showing = m_machine->StartRoutine(ShowPopup<Slot87_FreeGameResultPopup>(
      std::string(Slot87::SLOT_RESULT_POPUP_ID), Coins{5'000}, Coins{300}, 30.0f));
  RunFor(1);
  const Ref<Slot87_FreeGameResultPopup> popup =
      PopupManager::Instance().GetPopup<Slot87_FreeGameResultPopup>();
  ASSERT_TRUE(popup);
  ASSERT_THAT(ShownButtons(popup->GetNode()), testing::ElementsAre("Share", "Collect"));
  EXPECT_TRUE(IsButtonUsable(popup->GetNode(), "Share"));
  popup->onSpaceInput();
  ASSERT_TRUE(popup->GetNode().IsActiveInScene()) << "the share has not answered yet";
  EXPECT_FALSE(IsButtonUsable(popup->GetNode(), "Share"));
  EXPECT_FALSE(IsButtonUsable(popup->GetNode(), "Collect"));
  EXPECT_TRUE(RunUntil([&] { return !showing.IsRunning(); }, 5));
}

}  // namespace
}  // namespace lumora
