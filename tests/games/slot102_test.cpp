#include "games/slot102/slot102.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "app/net/user/user.h"
#include "framework/popups/popup_manager.h"
#include "games/slot102/slot102_displays.h"
#include "games/slot102/slot102_popups.h"
#include "platform/render/line_renderer.h"
#include "platform/scene/clock.h"
#include "platform/services/facebook.h"
#include "platform/ui/text.h"
#include "slot/engine/reels/reel.h"
#include "slot/kit/popups/show_popup.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

using testing::ElementsAre;

constexpr int kWild = Slot102::WildID;
constexpr int kScatter = 512;
constexpr int kEmber = 256;
constexpr int kReels = Slot102::kReels;

int Cell(int reel, int rowFromTop) { return reel + kReels * rowFromTop; }
float Apart(Vec3 a, Vec3 b) {
  return std::abs(a.x - b.x) + std::abs(a.y - b.y) + std::abs(a.z - b.z);
}

class Slot102Test : public GameTest {
 protected:
  // Rows from the top; no wild, ember or volcano.
  static Cells Board(const std::vector<std::pair<int, int>>& cells = {}) {
    Cells board = {1, 2, 4, 8, 16, 2, 4, 8, 16, 1, 4, 8, 16, 1, 2, 8, 16, 1, 2, 4};
    for (const auto& [cell, id] : cells) board[cell] = id;
    return board;
  }
  static std::string Extras(const std::vector<int64_t>& extras) {
    return fmt::format(R"("extras": [{}])", fmt::join(extras, ","));
  }
  static std::vector<int64_t> Blocks(const std::vector<std::pair<int, int64_t>>& entries) {
    std::vector<int64_t> extras(60, 0);
    for (const auto& [index, value] : entries) extras[index] = value;
    return extras;
  }
  Slot102& Machine() const { return *m_machine.As<Slot102>(); }
  template <class T>
  static Ref<T> Popup() {
    return PopupManager::Instance().GetPopup<T>();
  }
  // Shown ids of a reel's whole list, from its lowest hidden position up.
  std::vector<int> WholeReel(int reel) const {
    const Reel& shown = m_machine->reelController()->GetReel(reel);
    std::vector<int> ids;
    for (int i = 0; i < shown.SymbolListCount(); ++i) {
      ids.push_back(shown.GetSymbolIncludeExtraSymbols(i).ID());
    }
    return ids;
  }
  // Where a cell stands on a reel at rest, in the frame of the reels.
  Vec3 RestPlace(int cell) const {
    const Reel& reel = m_machine->reelController()->GetReel(cell % kReels);
    return {reel.GetNode().LocalPosition().x,
            reel.GetSymbol(Slot102::kRows - 1 - cell / kReels).GetNode().LocalPosition().y, 0};
  }
  void EnterPastIntro(const std::string& members = "") {
    Enter(102, members);
    ASSERT_TRUE(RunUntil([this] { return Machine().isSlotIntroPopup(); }, 10));
    if (!m_model.HasUnfinishedRun()) RunToState(SlotState::IdleState);
  }
  // A multiplied win of 300 that was 100 before its x3.
  void PlayMultipliedWin(ResultMultiplyAnimationType type) {
    m_beforeInit = [type](SlotMachine& machine) { machine.multiplyType = type; };
    EnterPastIntro();
    SpinTo(Board({{Cell(0, 0), 64}, {Cell(1, 0), kWild}, {Cell(2, 0), 64}}),
           R"("pays": [{"line": 0, "pay": 300, "ori": 100, "mul": 3, "pos": 7}])");
    ASSERT_TRUE(RunUntil([this] { return Machine().MulWinCoins() != 0; }, 20));
    EXPECT_EQ(Machine().MulWinCoins(), 200u);
    EXPECT_EQ(Machine().OriWinCoins(), 100u);
    EXPECT_EQ(Machine().WinCoins(), 100u);
    ASSERT_TRUE(RunUntil([this] { return Machine().OriWinCoins() == 300; }, 10));
    EXPECT_EQ(Machine().WinCoins(), 300u);
  }
};

// A run of wilds shows as the tall wild's pieces, and where it is cut by the window it goes on
// beyond it: above the top row after the stop, below the bottom row in the strip it lands from.
TEST_F(Slot102Test, ATallWildGoesOnBeyondTheWindow) {
  EnterPastIntro();
  // Reel 0: the whole tall wild; reel 1: its two upper pieces at the bottom; reel 2: the lower two
  // at the top; reel 3: its top piece alone in the bottom row, the rest of it down to the first
  // symbol that comes in for the stop.
  SpinTo(Board({{Cell(0, 0), kWild},
                {Cell(0, 1), kWild},
                {Cell(0, 2), kWild},
                {Cell(0, 3), kWild},
                {Cell(1, 2), kWild},
                {Cell(1, 3), kWild},
                {Cell(2, 0), kWild},
                {Cell(2, 1), kWild},
                {Cell(3, 3), kWild}}));
  RunToState(SlotState::ResultState);
  const std::vector<int> whole = WholeReel(0);
  EXPECT_THAT(std::vector<int>(whole.begin() + 3, whole.begin() + 7),
              ElementsAre(32768, 16384, 8192, 4096));
  const std::vector<int> cutBelow = WholeReel(1);
  EXPECT_THAT(std::vector<int>(cutBelow.begin() + 1, cutBelow.begin() + 5),
              ElementsAre(32768, 16384, 8192, 4096));
  const std::vector<int> cutAbove = WholeReel(2);
  EXPECT_THAT(std::vector<int>(cutAbove.begin() + 5, cutAbove.begin() + 9),
              ElementsAre(32768, 16384, 8192, 4096));
  EXPECT_NE(cutAbove[9], 2048);  // Above the top piece the wild ends.
  const std::vector<int> fromTheLowest = WholeReel(3);
  EXPECT_THAT(std::vector<int>(fromTheLowest.begin(), fromTheLowest.begin() + 4),
              ElementsAre(32768, 16384, 8192, 4096));
}

// Embers turn wild for the result on the reels of a line win only, and back at the next spin.
TEST_F(Slot102Test, EmbersTurnWildOnTheReelsOfALineWin) {
  EnterPastIntro();
  SpinTo(Board({{Cell(0, 0), 64},
                {Cell(1, 0), 64},
                {Cell(2, 0), 64},
                {Cell(1, 2), kEmber},
                {Cell(4, 3), kEmber}}),
         R"("pays": [{"line": 0, "pay": 300, "pos": 7}])");
  ASSERT_TRUE(RunUntil([this] { return Machine().LongWildIndex()[1 + kReels * 1] != 0; }, 20));
  EXPECT_EQ(ShownIds()[Cell(1, 2)], kWild);
  EXPECT_EQ(ShownIds()[Cell(4, 3)], kEmber);
  RunToState(SlotState::IdleState);
  SpinTo(Board());
  EXPECT_EQ(ShownIds()[Cell(1, 2)], kEmber);
}

// The wild chance holds the reels, taps included, until its wilds have appeared.
TEST_F(Slot102Test, TheWildChanceHoldsTheStopUntilItsWildsHaveAppeared) {
  EnterPastIntro();
  SpinTo(Board({{Cell(3, 0), kWild}, {Cell(2, 1), kWild}}),
         Extras(Blocks({{Cell(3, 0), 1}, {Cell(2, 1), 1}})));
  ASSERT_TRUE(RunUntil([this] { return !Machine().isSlotStop(); }, 5));
  m_machine->StopSpin(true);
  RunFor(2);
  EXPECT_TRUE(m_machine->reelController()->IsSpin());
  ASSERT_TRUE(RunUntil([this] { return Machine().isSlotStop(); }, 10));
  RunToState(SlotState::ResultState);
  EXPECT_EQ(ShownIds()[Cell(3, 0)], kWild);
  EXPECT_EQ(ShownIds()[Cell(2, 1)], kWild);
}

// A wild chance whose popup is closed without its own close, or could not be made, still lets its
// wilds appear, and the reels stop.
TEST_F(Slot102Test, TheWildChanceGoesOnWhereItsPopupClosesAnotherWay) {
  EnterPastIntro();
  SpinTo(Board({{Cell(3, 0), kWild}}), Extras(Blocks({{Cell(3, 0), 1}})));
  ASSERT_TRUE(RunUntil([] { return bool(Popup<Slot102_NormalWildPopup>()); }, 5));
  EXPECT_FALSE(Machine().isSlotStop());
  PopupManager::Instance().Close(*Popup<Slot102_NormalWildPopup>());
  ASSERT_TRUE(RunUntil([this] { return Machine().isSlotStop(); }, 5));
  RunToState(SlotState::ResultState);
  EXPECT_EQ(ShownIds()[Cell(3, 0)], kWild);
  RunToState(SlotState::IdleState);
}

// The wilds of a free spin are recorded as it stops; at the next they fly: two into one cell make
// one move that counts, a bit of the target itself none, and a wild of the first reel that no
// target names flies off the board.
TEST_F(Slot102Test, WildsMoveWhereTheServerSaysAndLeaveTheBoard) {
  const std::vector<Slot102::wildStartIndex> recorded = {{6, 2}, {7, 3}};
  const std::vector<Slot102::wildMovePos> moves =
      Slot102::MovesInto((1 << 6) | (1 << 7), 6, recorded, 5);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].startIndex, 7);
  EXPECT_EQ(moves[0].cnt, 0);
  EXPECT_EQ(moves[0].endMul, 5);
  const std::vector<Slot102::wildMovePos> together =
      Slot102::MovesInto((1 << 6) | (1 << 7), 8, recorded, 5);
  ASSERT_EQ(together.size(), 2u);
  EXPECT_EQ(together[1].cnt, 1);

  EnterPastIntro(R"("freegame": 1, "freespin": 5, "freeindx": 2, )" +
                 Extras(Blocks({{20 + 5, 3}, {40 + 5, 1 << 5}, {20 + 8, 2}, {40 + 8, 1 << 8}})));
  EXPECT_EQ(Machine().WildMoveStartInfo().size(), 2u);
  // The next spin of the run names only the wild of cell 8, now on cell 9.
  ASSERT_TRUE(
      RunUntil([this] { return m_machine->GetCurrentState() == SlotState::SpinState; }, 10));
  RunFor(0.3);  // The answer comes while the reels are at speed.
  m_handler.AnswerWaiting(fmt::format(
      R"("syms": [{}], "freegame": 1, "freespin": 5, "freeindx": 3, {})",
      fmt::join(Board({{9, kWild}}), ","), Extras(Blocks({{20 + 9, 2}, {40 + 9, 1 << 8}}))));
  ASSERT_TRUE(RunUntil([this] { return !Machine().WildMoveObject().empty(); }, 5));
  const std::vector<Slot102::wildMovePos> flights = Machine().WildMoveObject();
  ASSERT_EQ(flights.size(), 2u);
  EXPECT_EQ(flights[0].endIndex, 9);
  EXPECT_EQ(flights[1].endIndex, -1);  // Cell 5 is on the first reel.
  EXPECT_EQ(flights[1].startIndex, 5);
  // They take off from their cells and aim at cells as the board stands still, though the reels
  // turn beneath them.
  ASSERT_TRUE(m_machine->reelController()->IsSpin());
  ASSERT_TRUE(flights[0].go && flights[1].go);
  const Vec3 from8 = flights[0].go->LocalPosition();
  const Vec3 from5 = flights[1].go->LocalPosition();
  RunToState(SlotState::ResultState);
  EXPECT_LT(Apart(from8, RestPlace(8)), 1e-4f);
  EXPECT_LT(Apart(flights[0].endPos, RestPlace(9)), 1e-4f);
  EXPECT_LT(Apart(from5, RestPlace(5)), 1e-4f);
  EXPECT_LT(Apart(flights[1].endPos, RestPlace(5) - Vec3(2.8f, 0, 0)), 1e-4f);
  ASSERT_TRUE(RunUntil([this] { return ShownIds()[9] == kWild; }, 5));
}

// The wilds left on the board are read as far as `extras` go, and no further than its cells.
TEST_F(Slot102Test, TheWildsOnTheBoardAreTheBoardsCellsOnly) {
  std::vector<int64_t> extras = Blocks({{20 + 3, 2}, {40 + 3, 1 << 3}, {40 + 19, 1}});
  extras.resize(70, 1);  // Ten values too many, each one a wild beyond the board.
  const std::vector<Slot102::wildStartIndex> wilds = Slot102::WildsOn(lumora::Extras(extras));
  ASSERT_EQ(wilds.size(), 2u);
  EXPECT_EQ(wilds[0].startIndex, 3);
  EXPECT_EQ(wilds[0].startMul, 2);
  EXPECT_EQ(wilds[1].startIndex, 19);
  EXPECT_EQ(Slot102::WildsOn(lumora::Extras(std::vector<int64_t>(45, 1))).size(), 5u);
  EXPECT_TRUE(Slot102::WildsOn(lumora::Extras(std::vector<int64_t>(30, 1))).empty());
}

// A multiplied win: the first step shows it without the multiplied part, the second counts to
// the whole win.
TEST_F(Slot102Test, TheMultipliedPartIsTakenOffOnceFromThePays) {
  PlayMultipliedWin(ResultMultiplyAnimationType::NONE);
}

// Counted from the pays before multipliers, the first step has nothing more to take off.
TEST_F(Slot102Test, TheMultipliedPartIsTakenOffOnceFromThePaysBeforeMultipliers) {
  PlayMultipliedWin(ResultMultiplyAnimationType::ALL);
}

// A big win whose pays carry multipliers opens its popup only once the multiplier step has
// counted the whole win; without multipliers the popup opens as the win display begins.
TEST_F(Slot102Test, ABigWinsPopupComesAfterTheMultiplierStep) {
  EnterPastIntro();
  const Cells board = Board({{Cell(0, 0), 64}, {Cell(1, 0), kWild}, {Cell(2, 0), 64}});
  struct Case {
    const char* pays;
    std::vector<std::string> before;  // What the slot screen shows before the popup.
  };
  const Case cases[] = {
      {R"("pays": [{"line": 0, "pay": 5000, "ori": 1000, "mul": 5, "pos": 7}])", {"win 5000"}},
      {R"("pays": [{"line": 0, "pay": 5000, "pos": 7}])", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pays);
    SpinTo(board, c.pays);
    RunToState(SlotState::EndSpinState);
    m_handler.TakeLog();
    std::vector<std::string> log;
    ASSERT_TRUE(RunUntil([&] {
      for (std::string& line : m_handler.TakeLog({"win", "popup"})) log.push_back(std::move(line));
      return !log.empty() && log.back().starts_with("popup");
    }));
    log.pop_back();
    EXPECT_EQ(log, c.before);
    RunToState(SlotState::IdleState);
  }
}

// Spins added to a run open their own popup; the run's total is written once its intro is over,
// "$" alone for nothing.
TEST_F(Slot102Test, ThePopupsOfARun) {
  EnterPastIntro(R"("freegame": 1, "freespin": 3, "freeindx": 1)");
  ASSERT_TRUE(
      RunUntil([this] { return m_machine->GetCurrentState() == SlotState::SpinState; }, 10));
  m_handler.AnswerWaiting(
      fmt::format(R"("syms": [{}], "freegame": 1, "freespin": 5, "freeindx": 2)",
                  fmt::join(Board({{0, kScatter}, {7, kScatter}, {14, kScatter}}), ",")));
  ASSERT_TRUE(RunUntil([] { return bool(Popup<Slot102_ExtraPopup>()); }, 20));
}

// A frame after entering the machine is idle; within the intro the spin button, the space key
// and the idle state's own spins do nothing, and nobody is answered. Once it has played, a spin
// spins.
TEST_F(Slot102Test, SpinsWithinTheIntroDoNothing) {
  StartEntering(102);
  RunFor(0.2);
  ASSERT_FALSE(Machine().isSlotIntroPopup());
  EXPECT_EQ(m_machine->GetCurrentState(), SlotState::IdleState) << "idle while the intro plays";
  bool answered = false;
  m_machine->Spin(
      SpinOptions{.onCompleteCallback = Callback<bool>::Unowned([&](bool) { answered = true; })});
  m_machine->Spin();
  RunFor(0.3);
  EXPECT_FALSE(answered);
  EXPECT_FALSE(m_machine->reelController()->IsSpin());
  ASSERT_TRUE(RunUntil([this] { return Machine().isSlotIntroPopup(); }, 10));
  SpinTo(Board());
  EXPECT_TRUE(m_machine->reelController()->IsSpin());
}

// The free-spin intro, the wild chance and the extra spins each play their animation once, and
// nothing follows it while the popup stands.
TEST_F(Slot102Test, ThePopupsPlayTheirAnimationOnce) {
  EnterPastIntro();
  SlotMachine& machine = *m_machine;
  EXPECT_THAT(
      BodyClipsWhileShowing(ShowNewPopup<Slot102_FreeSpinPopup>(
          machine, PopupEntry{.templateName = "Slot102_FreespinIntro", .dim = 0.5f}, 3, 4.0f)),
      ElementsAre("start", "start"));
  EXPECT_THAT(BodyClipsWhileShowing(ShowNewPopup<Slot102_NormalWildPopup>(
                  machine, PopupEntry{.templateName = "Normal_Intro", .dim = 0}, 3.5f)),
              ElementsAre("wildchance", "wildchance"));
  EXPECT_THAT(BodyClipsWhileShowing(ShowNewPopup<Slot102_ExtraPopup>(
                  machine, PopupEntry{.templateName = "Slot102_ExtraPopup", .dim = 0.5f}, 4.0f)),
              ElementsAre("More", "More"));
}

TEST_F(Slot102Test, TheTotalIsWrittenOnceTheIntroIsOver) {
  EnterPastIntro(R"("freegame": 1, "freespin": 2, "freeindx": 1, "totwin": 1500)");
  ASSERT_TRUE(
      RunUntil([this] { return m_machine->GetCurrentState() == SlotState::SpinState; }, 10));
  m_handler.AnswerWaiting(fmt::format(
      R"("syms": [{}], "freegame": 1, "freespin": 2, "freeindx": 2)", fmt::join(Board(), ",")));
  ASSERT_TRUE(RunUntil([] { return bool(Popup<Slot102_FreeResultPopup>()); }, 20));
  const Ref<Slot102_FreeResultPopup> popup = Popup<Slot102_FreeResultPopup>();
  RunFor(Slot102_FreeResultPopup::kIntroSeconds - 0.1);
  EXPECT_THAT(ShownButtons(popup->GetNode()), testing::IsEmpty());
  EXPECT_FALSE(popup->GetNode().Find("Body/Panel/Win/Text")->IsActiveSelf());
  popup->onSpaceInput();  // Nothing until the intro is over.
  RunFor(0.15);
  ASSERT_TRUE(Popup<Slot102_FreeResultPopup>());
  // The total, its buttons and Space come together.
  EXPECT_EQ(popup->GetNode().Find("Body/Panel/Win/Text")->Get<Text>()->GetText(), "$1,500");
  EXPECT_THAT(ShownButtons(popup->GetNode()), ElementsAre("Collect"));
  // A guest has no share button, so Space closes.
  popup->onSpaceInput();
  ASSERT_TRUE(RunUntil([] { return !Popup<Slot102_FreeResultPopup>(); }, 5));
}

// Share for a player who is no guest and won the bet or more; Space shares where Share is
// offered, and otherwise closes.
TEST_F(Slot102Test, TheTotalsButtonsAndSpaceForAPlayerWhoIsSignedIn) {
  EnterPastIntro();
  Service<Facebook>().Init({}, {}, {});
  RunFor(1);
  User::Me().SetFBInfo(FBInfo{});
  ASSERT_FALSE(User::Me().IsGuest());
  const Coins bet = m_model.totalBet.Get();
  struct Case {
    const char* what;
    Coins coins;
    std::vector<std::string> buttons;
    std::string amount;
  };
  const std::vector<Case> cases = {
      {"the bet or more", bet * 3, {"Share", "Collect"}, ""},
      {"below the bet", bet / 2, {"Collect"}, ""},
      {"nothing", 0, {"OK"}, "$"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_machine->StartRoutine(ShowNewPopupWith<Slot102_FreeResultPopup>(
        *m_machine, PopupEntry{.templateName = "Slot102_FreespinCongrats", .dim = 0.5f},
        [&](Slot102_FreeResultPopup& shown) { shown.Init(c.coins, bet, 30.0f); }));
    RunFor(Slot102_FreeResultPopup::kIntroSeconds + 0.05);
    const Ref<Slot102_FreeResultPopup> popup = Popup<Slot102_FreeResultPopup>();
    ASSERT_TRUE(popup);
    EXPECT_THAT(ShownButtons(popup->GetNode()), testing::ElementsAreArray(c.buttons));
    if (!c.amount.empty()) {
      EXPECT_EQ(popup->GetNode().Find("Body/Panel/Win/Text")->Get<Text>()->GetText(), c.amount);
    }
    const bool offersShare = c.buttons.front() == "Share";
    popup->onSpaceInput();
    RunFor(0.1);
    // Where Share is hidden Space closes at once; a share closes the popup when it answers.
    if (!offersShare) EXPECT_FALSE(Popup<Slot102_FreeResultPopup>());
    ASSERT_TRUE(RunUntil([] { return !Popup<Slot102_FreeResultPopup>(); }, 10));
  }
}

// In free spins the last reel waits at least 2.5 s after the fourth has slowed down, the others
// dimmed; in the base game it does not.
TEST_F(Slot102Test, TheLastReelWaitsInFreeSpins) {
  EnterPastIntro(R"("freegame": 1, "freespin": 3, "freeindx": 1)");
  std::map<int, double> landed;
  m_machine->reelController()->onSlowdownEnd.Subscribe(
      this, [&](int reel, Reel&) { landed[reel] = Clock::Time(); });
  ASSERT_TRUE(
      RunUntil([this] { return m_machine->GetCurrentState() == SlotState::SpinState; }, 10));
  m_handler.AnswerWaiting(fmt::format(
      R"("syms": [{}], "freegame": 1, "freespin": 3, "freeindx": 2)", fmt::join(Board(), ",")));
  ASSERT_TRUE(RunUntil([&] { return landed.contains(3); }, 10));
  EXPECT_TRUE(m_machine->GetNode().Find("Stage/Board/LastReelGlow")->IsActiveSelf());
  EXPECT_TRUE(m_machine->GetNode().Find("Stage/Board/Dims/Dim0")->IsActiveSelf());
  EXPECT_FALSE(m_machine->GetNode().Find("Stage/Board/Dims/Dim4")->IsActiveSelf());
  ASSERT_TRUE(RunUntil([&] { return landed.contains(4); }, 10));
  EXPECT_GE(landed[4] - landed[3], 2.5);
  EXPECT_FALSE(m_machine->GetNode().Find("Stage/Board/LastReelGlow")->IsActiveSelf());
}

// Plain lines through the whole line: the left edge of the first cell, the five centres and the
// right edge of the last, each line a little nearer; red where the game asks for a multiplied pay
// whatever the colour of the line, and nothing for a line that does not exist or another type.
TEST_F(Slot102Test, PaylinesArePlainLinesRedWhereMultiplied) {
  EnterPastIntro();
  Slot102_Payline& lines =
      *m_machine->GetNode().Find("Stage/Board/Paylines")->Get<Slot102_Payline>();
  const Color blue{0, 0, 1, 1};
  lines.colors = {blue, blue, blue};
  const auto drawn = [&](int line) { return lines.GetPaylineRenderer(line); };

  lines.Draw(1, 3, true);
  ASSERT_EQ(drawn(1).size(), 1u);
  const LineRenderer& plain = *drawn(1)[0];
  EXPECT_EQ(plain.points.size(), 7u);  // Drawn whole, whatever the length of the pay.
  EXPECT_EQ(plain.startColor, blue);
  EXPECT_LT(plain.points[0].x, plain.points[1].x);
  EXPECT_GT(plain.points[6].x, plain.points[5].x);
  EXPECT_FLOAT_EQ(plain.points[0].y, plain.points[1].y);

  lines.Draw(2, 0, false, true);
  ASSERT_EQ(drawn(2).size(), 1u);
  EXPECT_EQ(drawn(2)[0]->startColor, (Color{1, 0.12f, 0.12f, 1}));
  EXPECT_NEAR(drawn(2)[0]->points[3].z - plain.points[3].z, 0.01f, 1e-5);
  lines.Draw(0, 0, false, false);
  EXPECT_EQ(drawn(0)[0]->startColor, kWhite);

  lines.Clear();
  lines.Draw(-1, 5, false, true);
  lines.Draw(1000, 5, false);
  lines.SetPaylinesType(Paylines::PaylinesType::Box);
  lines.Draw(1, 5, false);
  lines.Draw(2, 5, false, true);
  EXPECT_TRUE(drawn(1).empty());
  EXPECT_TRUE(drawn(2).empty());
  lines.SetPaylinesType(Paylines::PaylinesType::Line);
}

// An answer whose `extras` end early reads the cells beyond as 0: no wild chance, no wilds.
TEST_F(Slot102Test, ShortExtrasReadAsNothing) {
  EnterPastIntro();
  SpinTo(Board(), Extras({0, 0, 0}));
  RunToState(SlotState::IdleState);
  EXPECT_TRUE(Machine().isSlotStop());
  EXPECT_TRUE(Machine().WildMoveStartInfo().empty());
}

}  // namespace
}  // namespace lumora
