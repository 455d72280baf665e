#include "games/slot34/slot34.h"

#include <set>

#include "framework/popups/popup_manager.h"
#include "games/slot34/slot34_popups.h"
#include "games/slot34/slot34_top_display.h"
#include "platform/animation/skeleton.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "slot/app/screen/slot_ui.h"
#include "slot/engine/reels/reel.h"
#include "slot/kit/popups/show_popup.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr int S = Slot34::SCATTER_SYMBOL_INDEX;
constexpr int B = Slot34::JACKPOT_SYMBOL_INDEX;
constexpr int X3 = Slot34::WILD_3X_SYMBOL_INDEX;

// Cells in the server's order: cell i is on reel i % 5, row i / 5 from the top.
const std::vector<int> kPlain = {1, 2, 4, 8, 16, 2, 4, 8, 16, 32, 4, 8, 16, 32, 64};

std::vector<int> With(std::vector<int> board, std::initializer_list<std::pair<int, int>> cells) {
  for (const auto& [cell, id] : cells) board[cell] = id;
  return board;
}

constexpr char kStartsRun[] = R"("freegame": 1, "freespin": 8)";

class Slot34Test : public GameTest {
 protected:
  Slot34Test() {
    Enter(34);
    m_game = dynamic_cast<Slot34*>(m_machine.Get());
    // The board above the reels is a module of the slot screen, which a game alone lacks.
    Node& ui = Node::Create("UI");
    Node::Create("Canvas", ui).Add<Canvas>();
    m_ui = ui.Add<SlotUI>();
    m_ui->slot = m_machine;
    board().OnInitSlotUI(*m_ui);
    m_machine->reelController()->onSlowdownEnd.Subscribe(
        this, [this](int /*reelIndex*/, Reel& /*reel*/) { m_litAsTheyLand.push_back(LitCells()); });
  }

  Slot34_TopDisplay& board() const {
    return *m_machine->GetNode().Find("Front/TopDisplay")->Get<Slot34_TopDisplay>();
  }
  // The message that the board shows, by its node's name.
  std::vector<std::string> Messages() const {
    std::vector<std::string> shown;
    for (const char* name : {"GameOver", "GoodLuck", "LinePays", "FreeSpin"}) {
      if (board().GetNode().Find(std::string("Board/") + name)->IsActiveSelf())
        shown.push_back(name);
    }
    return shown;
  }
  std::string BoardText(const std::string& path) const {
    return board().GetNode().Find("Board/" + path)->Get<Text>()->GetText();
  }

  // The cells whose symbols show the waiting look, also under the flash that the reel then
  // gives a landed symbol.
  std::vector<int> LitCells() const {
    std::vector<int> lit;
    for (int cell = 0; cell < m_model.board().CellCount(); ++cell) {
      const Ref<Node> motion = shown::SymbolOfCell(*m_machine, cell).GetNode().Find("Motion");
      const auto playing = motion->Get<Skeleton>()->Current();
      if (motion->IsActiveSelf() && playing && playing->Name() == "tease") lit.push_back(cell);
    }
    return lit;
  }

  // The cells lit after each reel has landed.
  std::vector<std::vector<int>> LitAsTheyLand(const std::vector<int>& cells,
                                              const std::string& members = "",
                                              bool forced = false) {
    m_litAsTheyLand.clear();
    SpinTo(cells, members);
    if (forced) {
      RunFor(0.2f);
      m_machine->StopSpin(true);
    }
    RunToState(SlotState::EndSpinState);
    return m_litAsTheyLand;
  }

  Slot34* m_game = nullptr;
  Ref<SlotUI> m_ui;
  std::vector<std::vector<int>> m_litAsTheyLand;
};

TEST_F(Slot34Test, BellsLightInAnUnbrokenRunFromTheFirstReelAndGoDarkWhenItBreaks) {
  const std::pair<std::vector<int>, std::vector<std::vector<int>>> cases[] = {
      // Reels 0 and 1, not 2: the chain goes dark, and the bell on reel 3 never lights.
      {With(kPlain, {{0, B}, {6, B}, {3, B}}), {{0}, {0, 6}, {}, {}, {}}},
      {With(kPlain, {{0, B}, {6, B}, {12, B}, {3, B}, {9, B}}),
       {{0}, {0, 6}, {0, 6, 12}, {0, 3, 6, 12}, {0, 3, 6, 9, 12}}},
      {With(kPlain, {{1, B}, {2, B}}), {{}, {}, {}, {}, {}}},
  };
  for (const auto& [cells, lit] : cases) {
    EXPECT_EQ(LitAsTheyLand(cells), lit) << testing::PrintToString(cells);
    RunToState(SlotState::IdleState);
  }
}

// A scatter waits on reels 0 to 2 always, on reel 3 unless the stop is forced, and on reel 4 only
// where the answer starts free spins. A forced stop lights no bells.
TEST_F(Slot34Test, ScattersWaitWhereTheyMayStillCountAndAForcedStopLightsNoBells) {
  const std::vector<int> cells = With(kPlain, {{0, B}, {10, S}, {6, S}, {2, S}, {3, S}, {14, S}});
  const struct {
    std::string members;
    bool forced;
    std::vector<int> lit;  // Ever, as the reels land.
  } cases[] = {
      {"", false, {0, 2, 3, 6, 10}},
      {"", true, {2, 6, 10}},
      {kStartsRun, true, {2, 3, 6, 10, 14}},  // Last: the run goes on from here.
  };
  for (const auto& [members, forced, lit] : cases) {
    SCOPED_TRACE(members + (forced ? " forced" : ""));
    std::set<int> seen;
    for (const std::vector<int>& after : LitAsTheyLand(cells, members, forced)) {
      seen.insert(after.begin(), after.end());
    }
    EXPECT_EQ(std::vector<int>(seen.begin(), seen.end()), lit);
  }
}

// In a run a spike is hammered onto its cell as the answer arrives, while the reels still turn;
// the spin that starts the run places none.
TEST_F(Slot34Test, SpikesAreHammeredOnInARunAsTheAnswerArrives) {
  SpinTo(With(kPlain, {{0, S}, {2, S}, {4, S}, {13, X3}}), kStartsRun);
  m_handler.Script(R"("syms": [1,2,4,8,16,2,4,8,16,32,4,8,16,8192,64], "freegame": 1,
                      "freespin": 8, "freeindx": 1)");
  m_handler.Script(R"("syms": [1,2,4,8,16,2,4,8,16,32,4,8,16,32,64], "freegame": 1,
                      "freespin": 8, "freeindx": 2)");
  RunToState(SlotState::ResultState);
  EXPECT_THAT(m_game->nailingWilds(), IsEmpty());
  ASSERT_TRUE(RunUntil([&] { return m_machine->GetCurrentState() == SlotState::SpinState; }));
  m_litAsTheyLand.clear();
  ASSERT_TRUE(RunUntil([&] { return !m_game->nailingWilds().empty(); }));
  EXPECT_THAT(m_litAsTheyLand, IsEmpty());  // No reel has landed yet.
  const Reel& reel = m_machine->reelController()->GetReel(3);
  ASSERT_EQ(m_game->nailingWilds().size(), 1U);
  const Slot34::NailingWild wild = m_game->nailingWilds()[0];
  const Node& object = wild.nailingSymbol->GetNode();
  EXPECT_EQ(object.Parent().Get(), &reel.GetNode());
  for (int i = 0; i < object.ChildCount(); ++i) {
    EXPECT_EQ(object.Child(i).IsActiveSelf(), i == 2) << i;  // The ×5.
  }
  RunToState(SlotState::EndSpinState);
  const Vec3 cell = reel.GetSymbol(0).GetNode().LocalPosition();
  EXPECT_NEAR(object.LocalPosition().x, cell.x, 1e-4);
  EXPECT_NEAR(object.LocalPosition().y, cell.y, 1e-4);
  // The next answer's first strip takes them back.
  ASSERT_TRUE(RunUntil([&] { return m_model.freeSpinCount.Get() == 2; }));
  EXPECT_THAT(m_game->nailingWilds(), IsEmpty());
}

TEST_F(Slot34Test, TheWildsOfAPayingSpinFadeAfterTheSymbolsAnimationAndOthersAtOnce) {
  SpinTo(With(kPlain, {{0, S}, {2, S}, {4, S}}), kStartsRun);
  m_handler.Script(R"("syms": [1,2,4,4096,16,2,4,8,16,32,4,8,16,32,64], "freegame": 1,
                      "freespin": 8, "freeindx": 1)");
  m_handler.Script(R"("syms": [1,2,4,4096,16,2,4,8,16,32,4,8,16,32,64], "freegame": 1,
                      "freespin": 8, "freeindx": 2, "pays": [{"line": 1, "pos": 224, "pay": 30}])");
  for (const bool pays : {false, true}) {
    SCOPED_TRACE(pays ? "pays" : "pays nothing");
    ASSERT_TRUE(RunUntil([&] {
      return m_model.freeSpinCount.Get() == (pays ? 2 : 1) &&
             m_machine->GetCurrentState() == SlotState::ResultState;
    }));
    ASSERT_EQ(m_game->nailingWilds().size(), 1U);
    const Ref<Skeleton> art = m_game->nailingWilds()[0].skel;
    RunFor(0.5f);
    if (pays) {
      EXPECT_FLOAT_EQ(art->Alpha(), 1);
      RunFor(m_machine->symbolAnimationTime);
    }
    // They darken as they fade.
    EXPECT_EQ(art->GetColor(), (Color{0, 0, 0, 0}));
  }
}

TEST_F(Slot34Test, TheBoardWishesLuckCallsOutTheLinesAndEndsAPaylessSpinOnGameOver) {
  EXPECT_THAT(Messages(), ElementsAre("GoodLuck"));
  SpinTo(kPlain);
  RunToState(SlotState::IdleState);
  EXPECT_THAT(Messages(), ElementsAre("GameOver"));
  SpinTo(kPlain, R"("pays": [{"line": 2, "pos": 224, "pay": 15500}])");
  RunFor(0.05f);  // The state's routine starts on the next frame.
  EXPECT_THAT(Messages(), ElementsAre("GoodLuck"));
  RunToState(SlotState::IdleState);
  ASSERT_TRUE(RunUntil([&] { return Messages() == std::vector<std::string>{"LinePays"}; }));
  EXPECT_EQ(BoardText("LinePays/Text"), "LINE 3 PAY 16K");
}

// A pay off the lines (a jackpot's or a scatter's) takes its turn in the replay but is not called
// out as a line of its own.
TEST_F(Slot34Test, TheBoardCallsOutNoLineForAPayOffTheLines) {
  SpinTo(kPlain, R"("pays": [{"line": -1, "pos": 4433, "pay": 50},
                             {"line": 2, "pos": 224, "pay": 30}])");
  RunToState(SlotState::IdleState);
  std::set<std::string> called;
  for (float t = 0; t < 4 * m_machine->symbolAnimationTime + 1; t += 0.05f) {
    RunFor(0.05f);
    if (Messages() == std::vector<std::string>{"LinePays"})
      called.insert(BoardText("LinePays/Text"));
  }
  EXPECT_THAT(called, ElementsAre("LINE 3 PAY 30"));
}

TEST_F(Slot34Test, LinePaysAreShortFromTenThousandOn) {
  const std::pair<Coins, const char*> cases[] = {
      {0, "0"},
      {10'000, "10,000"},
      {10'001, "10K"},
      {15'500, "16K"},
      {15'499, "15K"},
      {12'345'678, "12M"},
      {10'000'000, "10,000K"},
      {25'000'000'000, "25B"},
      {7'500'000'000'000'000, "7,500T"},
  };
  for (const auto& [val, text] : cases) {
    EXPECT_EQ(Slot34_TopDisplay::ToUnitD(val, 10), text) << val;
  }
}

// The board shows the spins of the run as it starts, then those left, and spins added once their
// popup tells of them.
TEST_F(Slot34Test, TheBoardCountsTheSpinsLeft) {
  SpinTo(With(kPlain, {{0, S}, {2, S}, {4, S}}), kStartsRun);
  m_handler.Script(R"("syms": [256,2,256,8,256,2,4,8,16,32,4,8,16,32,64], "freegame": 1,
                      "freespin": 13, "freeindx": 1)");
  ASSERT_TRUE(RunUntil([&] { return Messages() == std::vector<std::string>{"FreeSpin"}; }));
  EXPECT_EQ(BoardText("FreeSpin/Count"), "8");
  ASSERT_TRUE(RunUntil([&] { return m_model.freeSpinCount.Get() == 1; }));
  EXPECT_EQ(BoardText("FreeSpin/Count"), "7");
  ASSERT_TRUE(RunUntil([&] { return BoardText("FreeSpin/Count") == "12"; }));
}

// The jackpot's popup is the game's own, also where the machine is asked for it by name (as the
// developer's panel asks), and its sound plays as it opens.
TEST_F(Slot34Test, TheJackpotPopupIsTheGamesOwnWhereverItIsAskedFor) {
  SlotMachine& machine = *m_machine;
  const RoutineHandle showing = machine.StartRoutine(machine.OpenJackpotPopup(Coins{5000}));
  RunFor(0.1f);
  const Ref<Slot34_JackpotPopup> popup = PopupManager::Instance().GetPopup<Slot34_JackpotPopup>();
  ASSERT_TRUE(popup);
  EXPECT_TRUE(IsPlaying("JackpotPopupSFX"));
  RunFor(1);  // Its opening.
  popup->Close();
  ASSERT_TRUE(RunUntil([&] { return !showing.IsRunning(); }));
}

// Its buttons come half a second into its opening, when it may be closed: a guest's OK.
TEST_F(Slot34Test, TheJackpotPopupsButtonsComeAfterHalfASecond) {
  SlotMachine& machine = *m_machine;
  const RoutineHandle showing = machine.StartRoutine(machine.OpenJackpotPopup(Coins{5000}));
  RunFor(0.1f);
  const Ref<Slot34_JackpotPopup> popup = PopupManager::Instance().GetPopup<Slot34_JackpotPopup>();
  ASSERT_TRUE(popup);
  EXPECT_THAT(ShownButtons(popup->GetNode()), IsEmpty());
  RunFor(0.3f);
  EXPECT_THAT(ShownButtons(popup->GetNode()), IsEmpty());
  RunFor(0.2f);
  EXPECT_THAT(ShownButtons(popup->GetNode()), ElementsAre("OK"));
  EXPECT_TRUE(IsButtonUsable(popup->GetNode(), "OK"));
  popup->Close();
  ASSERT_TRUE(RunUntil([&] { return !showing.IsRunning(); }));
}

// A result that the player skipped does not skip the next one.
TEST_F(Slot34Test, ASkippedResultLeavesTheNextWinDisplayItsFullTime) {
  m_machine->resultSkipType = ResultSkipType::CLEAR;
  const std::string pays = R"("pays": [{"line": 2, "pos": 224, "pay": 30}])";
  SpinTo(kPlain, pays);
  RunToState(SlotState::ResultState);
  m_machine->StopSpin(false);
  RunToState(SlotState::IdleState);
  SpinTo(kPlain, pays);
  RunToState(SlotState::ResultState);
  RunFor(m_machine->winDurationTime + m_machine->winDelayTime - 0.2f);
  EXPECT_EQ(m_machine->GetCurrentState(), SlotState::ResultState);
}

// The alpha that a node is drawn with: its own group's and those of the nodes above it.
float SeenAlpha(const Node& node) {
  float alpha = 1;
  for (const Node* at = &node; at; at = at->Parent().Get()) {
    if (const Ref<CanvasGroup> group = at->Get<CanvasGroup>()) alpha *= group->Alpha();
  }
  return alpha;
}

// Of the result popup only the congratulation fades in, over 1 s after 0.3 s; the frame and its
// button are there from the opening, usable once it has ended at 1.3 s.
TEST_F(Slot34Test, OnlyTheResultsCongratulationFadesInAndTheButtonIsThereFromTheOpening) {
  // Below the total bet: OK, for a guest or not.
  const RoutineHandle showing = m_machine->StartRoutine(ShowPopup<Slot34_FreespinsResultPopup>(
      Slot34::SLOT_FREESPINSRESULT_POPUP_ID, Coins{50}, Coins{100}, 30.0f));
  ASSERT_TRUE(RunUntil([] { return PopupManager::Instance().Count() > 0; }));
  RunFor(0.1f);
  const Node& popup = PopupManager::Instance().GetPopup<Slot34_FreespinsResultPopup>()->GetNode();
  const Node& cong = *popup.Find("Body/Panel/Win");
  EXPECT_EQ(SeenAlpha(*popup.Find("Body/Panel/Ribbon")), 1);
  EXPECT_THAT(ShownButtons(popup), ElementsAre("OK"));
  EXPECT_EQ(SeenAlpha(*popup.Find("Body/Panel/Buttons/OK")), 1);
  EXPECT_FALSE(IsButtonUsable(popup, "OK"));
  std::vector<float> congAlpha{SeenAlpha(cong)};
  for (const float step : {0.5f, 0.5f, 0.3f}) {  // At 0.6 s, 1.1 s and 1.4 s.
    RunFor(step);
    congAlpha.push_back(SeenAlpha(cong));
  }
  const auto partWay = testing::AllOf(testing::Gt(0.f), testing::Lt(1.f));
  EXPECT_THAT(congAlpha, ElementsAre(0, partWay, partWay, 1));
  EXPECT_TRUE(IsButtonUsable(popup, "OK"));
  PopupManager::Instance().GetPopup<Slot34_FreespinsResultPopup>()->Close();
  ASSERT_TRUE(RunUntil([&] { return !showing.IsRunning(); }));
}

// Of the start and of the spins added only the form that shows fades in, over 1 s after 0.3 s; the
// frame is there from the opening.
TEST_F(Slot34Test, OnlyTheShownFormOfTheFreeSpinPopupFadesIn) {
  for (const bool isExtra : {false, true}) {
    const RoutineHandle showing = m_machine->StartRoutine(
        ShowPopup<Slot34_FreespinsPopup>(Slot34::SLOT_FREESPINS_POPUP_ID, isExtra, 5, 30.0f));
    ASSERT_TRUE(RunUntil([] { return PopupManager::Instance().Count() > 0; }));
    RunFor(0.1f);
    const Node& popup = PopupManager::Instance().GetPopup<Slot34_FreespinsPopup>()->GetNode();
    const Node& form = *popup.Find(isExtra ? "Body/Panel/Extra" : "Body/Panel/Free");
    EXPECT_EQ(SeenAlpha(*popup.Find("Body/Panel/Ribbon")), 1) << isExtra;
    std::vector<float> formAlpha{SeenAlpha(form)};
    for (const float step : {0.5f, 0.5f, 0.3f}) {  // At 0.6 s, 1.1 s and 1.4 s.
      RunFor(step);
      formAlpha.push_back(SeenAlpha(form));
    }
    const auto partWay = testing::AllOf(testing::Gt(0.f), testing::Lt(1.f));
    EXPECT_THAT(formAlpha, ElementsAre(0, partWay, partWay, 1)) << isExtra;
    RunFor(0.2f);
    PopupManager::Instance().GetPopup<Slot34_FreespinsPopup>()->Close();
    ASSERT_TRUE(RunUntil([&] { return !showing.IsRunning(); }));
  }
}

// The start shines with "pop_ef" as long as it is shown, and so does the jackpot; the spins added
// and the run's result play nothing on their skeleton.
TEST_F(Slot34Test, OnlyTheStartAndTheJackpotPopupsShine) {
  EXPECT_THAT(BodyClipsWhileShowing(ShowPopup<Slot34_FreespinsPopup>(
                  Slot34::SLOT_FREESPINS_POPUP_ID, false, 8, 30.0f)),
              ElementsAre("pop_ef", "pop_ef"));
  EXPECT_THAT(BodyClipsWhileShowing(ShowPopup<Slot34_FreespinsPopup>(
                  Slot34::SLOT_FREESPINS_POPUP_ID, true, 5, 30.0f)),
              testing::Each(""));
  EXPECT_THAT(BodyClipsWhileShowing(ShowPopup<Slot34_FreespinsResultPopup>(
                  Slot34::SLOT_FREESPINSRESULT_POPUP_ID, Coins{500}, Coins{100}, 30.0f)),
              testing::Each(""));
  EXPECT_THAT(BodyClipsWhileShowing(ShowPopup<Slot34_JackpotPopup>(Slot34::SLOT_JACKPOT_POPUP_ID,
                                                                   Coins{5000}, 30.0f)),
              ElementsAre("pop_ef", "pop_ef"));
}

class Slot34ReentryTest : public GameTest {};

TEST_F(Slot34ReentryTest, ARunEnteredAgainShowsItsBackdrop) {
  Enter(34, R"("freegame": 1, "freespin": 8, "freeindx": 3, "totwin": 250)");
  ASSERT_EQ(m_machine->GetCurrentState(), SlotState::SpinState);
  EXPECT_TRUE(m_machine->GetNode().Find("Stage/Board/FreeReels")->IsActiveInScene());
}

}  // namespace
}  // namespace lumora
