#include "games/slot105/slot105.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <string>
#include <vector>

#include "framework/bundles/asset_bundle_manager.h"
#include "framework/counting/animated_number_count.h"
#include "framework/popups/popup_manager.h"
#include "games/slot105/slot105_popups.h"
#include "platform/animation/skeleton.h"
#include "platform/input/input.h"
#include "platform/scene/service.h"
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

// An answer that would show an id that is none of the game's symbols fails as one that could not
// be read, on the reels and on the respin's cells alike; ids that nothing shows are let be.
TEST_F(Slot105Test, AnAnswerWithAnIdTheGameCannotShowFails) {
  const auto extras = [](const std::vector<int64_t>& values) {
    return fmt::format(R"("extras": [{}])", fmt::join(values, ","));
  };
  // The respin's answers; the idol of 64 started it with the top cell of reel 0 held.
  const auto grid = [](std::vector<std::pair<int, int>> cells, int64_t filler) {
    std::vector<int64_t> values = {64, 32};
    values.resize(2 + 15, 0);
    values[2 + Cell(0, 0)] = 64;
    values[2 + Cell(1, 0)] = filler;
    for (const auto& [cell, id] : cells) values[2 + cell] = id;
    return values;
  };
  Cells wideEnd = Block(Board(), {0, 1, 2}, kA);
  Cells unknownWideEnd = wideEnd;
  for (int row = 0; row < 3; ++row) {
    wideEnd[Cell(0, row)] = 64;
    unknownWideEnd[Cell(0, row)] = 16;
  }
  wideEnd[Cell(2, 1)] = 64;
  unknownWideEnd[Cell(2, 1)] = 16;
  const struct {
    const char* name;
    bool inRespin;
    Cells board;
    std::string members;
    bool fails;
  } cases[] = {
      {"an idol of an id that is no symbol", false, Block(Board(), {0, 1, 2}, kA), extras({3, 64}),
       true},
      {"an idol of a symbol without a big form", false, Block(Board(), {0, 1}, kA),
       extras({101, 64}), true},
      {"an idol past 32 bits", false, Block(Board(), {2}, kB), extras({32, 4294967360}), true},
      {"an idol of a negative id", false, Block(Board(), {0, 1}, kA), extras({-32, 64}), true},
      {"a cell of the board that is no symbol", false, Board({{Cell(4, 2), 3}}), extras({32, 64}),
       true},
      {"ids that nothing shows", false, Board(), extras({3, -1, 99999}), false},
      {"a respin cell that is no symbol", true, Block(Board(), {0, 1, 2}, kA),
       extras(grid({{Cell(4, 1), 5}}, 4)) + R"(, "respin": 1)", true},
      {"a filler that is no symbol", true, Block(Board(), {0, 1, 2}, kA),
       extras(grid({}, 7)) + R"(, "respin": 1)", true},
      {"an end on an idol four reels wide that the game lacks", true, unknownWideEnd,
       extras(grid({{Cell(0, 1), 16}, {Cell(0, 2), 16}}, 4)) + R"(, "respin": 0)", true},
      {"an end on an idol four reels wide", true, wideEnd,
       extras(grid({{Cell(0, 1), 64}, {Cell(0, 2), 64}}, 4)) + R"(, "respin": 0)", false},
  };
  for (const auto& [name, inRespin, board, members, fails] : cases) {
    SCOPED_TRACE(name);
    if (m_machine) {
      m_machine->GetNode().Destroy();
      RunFor(0.1);
      AssetBundleManager::Instance().Unload(m_model.assetBundleName);
    }
    Enter(105);
    if (inRespin) {
      Cells start = Block(Board(), {0, 1, 2}, kA);
      start[Cell(0, 0)] = 64;
      SpinTo(start, extras(grid({}, 0)) + R"(, "respin": 1)");
      ASSERT_TRUE(RunUntil([this] { return Machine().usesRespinReels(); }, 20));
      ASSERT_TRUE(RunUntil(
          [this] {
            return m_machine->GetCurrentState() == SlotState::SpinState && !m_model.spinResult;
          },
          30));
      m_handler.TakeLog();
      m_handler.AnswerWaiting(fmt::format(R"("syms": [{}], )", fmt::join(board, ",")) + members);
    } else {
      SpinTo(board, members);
    }
    RunFor(8);
    EXPECT_EQ(m_handler.TakeLog({"failure"}).size(), fails ? 1u : 0u);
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

// Coming back into a respin: a side cell of the enter answer that names no symbol is left out,
// and the cells that hold the respin's symbol are held.
TEST_F(Slot105Test, ReentryLeavesOutASideCellThatNamesNoSymbol) {
  std::vector<int64_t> extras(17, 0);
  extras[9] = 64;
  extras[2 + Cell(0, 0)] = 5;
  extras[2 + Cell(0, 1)] = 64;
  StartEntering(105, R"("respin": 2, )" + fmt::format(R"("extras": [{}])", fmt::join(extras, ",")));
  ASSERT_TRUE(RunUntil([this] { return Machine().usesRespinReels(); }, 20));
  RunFor(2);
  EXPECT_EQ(Machine().respinSymbolId(), 64);
  EXPECT_EQ(Machine().respinReels()->GetReel(1).GetSymbol(0).ID(), 64);
  EXPECT_NE(Machine().respinReels()->GetReel(0).GetSymbol(0).ID(), 5);
}

// An idol of the enter answer without a big form shows none.
TEST_F(Slot105Test, ReentryLeavesOutAnIdolWithoutABigForm) {
  std::vector<int64_t> extras(17, 0);
  extras[9] = 101;
  StartEntering(105, R"("respin": 2, )" + fmt::format(R"("extras": [{}])", fmt::join(extras, ",")));
  ASSERT_TRUE(RunUntil([this] { return Machine().usesRespinReels(); }, 20));
  RunFor(2);
  EXPECT_EQ(Machine().respinSymbolId(), 0);
  EXPECT_LT(Machine().normalReels()->GetReel(2).GetSymbol(1).ID(), Slot105::kBigForm);
}

// An answer to the choice that holds no spin is reported, and nothing more is asked for: the
// server has dealt the run's first spin already, and entering again resumes the run with it.
TEST_F(Slot105Test, AnEmptyAnswerToTheChoiceIsReported) {
  Enter(105);
  SpinTo(Block(Board(), {0, 1, 2}, Slot105::kScatter), R"("freegame": 2, )" + Extras({32, 64}));
  ASSERT_TRUE(RunUntil(
      [] { return bool(PopupManager::Instance().GetPopup<Slot105_FreespinPopup>()); }, 20));
  RunFor(0.5);
  m_handler.ScriptEmptyAnswer();
  m_handler.TakeLog();
  PopupManager::Instance().GetPopup<Slot105_FreespinPopup>()->OnChoice(3);
  RunFor(10);
  EXPECT_THAT(m_handler.TakeLog({"request", "failure"}),
              ElementsAre("request choice 3", testing::StartsWith("failure ")));
  EXPECT_FALSE(m_machine->reelController()->IsSpin());
}

// Space picks nothing while the intro plays, and a kind of 1 to 5 once it has.
TEST_F(Slot105Test, SpaceWaitsForTheIntroOfTheChoice) {
  Enter(105);
  SpinTo(Block(Board(), {0, 1, 2}, Slot105::kScatter), R"("freegame": 2, )" + Extras({32, 64}));
  ASSERT_TRUE(RunUntil(
      [] { return bool(PopupManager::Instance().GetPopup<Slot105_FreespinPopup>()); }, 20));
  const Ref<Slot105_FreespinPopup> popup =
      PopupManager::Instance().GetPopup<Slot105_FreespinPopup>();
  const auto pressSpace = [this] {
    Service<InputFeed>().PressKey(Key::Space);
    RunFor(0.05);
    Service<InputFeed>().ReleaseKey(Key::Space);
    RunFor(0.05);
  };
  RunFor(2.0);  // Of the 2.36 s intro.
  pressSpace();
  EXPECT_FALSE(popup->HasPicked());
  RunFor(0.4);
  pressSpace();
  EXPECT_TRUE(popup->HasPicked());
  m_handler.Script(R"("syms": [1, 2, 4, 8, 16, 2, 4, 8, 16, 1, 4, 8, 16, 1, 2], "freegame": 1, )"
                   R"("freespin": 4, "freeindx": 1)");
  m_handler.TakeLog();
  RunFor(4);
  const std::vector<std::string> requests = m_handler.TakeLog({"request"});
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_THAT(requests[0], testing::MatchesRegex("request choice [1-5]"));
}

// The waiting loop comes 2.36 s after the opening, also when the player picked before then.
TEST_F(Slot105Test, TheChoicesWaitingLoopComesAfterAnEarlyPick) {
  Enter(105);
  SpinTo(Block(Board(), {0, 1, 2}, Slot105::kScatter), R"("freegame": 2, )" + Extras({32, 64}));
  ASSERT_TRUE(RunUntil(
      [] { return bool(PopupManager::Instance().GetPopup<Slot105_FreespinPopup>()); }, 20));
  const Ref<Slot105_FreespinPopup> popup =
      PopupManager::Instance().GetPopup<Slot105_FreespinPopup>();
  const Ref<Node> waiting = popup->GetNode().Find("Body/Panel/Waiting");
  ASSERT_TRUE(waiting);
  RunFor(1);
  popup->OnChoice(2);
  EXPECT_FALSE(waiting->IsActiveSelf());
  RunFor(1.5);  // Past 2.36 s, within the pick's 2.7 s.
  EXPECT_TRUE(waiting->IsActiveSelf());
}

// A choice popup that cannot be made is reported, and the game goes on with the default kind,
// never the fifth.
TEST_F(Slot105Test, AChoicePopupThatCannotBeMadeSendsTheDefault) {
  Enter(105);
  SpinTo(Block(Board(), {0, 1, 2}, Slot105::kScatter), R"("freegame": 2, )" + Extras({32, 64}));
  RunToState(SlotState::ResultState);
  const std::string bundle = m_model.assetBundleName;
  m_model.assetBundleName = "slot_none";
  m_handler.Script(R"("syms": [1, 2, 4, 8, 16, 2, 4, 8, 16, 1, 4, 8, 16, 1, 2], "freegame": 1, )"
                   R"("freespin": 4, "freeindx": 1)");
  m_handler.TakeLog();
  std::vector<std::string> requests;
  ASSERT_TRUE(RunUntil(
      [&] {
        for (std::string& line : m_handler.TakeLog({"request"})) requests.push_back(line);
        return !requests.empty();
      },
      20));
  m_model.assetBundleName = bundle;
  EXPECT_THAT(requests, ElementsAre(testing::MatchesRegex("request choice [1-4]")));
  EXPECT_THAT(TakeFaults(), ElementsAre(testing::HasSubstr("Slot105_Freespin")));
  // The answer is the run's first spin.
  ASSERT_TRUE(RunUntil([this] { return m_model.freeSpinCount.Get() == 1; }, 20));
  EXPECT_FALSE(PopupManager::Instance().GetPopup<Slot105_FreespinPopup>());
}

// The choice plays its intro, loop and picks on their own objects, its frame at rest. The respin
// plays its intro once. The result's frame plays its intro, then its waiting loop from the end of
// the 1 s intro until it is closed.
TEST_F(Slot105Test, ThePopupsPlayTheirIntrosAndLoopsWhenTheyShould) {
  Enter(105);
  const auto bodyClip = [] {
    const auto playing =
        PopupManager::Instance().GetPopup(0)->GetNode().Find("Body")->Get<Skeleton>()->Current();
    return playing ? playing->Name() : std::string();
  };
  Ref<Slot105_FreespinPopup> choice;
  EXPECT_THAT(BodyClipsWhileShowing(
                  ShowNewPopupWith<Slot105_FreespinPopup>(*m_machine, "Slot105_Freespin",
                                                          [&choice](Slot105_FreespinPopup& popup) {
                                                            choice = popup;
                                                            popup.Reset(1, [](int) {}, 30.0f);
                                                          })),
              testing::Each(""));
  // Closed before a pick, it waits for the answer to the default.
  choice->ReceiveChoiceResult();
  ASSERT_TRUE(RunUntil([] { return PopupManager::Instance().Count() == 0; }, 3));

  bool respinOpen = false;
  m_machine->StartRoutine(ShowNewPopupWith<Slot105_RespinPopup>(
      *m_machine, "Slot105_RespinIntro", [&respinOpen](Slot105_RespinPopup& popup) {
        respinOpen = true;
        popup.Init(30.0f);
      }));
  ASSERT_TRUE(RunUntil([&] { return respinOpen; }, 3));
  RunFor(0.2);
  EXPECT_EQ(bodyClip(), "intro");
  RunFor(1.5);  // The intro is over; nothing takes its place.
  EXPECT_EQ(bodyClip(), "intro");
  ASSERT_TRUE(RunUntil([] { return PopupManager::Instance().Count() == 0; }, 3));

  m_machine->StartRoutine(ShowPopupWith<Slot105_FreespinsResultPopup>(
      "Slot105_FreespinResult", [](Slot105_FreespinsResultPopup& popup) {
        popup.Init(Coins{500}, ResultButtons::OK, 30.0f);
      }));
  RunFor(0.2);
  EXPECT_EQ(bodyClip(), "intro");
  RunFor(0.6);  // 0.8 s in.
  EXPECT_EQ(bodyClip(), "intro");
  RunFor(0.4);  // 1.2 s in.
  EXPECT_EQ(bodyClip(), "loop");
  RunFor(2);
  EXPECT_EQ(bodyClip(), "loop");
  PopupManager::Instance().GetPopup(0)->Close();
  RunFor(0.5);  // Into the outro.
  EXPECT_EQ(bodyClip(), "");
  RunFor(2);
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
