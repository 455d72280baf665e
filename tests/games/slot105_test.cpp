#include "games/slot105/slot105.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <string>
#include <vector>

#include "framework/counting/animated_number_count.h"
#include "framework/popups/popup_manager.h"
#include "games/slot105/slot105_popups.h"
#include "platform/ui/text.h"
#include "slot/kit/popups/show_popup.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

using testing::Contains;
using testing::ElementsAre;

constexpr int kReels = 5;
constexpr int kA = Slot105::kBlank;
constexpr int kB = Slot105::kPlaceholderB;

int Cell(int reel, int rowFromTop) { return reel + kReels * rowFromTop; }

class Slot105Test : public GameTest {
 protected:
  // Rows from the top; no placeholder, scatter or wild.
  static Cells Board(const std::vector<std::pair<int, int>>& cells = {}) {
    Cells board = {1, 2, 4, 8, 16, 2, 4, 8, 16, 1, 4, 8, 16, 1, 2};
    for (const auto& [cell, id] : cells) board[cell] = id;
    return board;
  }
  // The middle reels' rows from the top that hold `id`.
  static Cells Block(Cells board, std::vector<int> rows, int id) {
    for (const int row : rows) {
      for (int reel = 1; reel <= 3; ++reel) board[Cell(reel, row)] = id;
    }
    return board;
  }
  static std::string Extras(const std::vector<int>& extras) {
    return fmt::format(R"("extras": [{}])", fmt::join(extras, ","));
  }
  Slot105& Machine() const { return *m_machine.As<Slot105>(); }
  const Reel& NormalReel(int reel) const { return Machine().normalReels()->GetReel(reel); }
  std::vector<int> StripIds(int reel) const {
    std::vector<int> ids;
    for (const ReelStripsSymbolInfo& entry :
         NormalReel(reel).GetReelStrips().reelStripsSymbolInfoList) {
      ids.push_back(entry.id);
    }
    return ids;
  }
};

// The block's anchor sits on reel 2's strip at the index of its centre; no placeholder is left
// on the middle reels. A full block is tested before the partial ones, and is never revealed.
TEST_F(Slot105Test, ABlocksAnchorTakesTheIndexOfItsCentre) {
  Enter(105);
  const struct {
    Cells board;
    int anchorIndex;  // From the bottom row; -1 for the last.
    int anchor;
    int type;
  } cases[] = {
      {Block(Board(), {0, 1, 2}, kA), 1, 10032, -1}, {Block(Board(), {0, 1}, kA), 2, 10032, 10},
      {Block(Board(), {0}, kB), 3, 10064, 51},       {Block(Board(), {1, 2}, kB), 0, 10064, 21},
      {Block(Board(), {2}, kA), -1, 10032, 40},
  };
  for (const auto& [board, anchorIndex, anchor, type] : cases) {
    SpinTo(board, Extras({32, 64}));
    RunFor(0.2);
    const std::vector<int> ids = StripIds(2);
    const int index = anchorIndex < 0 ? static_cast<int>(ids.size()) - 1 : anchorIndex;
    EXPECT_EQ(ids.at(index), anchor);
    for (int reel = 1; reel <= 3; ++reel) {
      for (const int id : StripIds(reel)) EXPECT_TRUE(id != kA && id != kB) << reel;
    }
    RunToState(SlotState::ResultState);
    RunFor(0.1);
    EXPECT_EQ(Machine().partialType(), type);
    RunToState(SlotState::IdleState);
  }
  // An answer without the placeholders' symbols leaves the block to the fillers.
  SpinTo(Block(Board(), {0, 1, 2}, kA));
  RunToState(SlotState::IdleState);
  for (const int id : StripIds(2)) EXPECT_LT(id, Slot105::kBigForm);
  // Both placeholders: each has its anchor, the second's written last.
  SpinTo(Block(Block(Board(), {0}, kA), {2}, kB), Extras({32, 64}));
  RunFor(0.2);
  const std::vector<int> ids = StripIds(2);
  EXPECT_EQ(ids.at(3), 10032);
  EXPECT_EQ(ids.back(), 10064);
}

// An idol's row in the middle reels lights the anticipation as reel 0 slows down and holds the
// middle reels 3 s longer; a row of shells does not.
TEST_F(Slot105Test, AnIdolsRowHoldsTheMiddleReels) {
  Enter(105);
  const Ref<Node> accel = m_machine->GetNode().Find("Stage/Board/Accel");
  ASSERT_TRUE(accel);
  const struct {
    Cells board;
    bool held;
  } cases[] = {
      {Block(Board(), {1}, kA), true},
      {Block(Board(), {2}, kB), true},
      {Block(Board(), {1}, Slot105::kScatter), false},
  };
  for (const auto& [board, held] : cases) {
    SpinTo(board, Extras({32, 64}));
    ASSERT_TRUE(RunUntil([this] { return !NormalReel(0).isSpin(); }, 20));
    EXPECT_EQ(accel->IsActiveSelf(), held);
    double waited = 0;
    for (; NormalReel(1).isSpin() && waited < 10; waited += 0.05) RunFor(0.05);
    if (held) {
      EXPECT_GE(waited, 3);
    } else {
      EXPECT_LT(waited, 1);
    }
    RunToState(SlotState::IdleState);
    EXPECT_FALSE(accel->IsActiveSelf());
  }
}

// The idol in the bottom row with a line through it: its cells turn into the symbol, and the cells
// around the middle reels are blanked.
TEST_F(Slot105Test, APayThroughACutOffIdolRevealsItsCells) {
  Enter(105);
  // Line 2 is the bottom row.
  SpinTo(Block(Board(), {2}, kB),
         Extras({32, 128}) + R"(, "pays": [{"line": 2, "pay": 30, "pos": 31744}])");
  RunToState(SlotState::ResultState);
  RunFor(0.1);
  EXPECT_EQ(Machine().partialType(), 50);
  for (int reel = 1; reel <= 3; ++reel) {
    EXPECT_EQ(NormalReel(reel).GetSymbol(0).ID(), 128);
    EXPECT_EQ(NormalReel(reel).GetSymbol(0).GetState(), SymbolState::ETC_1);
    EXPECT_EQ(NormalReel(reel).GetSymbol(3).ID(), kA);
    EXPECT_EQ(NormalReel(reel).GetSymbol(-1).ID(), kA);
  }
}

// A respin whose cell lands on a plain symbol that is not the respin's: at the end the cell keeps
// it, and only the dimmed fillers lose their 100.
TEST_F(Slot105Test, TheRespinsCellsComeBackUndimmedAndAPlainOneAsItIs) {
  Enter(105);
  Cells start = Block(Board(), {0, 1, 2}, kA);
  start[Cell(0, 0)] = 64;
  std::vector<int> grid(15, 0);
  grid[Cell(0, 0)] = 64;
  grid[Cell(2, 1)] = 64;
  std::vector<int> extras = {64, 32};
  extras.insert(extras.end(), grid.begin(), grid.end());
  SpinTo(start, Extras(extras) + R"(, "respin": 1)");
  ASSERT_TRUE(RunUntil([this] { return Machine().usesRespinReels(); }, 20));
  EXPECT_EQ(Machine().respinSymbolId(), 64);
  // The held cell stays; the others show dimmed fillers, never the dimmed respin symbol.
  EXPECT_EQ(Machine().respinReels()->GetReel(0).GetSymbol(0).ID(), 64);
  for (int k = 1; k < Slot105::kRespinReels; ++k) {
    const int id = Machine().respinReels()->GetReel(k).GetSymbol(0).ID();
    EXPECT_TRUE(id > 100 && id != 164) << id;
  }
  // The first respin asks for its answer.
  ASSERT_TRUE(RunUntil(
      [this] {
        return m_machine->GetCurrentState() == SlotState::SpinState && !m_model.spinResult;
      },
      30));

  grid[Cell(0, 1)] = 32;  // A plain symbol in the middle cell of reel 0.
  std::vector<int> last = {64, 32};
  last.insert(last.end(), grid.begin(), grid.end());
  Cells end = start;
  end[Cell(2, 1)] = 64;
  end[Cell(0, 1)] = 32;
  m_handler.AnswerWaiting(fmt::format(R"("syms": [{}], )", fmt::join(end, ",")) + Extras(last) +
                          R"(, "respin": 0)");
  RunToState(SlotState::ResultState);
  // The cells spun past fillers, never empty ones.
  for (int k = 0; k < Slot105::kRespinReels; ++k) {
    for (const ReelStripsSymbolInfo& entry :
         Machine().respinReels()->GetReel(k).GetReelStrips().reelStripsSymbolInfoList) {
      EXPECT_TRUE(entry.id > 0 && entry.id != kA && entry.id != Slot105::kEmptyRespinCell)
          << k << ": " << entry.id;
    }
  }
  RunFor(0.1);
  EXPECT_FALSE(Machine().usesRespinReels());
  EXPECT_EQ(NormalReel(0).GetSymbol(2).ID(), 64);
  EXPECT_EQ(NormalReel(0).GetSymbol(1).ID(), 32);
  const int bottom = NormalReel(0).GetSymbol(0).ID();
  EXPECT_TRUE(bottom > 0 && bottom < 100 || bottom == 1024) << bottom;
}

// A respin whose answers left out the extras ends with an idol but no symbol to show in its big
// form. The next spin still lets the idol go, so a respin that this spin starts spins its cells
// without touching rows they lack.
TEST_F(Slot105Test, AnIdolWithoutItsSymbolIsGoneBeforeTheNextRespin) {
  Enter(105);
  const Cells start = Block(Board(), {0, 1, 2}, kA);
  const auto playRespin = [&](const std::string& extras) {
    SpinTo(start, extras + R"(, "respin": 1)");
    ASSERT_TRUE(RunUntil([this] { return Machine().usesRespinReels(); }, 20));
    ASSERT_TRUE(RunUntil(
        [this] {
          return m_machine->GetCurrentState() == SlotState::SpinState && !m_model.spinResult;
        },
        30));
  };
  playRespin(Extras({}));
  EXPECT_EQ(Machine().respinSymbolId(), 0);
  Cells end = start;
  end[Cell(2, 1)] = 64;
  m_handler.AnswerWaiting(fmt::format(R"("syms": [{}], )", fmt::join(end, ",")) + Extras({}) +
                          R"(, "respin": 0)");
  ASSERT_TRUE(
      RunUntil([this] { return m_machine->GetCurrentState() == SlotState::IdleState; }, 60));
  EXPECT_FALSE(Machine().usesRespinReels());

  std::vector<int> extras = {64, 32};
  extras.resize(2 + 15, 0);
  extras[2 + Cell(0, 0)] = 64;
  playRespin(Extras(extras));
  EXPECT_EQ(Machine().respinSymbolId(), 64);
  RunFor(0.5);  // Into the respin's spin.
  EXPECT_TRUE(Machine().usesRespinReels());
}

// An answer to the choice that holds no spin is no reason to wait: the run's next spin is asked
// for.
TEST_F(Slot105Test, AnEmptyAnswerToTheChoiceAsksForTheNextSpin) {
  Enter(105);
  SpinTo(Block(Board(), {0, 1, 2}, Slot105::kScatter), R"("freegame": 2, )" + Extras({32, 64}));
  ASSERT_TRUE(RunUntil(
      [] { return bool(PopupManager::Instance().GetPopup<Slot105_FreespinPopup>()); }, 20));
  RunFor(0.5);
  m_handler.ScriptEmptyAnswer();
  m_handler.TakeLog();
  PopupManager::Instance().GetPopup<Slot105_FreespinPopup>()->OnChoice(3);
  std::vector<std::string> requests;
  ASSERT_TRUE(RunUntil(
      [&] {
        for (std::string& line : m_handler.TakeLog({"request"})) requests.push_back(line);
        return std::ranges::any_of(
            requests, [](const std::string& line) { return line.starts_with("request next"); });
      },
      20));
  EXPECT_THAT(requests, Contains("request choice 3"));
}

// A second close during the outro neither starts it again nor reports twice.
TEST_F(Slot105Test, TheResultPopupsOutroPlaysOnce) {
  Enter(105);
  int closes = 0;
  const AutoClosePopup::CloseCallback counted(this, [&](AutoClosePopup::CloseType) { ++closes; });
  Ref<Slot105_FreespinsResultPopup> popup;
  m_machine->StartRoutine(ShowPopupWith<Slot105_FreespinsResultPopup>(
      "Slot105_FreespinResult", [&](Slot105_FreespinsResultPopup& shown) {
        popup = shown;
        shown.Init(Coins{500}, ResultButtons::OK, 30.0f, counted);
      }));
  RunFor(0.5);
  ASSERT_TRUE(popup);
  // The intro shows the win as 0; it counts only afterwards.
  const Ref<Node> amount = popup->GetNode().Find("Body/Panel/Win/Coins");
  ASSERT_TRUE(amount);
  EXPECT_TRUE(amount->IsActiveInScene());
  EXPECT_EQ(amount->Get<AnimatedNumberCount>()->GetNumber(), 0);
  EXPECT_TRUE(amount->Get<Text>()->GetText().ends_with("0")) << amount->Get<Text>()->GetText();
  RunFor(1.0);
  EXPECT_THAT(ShownButtons(popup->GetNode()), ElementsAre("OK"));
  popup->Close();
  RunFor(1);
  popup->Close();
  RunFor(1);
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(PopupManager::Instance().GetPopup<Slot105_FreespinsResultPopup>());
}

}  // namespace
}  // namespace lumora
