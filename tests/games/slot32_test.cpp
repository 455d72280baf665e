#include "games/slot32/slot32.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <optional>

#include "framework/popups/popup_manager.h"
#include "games/slot32/slot32_popups.h"
#include "games/slot32/slot32_top_reel.h"
#include "platform/scene/clock.h"
#include "slot/engine/reels/reel.h"
#include "slot/engine/symbols/symbol.h"
#include "slot/kit/popups/show_popup.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr int S = 32768;  // The moon, a scatter.
constexpr int W1 = Slot32::QUILLANDER_TOP_WILD1;
constexpr int W2 = Slot32::QUILLANDER_TOP_WILD2;
constexpr int DSK = Slot32::QUILLANDER_TOP_DSK;
constexpr int FS3 = Slot32::QUILLANDER_TOP_FS3;
constexpr int FS5 = Slot32::QUILLANDER_TOP_FS5;
constexpr int BLK = Slot32::QUILLANDER_TOP_BLK;
constexpr int MYS = Slot32::QUILLANDER_MYS1;

// The middle row pays three tens on line 1: 100 before a ×3, 300 after it.
const std::vector<int> kRow = {8, 16, 64, 32, 4, 1, 1, 1, 2, 128, 2, 4, 128, 16, 64};
constexpr int kMiddleRowOfThree = 0b111 << 5;

std::string Pay(int line, Coins pay, Coins ori, int multiply) {
  return fmt::format(R"({{"line": {}, "pay": {}, "ori": {}, "mul": {}, "pos": {}}})", line, pay,
                     ori, multiply, kMiddleRowOfThree);
}

class Slot32Test : public GameTest {
 protected:
  Slot32Test() {
    Enter(32);
    m_machine->reelController()->onSlowdownEnd.Subscribe(this, [this](int reelIndex, Reel&) {
      for (const int cell : CellsIn(SymbolState::ETC_1)) {
        if (cell % 5 == reelIndex) m_litCells.push_back(cell);
      }
    });
  }

  Slot32& Machine() { return *m_machine.As<Slot32>(); }

  std::vector<int> m_litCells;  // Scatters as their reels land.
};

// The start plays its "win" once and holds it; the extra form and the run's result play nothing.
TEST_F(Slot32Test, OnlyTheStartPopupPlaysItsWinOnce) {
  EXPECT_THAT(BodyClipsWhileShowing(
                  ShowPopup<Slot32_FreespinsPopup>("Slot32FreespinsPopup", false, 8, 30.0f)),
              testing::ElementsAre("win", "win"));
  EXPECT_THAT(BodyClipsWhileShowing(
                  ShowPopup<Slot32_FreespinsPopup>("Slot32FreespinsPopup", true, 3, 30.0f)),
              testing::Each(""));
  EXPECT_THAT(BodyClipsWhileShowing(ShowPopup<Slot32_FreeSpinsResultPopup>(
                  "Slot32FreespinsResultPopup", Coins{500}, Coins{100}, 30.0f)),
              testing::Each(""));
}

// The start and the extra share one cached popup; the run's result has its own.
TEST_F(Slot32Test, ThePopupsAreCachedUnderTheirIds) {
  for (const char* id : {"Slot32FreespinsPopup", "Slot32FreespinsResultPopup"}) {
    EXPECT_TRUE(PopupManager::Instance().HasCachedPopup(id)) << id;
  }
}

// Closing the start popup takes its button away at once; the rest fades out.
TEST_F(Slot32Test, TheStartButtonGoesAsThePopupStartsToFade) {
  SpinTo({S, 1, 2, 4, 8, /**/ 16, S, 32, 64, 1, /**/ 2, 4, S, 8, 16},
         R"("freegame": 1, "freespin": 8, "freeindx": 0)");
  const auto shown = [] { return PopupManager::Instance().GetPopup<Slot32_FreespinsPopup>(); };
  ASSERT_TRUE(RunUntil([&] { return bool(shown()); }, /*limit=*/20));
  const Ref<Slot32_FreespinsPopup> popup = shown();
  RunFor(1.1);  // Past the intro.
  const Ref<Node> start = popup->GetNode().Find("Body/Panel/Start");
  ASSERT_TRUE(start && start->IsActiveSelf());
  popup->onSpaceInput();
  RunFor(0.05);
  ASSERT_TRUE(shown());  // Still fading.
  EXPECT_FALSE(start->IsActiveSelf());
}

TEST_F(Slot32Test, AMultipliedWinOutsideARunIsToldFromItsSumBeforeTheMultiplier) {
  // Outside a run there is no run total to take the spin's win from: the first report is the sum
  // before the multiplier, never an amount below zero.
  SpinTo(kRow, fmt::format(R"("pays": [{}])", Pay(1, 300, 100, 3)));
  RunToState(SlotState::EndSpinState);
  m_handler.TakeLog();
  RunToState(SlotState::IdleState);
  EXPECT_THAT(m_handler.TakeLog({"win", "earn"}), ElementsAre("win 100", "win 300", "earn 300"));
}

TEST_F(Slot32Test, ASpinCreditsEveryPayAlsoThoseOffTheLines) {
  // A pay with a jackpot index is left out of `totalWinCoin`, but is the player's all the same.
  SpinTo(kRow, fmt::format(R"("pays": [{}, {{"line": -1, "pay": 500, "jackpot": 0, "pos": 1}}])",
                           Pay(1, 100, 100, 0)));
  RunToState(SlotState::IdleState);
  const std::vector<std::string> log = m_handler.TakeLog({"earn"});
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), "earn 600");
}

TEST_F(Slot32Test, AMultipliedBigWinOpensItsPopupAfterTheDisplayWithThePaysReplayedBehindIt) {
  // Twos on the top row and tens on the middle one, each line multiplied.
  std::vector<int> board = kRow;
  board[0] = board[1] = board[2] = 2;
  SpinTo(board, R"("pays": [{"line": 0, "pay": 5000, "ori": 1000, "mul": 5, "pos": 7},)"
                R"({"line": 1, "pay": 5000, "ori": 1000, "mul": 5, "pos": 224}])");
  RunToState(SlotState::EndSpinState);
  m_handler.TakeLog();
  std::vector<std::string> log;
  ASSERT_TRUE(RunUntil([&] {
    for (std::string& line : m_handler.TakeLog({"win", "popup"})) log.push_back(std::move(line));
    return !log.empty() && log.back().starts_with("popup");
  }));
  EXPECT_THAT(log, ElementsAre("win 2000", "win 10000", testing::StartsWith("popup")));
  RunFor(0.1);
  // The replay shows one pay at a time: the first line's cells alone, not all that the display lit.
  EXPECT_THAT(CellsIn(SymbolState::HIT), ElementsAre(0, 1, 2));
  RunToState(SlotState::IdleState);
}

TEST_F(Slot32Test, TheStopButtonSkipsAPlainWinButNotAMultipliedOne) {
  const std::pair<std::string, bool> cases[] = {{Pay(1, 100, 100, 0), false},
                                                {Pay(1, 300, 100, 3), true}};
  for (const auto& [pay, stillShown] : cases) {
    SpinTo(kRow, fmt::format(R"("pays": [{}])", pay));
    RunToState(SlotState::ResultState);
    m_machine->StopSpin(true);
    RunFor(0.8);
    EXPECT_EQ(m_machine->GetCurrentState() == SlotState::ResultState, stillShown) << pay;
    RunToState(SlotState::IdleState);
  }
}

TEST_F(Slot32Test, AScatterCountsWhileItCanStillCompleteATrigger) {
  // Reels counted from 1: scatters on 1, 2 and 3; on 4 alone, which can no longer make three;
  // on 1, 3 and 5, two of them before reel 5; on 1 and 5, where reel 5 comes too late.
  const std::pair<std::vector<int>, std::vector<int>> cases[] = {
      {{S, S, S, 8, 16}, {0, 1, 2}},
      {{1, 2, 4, S, 16}, {}},
      {{S, 2, S, 8, S}, {0, 2, 4}},
      {{S, 2, 4, 8, S}, {0}},
  };
  for (const auto& [topRow, lit] : cases) {
    std::vector<int> board = topRow;
    board.insert(board.end(), {2, 4, 8, 16, 1, 4, 8, 16, 1, 2});
    SpinTo(board);
    RunToState(SlotState::IdleState);
    EXPECT_EQ(std::exchange(m_litCells, {}), lit) << testing::PrintToString(topRow);
  }
}

TEST_F(Slot32Test, TheStartPopupCountsTheScatterReelsOnTheClient) {
  const std::pair<int, int> cases[] = {{3, 8}, {4, 15}, {5, 25}, {2, 7}, {0, 7}};
  for (const auto& [reels, spins] : cases) {
    EXPECT_EQ(Slot32::FreeSpinsForScatterReels(reels, 7), spins) << reels;
  }
}

TEST_F(Slot32Test, ALanternWildTurnsItsColumnWildOnceTheRowHasStopped) {
  SpinTo(kRow, fmt::format(R"("extras": [{}, {}, {}, {}, {}])", BLK, BLK, W2, BLK, BLK));
  RunToState(SlotState::IdleState);
  const std::vector<int> shown = ShownIds();
  for (const int cell : {2, 7, 12}) EXPECT_EQ(shown[cell], W2) << cell;
  for (const int cell : {0, 1, 3, 4, 5, 6, 8, 9}) EXPECT_EQ(shown[cell], kRow[cell]) << cell;
}

TEST_F(Slot32Test, ARowWhoseStopsAreMissingOrNoIdsIsNotShownAndTheWinIsStillPaid) {
  const std::string cases[] = {
      fmt::format(R"("extras": [{}, {}, {}])", W1, W1, W1),
      fmt::format(R"("extras": [{}, {}, {}, {}, -1])", W1, W1, W1, W1),
      fmt::format(R"("extras": [{}, {}, {}, {}, 7])", W1, W1, W1, W1),
  };
  for (const std::string& extras : cases) {
    SpinTo(kRow, fmt::format(R"({}, "pays": [{}])", extras, Pay(1, 100, 100, 0)));
    RunToState(SlotState::IdleState);
    EXPECT_EQ(ShownIds(), kRow) << extras;
    const std::vector<std::string> log = m_handler.TakeLog({"earn"});
    EXPECT_THAT(log, ElementsAre("earn 100")) << extras;
  }
}

// The top rows' "no symbol" leaves its cell empty; the other columns turn wild as given.
TEST_F(Slot32Test, NoSymbolOnATopRowIsAnEmptyCellAndTheOtherColumnsStillTurn) {
  SpinTo(kRow, fmt::format(R"("extras": [{}, 0, {}, {}, {}], "pays": [{}])", W1, BLK, W2, BLK,
                           Pay(1, 100, 100, 0)));
  RunToState(SlotState::IdleState);
  const std::vector<int> shown = ShownIds();
  for (const int row : {0, 5, 10}) {
    EXPECT_EQ(shown[row], W1) << row;
    EXPECT_EQ(shown[row + 1], kRow[row + 1]) << row;
    EXPECT_EQ(shown[row + 3], W2) << row;
  }
  const Ref<Slot32_HorizontalSpin> top =
      m_machine->GetNode().GetInChildren<Slot32_HorizontalSpin>(Inactive::Include);
  ASSERT_TRUE(top);
  const std::vector<Ref<Symbol>> cells = top->GetSymbolReel(Slot32::TOP_SPIN_REEL);
  ASSERT_EQ(cells.size(), 5U);
  EXPECT_EQ(cells[1]->ID(), Slot32::QUILLANDER_TOP_NON);
  EXPECT_THAT(m_handler.TakeLog({"earn"}), ElementsAre("earn 100"));
}

TEST_F(Slot32Test, ADiscWithoutItsSecondRowStopsRaisesNothing) {
  SpinTo(kRow, fmt::format(R"("extras": [{}, {}, {}, {}, {}])", BLK, DSK, W1, BLK, BLK));
  RunToState(SlotState::IdleState);
  EXPECT_FALSE(Machine().isMoreSpin);
  const std::vector<int> shown = ShownIds();
  for (const int cell : {2, 7, 12}) EXPECT_EQ(shown[cell], W1) << cell;
}

TEST_F(Slot32Test, TheSecondRowActsOnlyOverDiscColumns) {
  // Discs over columns 2 and 4 (from 1): the +3 over 2 and the +5 over 4 count, the +5 over 5
  // does not; the ×2 wild over 2 turns that column, the wild over 3 does not.
  std::vector<std::string> extras(25, "0");
  const int first[] = {BLK, DSK, BLK, DSK, BLK};
  const int second[] = {BLK, W2, W1, FS5, FS5};
  for (int c = 0; c < 5; ++c) {
    extras[c] = std::to_string(first[c]);
    extras[20 + c] = std::to_string(second[c]);
  }
  SpinTo(kRow, fmt::format(R"("extras": [{}])", fmt::join(extras, ",")));
  RunToState(SlotState::IdleState);
  const std::vector<int> shown = ShownIds();
  for (const int cell : {1, 6, 11}) EXPECT_EQ(shown[cell], W2) << cell;
  for (const int cell : {2, 7}) EXPECT_EQ(shown[cell], kRow[cell]) << cell;
  EXPECT_TRUE(Machine().isMoreSpin);

  std::array<int, 5> check{};
  check[4 - 1] = DSK;
  check[4 - 3] = DSK;
  EXPECT_EQ(Slot32::ExtraSpinsOf({BLK, FS3, W1, FS5, FS5}, check), 8);
  EXPECT_EQ(Slot32::ExtraSpinsOf({FS3, W1, FS5, W1, FS3}, check), 0);
}

TEST_F(Slot32Test, EachTopRowShowsTheStopsOfAColumnRightAboveIt) {
  // Every stop differs from the one across the middle, so a row laid the wrong way round shows.
  constexpr int W3 = Slot32::QUILLANDER_TOP_WILD3;
  constexpr int W5 = Slot32::QUILLANDER_TOP_WILD5;
  const std::array<int, 5> first = {W1, DSK, BLK, DSK, W5};
  const std::array<int, 5> second = {W2, W3, BLK, W5, BLK};
  std::vector<int> extras(25, 0);
  std::copy(first.begin(), first.end(), extras.begin());
  std::copy(second.begin(), second.end(), extras.begin() + 20);
  SpinTo(kRow, fmt::format(R"("extras": [{}])", fmt::join(extras, ",")));
  RunToState(SlotState::IdleState);

  const Ref<Slot32_HorizontalSpin> top =
      m_machine->GetNode().GetInChildren<Slot32_HorizontalSpin>(Inactive::Include);
  ASSERT_TRUE(top);
  const std::array<int, 5>* stops[] = {&first, &second};
  for (int row = 0; row < 2; ++row) {
    const std::vector<Ref<Symbol>> shown = top->GetSymbolReel(row);
    ASSERT_EQ(shown.size(), 5U) << row;
    for (int c = 0; c < 5; ++c) {
      const float columnX =
          m_machine->reelController()->GetReel(c).GetSymbol(1).GetNode().WorldPosition().x;
      EXPECT_NEAR(shown[c]->GetNode().WorldPosition().x, columnX, 0.01f) << row << " " << c;
      EXPECT_EQ(shown[c]->ID(), (*stops[row])[c]) << row << " " << c;
    }
  }
}

// Once its first stop is in, a top row lets the other four in while it slows from 0.3 to 0.15
// a frame, eased out over a second from that stop on, and then settles over 1.5 s: 0.47 s for the
// four widths of 1.7, a frame, the settle, and the frame in which the row tells that it rests.
TEST_F(Slot32Test, ATopRowSlowsWhileItsStopsComeInAndThenSettles) {
  const Ref<Slot32_HorizontalSpin> top =
      m_machine->GetNode().GetInChildren<Slot32_HorizontalSpin>(Inactive::Include);
  ASSERT_TRUE(top);
  BaseReelSpin& row = *top->GetSymbolReel(0).at(0)->GetNode().GetInParents<Reel>()->spin();
  std::optional<double> firstStopIn;
  std::optional<double> atRest;
  row.onSlowdownStart.Subscribe(this, [&] { firstStopIn = Clock::Time(); });
  row.onEnd.Subscribe(this, [&] { atRest = Clock::Time(); });
  std::vector<int> extras(25, 0);
  std::fill_n(extras.begin(), 5, DSK);
  SpinTo(kRow, fmt::format(R"("extras": [{}])", fmt::join(extras, ",")));
  ASSERT_TRUE(RunUntil([&] { return atRest.has_value(); }, 30));
  ASSERT_TRUE(firstStopIn);
  EXPECT_NEAR(*atRest - *firstStopIn, 0.47 + 2.0 / 60 + 1.5, 0.03);
}

// A row runs up to its top speed of 0.3 a frame over 0.25 s, eased out: the first row of the visit
// from rest, and any later one from the 0.15 that the rows' last end phase left. Eight frames in,
// the ease has gone 0.78 of the way.
TEST_F(Slot32Test, ATopRowRunsUpFromWhereTheLastRowsEndLeftItsSpeed) {
  const Ref<Slot32_HorizontalSpin> top =
      m_machine->GetNode().GetInChildren<Slot32_HorizontalSpin>(Inactive::Include);
  ASSERT_TRUE(top);
  const auto speedEightFramesIn = [&](int index) -> std::optional<float> {
    BaseReelSpin& row = *top->GetSymbolReel(index).at(0)->GetNode().GetInParents<Reel>()->spin();
    bool started = false;
    row.onSpin.Subscribe(this, [&] { started = true; });
    const bool spun = RunUntil([&] { return started; }, 30);
    row.onSpin.Unsubscribe(this);
    if (!spun) return std::nullopt;
    Step(7);
    const Ref<Symbol> symbol = top->GetSymbolReel(index).at(2);
    const float before = symbol->GetNode().LocalPosition().x;
    Step();
    return std::abs(symbol->GetNode().LocalPosition().x - before) * 60;
  };
  const float eased = 1 - (1 - 8.0f / 60 / 0.25f) * (1 - 8.0f / 60 / 0.25f);
  std::vector<int> extras(25, Slot32::QUILLANDER_TOP_BLK);
  std::fill_n(extras.begin(), 5, DSK);
  SpinTo(kRow, fmt::format(R"("extras": [{}])", fmt::join(extras, ",")));
  const std::optional<float> first = speedEightFramesIn(Slot32::TOP_SPIN_REEL);
  const std::optional<float> second = speedEightFramesIn(Slot32::TOP_MORE_REEL);
  ASSERT_TRUE(first && second);
  EXPECT_NEAR(*first, 0.3f * eased * 60, 0.3f);
  EXPECT_NEAR(*second, (0.15f + 0.15f * eased) * 60, 0.3f);
}

TEST_F(Slot32Test, ATopRowLandsItsStopsAboveTheirColumnsInEitherDirection) {
  // Entry 4 - c of the stops belongs above column c; the engine lands a strip's first entries on
  // the reel's lowest rows, which for a row running right lie on the right.
  const std::array<int, 5> stops = {5, 4, 3, 2, 1};  // Column c shows c + 1.
  std::array<int, 10> fillers{};
  fillers.fill(BLK);
  const std::vector<int> right = Slot32_HorizontalSpin::StripOf(stops, fillers, true);
  const std::vector<int> left = Slot32_HorizontalSpin::StripOf(stops, fillers, false);
  EXPECT_THAT(std::vector<int>(right.begin(), right.begin() + 5), ElementsAre(5, 4, 3, 2, 1));
  EXPECT_THAT(std::vector<int>(left.begin(), left.begin() + 5), ElementsAre(1, 2, 3, 4, 5));
  EXPECT_EQ(right.size(), 5U + 60U);  // The 51 fillers that pass are never the stops.
}

TEST_F(Slot32Test, PlaceholdersInTheResultStandAndOnTheRestOfTheStripAreDrawn) {
  std::vector<int> board = kRow;
  board[7] = MYS;
  SpinTo(board);
  RunToState(SlotState::IdleState);
  EXPECT_EQ(ShownIds()[7], MYS);
  for (int reel = 0; reel < 5; ++reel) {
    const ReelStrips strip = m_machine->reelController()->GetReel(reel).GetReelStrips();
    for (int i = 3; i < strip.length(); ++i) {
      EXPECT_NE(strip.GetInfo(i).id, MYS) << reel << " " << i;
    }
  }
  EXPECT_THAT(m_litCells, IsEmpty());
}

// Entered in a run of free spins that goes on, the machine shows its free-spin panel at once,
// before the run's next spin.
using Slot32ResumedRunTest = GameTest;

TEST_F(Slot32ResumedRunTest, ARunThatGoesOnShowsTheFreeSpinPanelOnEntering) {
  Enter(32, R"("freegame": 1, "freespin": 8, "freeindx": 3, "totwin": 500)");
  EXPECT_TRUE(m_machine->GetNode().Find("Front/FreeInfo")->IsActiveSelf());
  EXPECT_FALSE(m_machine->GetNode().Find("Front/NormalInfo")->IsActiveSelf());
}

}  // namespace
}  // namespace lumora
