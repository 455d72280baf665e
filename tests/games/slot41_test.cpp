#include "games/slot41/slot41.h"

#include <algorithm>

#include "app/framework/scenes/vesk_scene.h"
#include "framework/popups/popup_manager.h"
#include "games/slot41/slot41_bonus_reel.h"
#include "games/slot41/slot41_popups.h"
#include "platform/animation/skeleton.h"
#include "platform/scene/clock.h"
#include "slot/engine/reels/reel.h"
#include "slot/engine/symbols/symbol.h"
#include "slot/kit/popups/show_popup.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

using testing::Each;
using testing::ElementsAre;
using testing::Eq;

constexpr int W = Slot41::MORVANTH_WILD;
constexpr int Q = Slot41::MORVANTH_QM2;
constexpr int kRow0 = Slot41::MORVANTH_MEGAROW_0;
constexpr int kRow1 = Slot41::MORVANTH_MEGAROW_1;
constexpr int kRow2 = Slot41::MORVANTH_MEGAROW_2;
constexpr int kRow3 = Slot41::MORVANTH_MEGAROW_3;

// Two wilds on the outer reels; the board pays nothing.
const std::vector<int> kTrigger = {256, 1, 16, 512,  1024, W,    2, 32,  1024, 2048,
                                   512, 4, 64, 2048, W,    1024, 8, 128, 4096, 8192};
constexpr const char* kRespinPending = R"("respin": 1, "respin_main": 1)";

// A bonus answer whose middle columns, from the top, are these four pieces.
std::vector<int> BonusBoard(const std::array<int, 4>& column) {
  std::vector<int> board = kTrigger;
  for (int row = 0; row < 4; ++row) {
    for (int reel = 1; reel <= 3; ++reel) board[row * 5 + reel] = column[row];
  }
  return board;
}

std::string Syms(const std::vector<int>& board) {
  std::string text = R"("syms": [)";
  for (size_t i = 0; i < board.size(); ++i) text += (i ? "," : "") + std::to_string(board[i]);
  return text + "]";
}

class Slot41Test : public GameTest {
 protected:
  Slot41Test() {
    Enter(41);
    // The wilds tell the machine of their landing through the running scene.
    m_machine->GetNode().SetParent(&Node::Create("Scene").Add<VeskScene>().GetNode());
  }

  Slot41& Machine() const { return *m_machine.As<Slot41>(); }
  Slot41_BonuspinReel& Bonus() const { return *Machine().bonusSpinReel(); }
  ReelController& BonusReels() const { return *Bonus().reels(); }
  bool IsShown(const std::string& path) const {
    return m_machine->GetNode().Find(path)->IsActiveSelf();
  }
  // The ids on the bonus reels, by reel from the left and row from the top.
  std::vector<int> BonusIds() const {
    std::vector<int> ids;
    for (int row = 3; row >= 0; --row) {
      for (int reel = 0; reel < BonusReels().GetCount(); ++reel) {
        ids.push_back(BonusReels().GetReel(reel).GetSymbol(row).ID());
      }
    }
    return ids;
  }
  // Closes each popup of the game once its opening is over, until the machine is at `state`.
  void ClosePopupsUntil(SlotState state) {
    // A close during a popup's opening is refused, so it is asked for every frame.
    ASSERT_TRUE(RunUntil([&] {
      PopupManager& popups = PopupManager::Instance();
      if (popups.Count() > 0) popups.GetPopup(0)->Close();
      return m_machine->GetCurrentState() == state;
    }));
  }
  // Plays the trigger to its end, with the bonus answer scripted after it.
  void Trigger(const std::vector<int>& bonusSyms, const std::string& bonusMembers) {
    SpinTo(kTrigger, kRespinPending);
    m_handler.Script(Syms(bonusSyms) + (bonusMembers.empty() ? "" : ", " + bonusMembers));
    ClosePopupsUntil(SlotState::EndResultState);
  }
};

// The bonus-spin result only fades its contents in: its frame plays nothing, whatever the form.
// The start plays "win" once on the art of its form, not on the frame.
TEST_F(Slot41Test, TheBonusSpinPopupsFramesStandStill) {
  for (const bool isSuper : {false, true}) {
    for (const Coins coins : {Coins{500}, Coins{0}}) {
      EXPECT_THAT(BodyClipsWhileShowing(ShowPopup<Slot41_BonuspinResultPopup>(
                      Slot41::SLOT_BONUSPINRESULT_POPUP_ID, coins, Coins{100}, isSuper, 30.0f)),
                  Each(""))
          << isSuper << " " << coins;
    }
    m_machine->StartRoutine(
        ShowPopup<Slot41_BonuspinPopup>(Slot41::SLOT_BONUSPIN_POPUP_ID, isSuper, 30.0f));
    RunFor(0.2);
    const Node& popup = PopupManager::Instance().GetPopup(0)->GetNode();
    const auto art = popup.Find(isSuper ? "Body/Panel/Super/Art" : "Body/Panel/Bonus/Art")
                         ->Get<Skeleton>()
                         ->Current();
    EXPECT_EQ(art ? art->Name() : "", "win") << isSuper;
    EXPECT_FALSE(art && art->loop) << "once; " << isSuper;
    RunFor(1);  // Past the second in which it cannot be closed.
    PopupManager::Instance().GetPopup(0)->Close();
    RunFor(1);
    EXPECT_THAT(BodyClipsWhileShowing(ShowPopup<Slot41_BonuspinPopup>(
                    Slot41::SLOT_BONUSPIN_POPUP_ID, isSuper, 30.0f)),
                Each(""))
        << isSuper;
  }
}

// A placeholder shows a symbol of the table wherever it stands, and a mega piece its base.
TEST_F(Slot41Test, PlaceholdersAndMegaPiecesShowOrdinarySymbols) {
  std::vector<int> board = {Q,   1, 2, 4, 8, 16, Q,  32, 64, 128, 4096 | kRow0,
                            256, Q, 1, 2, 4, 8,  16, 32, Q};
  SpinTo(board);
  RunToState(SlotState::IdleState);
  const std::vector<int> shown = ShownIds();
  for (size_t cell = 0; cell < board.size(); ++cell) {
    if (board[cell] == Q) {
      EXPECT_TRUE(std::ranges::count(Slot41::kRandomSymbols, shown[cell]) == 1)
          << cell << " shows " << shown[cell];
    } else {
      EXPECT_EQ(shown[cell], board[cell] & Slot41::MORVANTH_MEGABASE) << cell;
    }
  }
}

// A wild on a later reel lights its reel only while the first reel's light is on; its sound plays
// either way.
TEST_F(Slot41Test, AWildLightsItsReelAfterTheFirstReelsWild) {
  const std::pair<std::vector<int>, std::vector<bool>> cases[] = {
      {{1, 2, W, 8, 16, 32, 64, 128, 256, 512, 1, 2, 4, 8, 16, 32, 64, 128, 256, 512},
       {false, false, false, false, false}},
      {{W, 2, W, 8, 16, 32, 64, 128, 256, W, 1, 2, 4, 8, 16, 32, 64, 128, 256, 512},
       {true, false, true, false, true}},
  };
  for (const auto& [board, lit] : cases) {
    std::vector<bool> seen(5);
    bool sounded = false;
    m_machine->reelController()->onEnd.Subscribe(this, [&](int reel, Reel&) {
      if (reel == 2) sounded = IsPlaying("WildAppearSFX");
      if (reel != 4) return;
      for (int i = 0; i < 5; ++i) seen[i] = IsShown("Stage/Board/Waits/Reel" + std::to_string(i));
    });
    SpinTo(board);
    RunToState(SlotState::IdleState);
    m_machine->reelController()->onEnd.Unsubscribe(this);
    EXPECT_EQ(seen, lit);
    EXPECT_TRUE(sounded);
    // The lights go out with the result.
    EXPECT_FALSE(IsShown("Stage/Board/Waits/Reel0"));
  }
}

// The bonus spin turns the bonus reels alone. They land on the answer's column of main reel 1, a
// whole high mega symbol on the middle reel shines, and the feature's total is shown and paid.
TEST_F(Slot41Test, TheBonusSpinTurnsTheBonusReelsAloneAndPaysTheTotal) {
  const std::array<int, 4> whale = {4096 | kRow0, 4096 | kRow1, 4096 | kRow2, 4096 | kRow3};
  Trigger(BonusBoard(whale), R"("totwin": 5000, "pays": [{"line": -1, "pos": 14, "pay": 1000}])");
  EXPECT_THAT(m_handler.TakeLog({"earn"}), ElementsAre());  // The trigger pays nothing.

  std::vector<int> moved;
  m_machine->reelController()->onSpin.Subscribe(this,
                                                [&](int reel, Reel&) { moved.push_back(reel); });
  RunToState(SlotState::SpinState);
  EXPECT_TRUE(Bonus().IsInFront());
  EXPECT_TRUE(IsShown("Stage/Board/Bonus/WildL"));
  EXPECT_TRUE(IsShown("Stage/Board/Bonus/Back"));
  RunFor(1);
  EXPECT_TRUE(Bonus().IsSpin());

  ASSERT_TRUE(RunUntil([&] { return !Bonus().IsSpin(); }));
  EXPECT_THAT(BonusIds(), Each(Eq(4096)));
  // It shines once the result has waited for the reels to settle.
  RunFor(2);
  EXPECT_EQ(BonusReels().GetReel(1).GetSymbol(0).GetState(), SymbolState::ETC_3);
  ClosePopupsUntil(SlotState::IdleState);
  EXPECT_THAT(moved, ElementsAre());
  // The win box shows the total, as the result popup does, and the total is paid.
  const std::vector<std::string> log = m_handler.TakeLog({"earn", "win"});
  EXPECT_THAT(log, testing::Contains("win 6000"));
  EXPECT_THAT(log, testing::Contains("earn 6000"));
  EXPECT_EQ(
      std::ranges::count_if(log, [](const std::string& line) { return line.starts_with("earn"); }),
      1);

  // The next spin hides the bonus reels again.
  SpinTo(kTrigger);
  EXPECT_FALSE(Bonus().IsInFront());
  EXPECT_FALSE(IsShown("Stage/Board/Bonus/Back"));
}

// A bonus answer whose piece stands on a symbol the game lacks cannot be shown on the bonus
// reels: it fails as an answer the reels cannot show, and is no fault of the game's.
TEST_F(Slot41Test, ABonusPieceOfASymbolTheGameLacksFailsTheAnswer) {
  const int lacked = 65;  // Between the middle symbols' bits.
  const std::array<int, 4> pieces = {lacked | kRow0, lacked | kRow1, lacked | kRow2,
                                     lacked | kRow3};
  Trigger(BonusBoard(pieces), R"("totwin": 5000)");
  m_handler.TakeLog({"failure"});
  RunFor(5);
  EXPECT_THAT(m_handler.TakeLog({"failure"}),
              ElementsAre("failure The result of the spin names a symbol that the game does not "
                          "have."));
  EXPECT_THAT(TakeFaults(), testing::SizeIs(0));
}

// While the bonus reels spin, a mega piece comes in with a look of its own: the bottom piece on the
// middle reel another than the rest.
TEST_F(Slot41Test, MegaPiecesInMotionHaveTheirOwnLooks) {
  Trigger(BonusBoard({128 | kRow0, 128 | kRow1, 128 | kRow2, 128 | kRow3}), "");
  RunToState(SlotState::SpinState);
  int checked = 0;
  for (int step = 0; step < 4; ++step) {
    RunFor(0.7f);
    for (int k = 0; k < BonusReels().GetCount(); ++k) {
      const Reel& reel = BonusReels().GetReel(k);
      const ReelStrips strip = reel.GetReelStrips();
      for (int i = 0; i < reel.SymbolListCount(); ++i) {
        const Symbol& symbol = reel.GetSymbolIncludeExtraSymbols(i);
        const int origin = strip.GetInfo(symbol.reelStripsIndex).originID;
        SymbolState expected = SymbolState::SPIN;
        if (Slot41::IsMegaPiece(origin)) {
          expected = (origin & kRow3) && k == 1 ? SymbolState::ETC_2 : SymbolState::ETC_1;
        }
        EXPECT_EQ(symbol.GetState(), expected) << "reel " << k << " origin " << origin;
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 0);
}

// The bonus reels stop five seconds after they start, but not before their answer is there: they
// would land on the strip of the spin before.
TEST_F(Slot41Test, TheBonusReelsWaitForTheirAnswer) {
  Bonus().Reset({0, 0}, {0, 0}, std::nullopt);
  Bonus().StartSpin();
  RunFor(Slot41_BonuspinReel::kBonusSpinSeconds + 2);
  EXPECT_TRUE(Bonus().IsSpin());
  EXPECT_TRUE(BonusReels().GetReel(1).isSpin());

  SharedList<int> column;
  for (const int id : {2048 | kRow2, 2048 | kRow3, 256 | kRow0, 256 | kRow1}) column.push_back(id);
  Bonus().SetReelStrip(column, "bonus");
  ASSERT_TRUE(RunUntil([&] { return !Bonus().IsSpin(); }));
  EXPECT_THAT(BonusIds(),
              ElementsAre(2048, 2048, 2048, 2048, 2048, 2048, 256, 256, 256, 256, 256, 256));
}

// A column that cuts two mega symbols lands as the answer has it, wherever on the strip the reels
// were when they began to stop.
TEST_F(Slot41Test, ACutColumnLandsAsTheAnswerHasIt) {
  SharedList<int> column;
  for (const int id : {2048 | kRow2, 2048 | kRow3, 256 | kRow0, 256 | kRow1}) column.push_back(id);
  for (int spin = 0; spin < 6; ++spin) {
    SCOPED_TRACE(spin);
    Bonus().Reset({0, 0}, {0, 0}, std::nullopt);
    Bonus().StartSpin();
    RunFor(0.1f);
    Bonus().SetReelStrip(column, "bonus");
    ASSERT_TRUE(RunUntil([&] { return !Bonus().IsSpin(); }));
    EXPECT_THAT(BonusIds(),
                ElementsAre(2048, 2048, 2048, 2048, 2048, 2048, 256, 256, 256, 256, 256, 256));
  }
}

// A spin that slows to nothing still finds its stop: the search for it runs at full speed.
TEST_F(Slot41Test, ABonusReelThatSlowsToNothingStillStops) {
  for (int k = 0; k < BonusReels().GetCount(); ++k) {
    auto& spin = *BonusReels().GetReel(k).GetNode().Get<Slot41_VerticalBonuspin>();
    spin.m_EndSpeed = 0;
    spin.m_ReduceDuration = 0.5f;
  }
  Bonus().Reset({0, 0}, {0, 0}, std::nullopt);
  Bonus().StartSpin();
  SharedList<int> column;
  for (const int id : {128 | kRow0, 128 | kRow1, 128 | kRow2, 128 | kRow3}) column.push_back(id);
  Bonus().SetReelStrip(column, "bonus");
  ASSERT_TRUE(RunUntil([&] { return !Bonus().IsSpin(); }));
  EXPECT_THAT(BonusIds(), Each(Eq(128)));
}

// A bonus reel comes to its stop along its slowdown curve: one that starts slowly barely moves the
// target in the first frame of the approach, where an even approach would move it a share of the
// way each frame.
TEST_F(Slot41Test, ABonusReelApproachesItsStopAlongTheSlowdownCurve) {
  for (int k = 0; k < BonusReels().GetCount(); ++k) {
    BonusReels().GetReel(k).GetNode().Get<Slot41_VerticalBonuspin>()->m_SlowdownSpinCurve =
        Ease::InCubic;
  }
  Reel& reel = BonusReels().GetReel(1);
  const auto heightOf = [](const Symbol& symbol) { return symbol.GetNode().LocalPosition().y; };
  // At rest the lowest slot stands where the target comes to rest.
  const float restY = heightOf(reel.GetSymbolIncludeExtraSymbols(0));
  Ref<Symbol> target;
  float placedY = 0;
  reel.GetNode().Get<Slot41_VerticalBonuspin>()->onSlowdownStart.Subscribe(this, [&] {
    target = reel.GetSymbolIncludeExtraSymbols(reel.SymbolListCount() - 1);
    placedY = heightOf(*target);
  });
  Bonus().Reset({0, 0}, {0, 0}, std::nullopt);
  Bonus().StartSpin();
  SharedList<int> column;
  for (const int id : {128 | kRow0, 128 | kRow1, 128 | kRow2, 128 | kRow3}) column.push_back(id);
  Bonus().SetReelStrip(column, "bonus");
  ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(target); }));
  Step();
  const float way = placedY - restY;
  ASSERT_GT(way, 0);
  EXPECT_LT((placedY - heightOf(*target)) / way, 0.005f);
  ASSERT_TRUE(RunUntil([&] { return !Bonus().IsSpin(); }));
  EXPECT_THAT(BonusIds(), Each(Eq(128)));
}

// The search for the start of a block gives up a frame's time of the landing for every pass it
// makes, also for each pass it repeats at once within a frame: the approach then takes what is
// left of the slowdown, d x (1 - d x c).
TEST_F(Slot41Test, EveryPassOfTheSearchForABlockShortensTheLanding) {
  for (int k = 0; k < BonusReels().GetCount(); ++k) {
    auto& spin = *BonusReels().GetReel(k).GetNode().Get<Slot41_VerticalBonuspin>();
    spin.m_SlowdownSpinCurve = Ease::Linear;
    spin.m_SlowdownSpinRelativePosY = 0;  // The bounce's share is then its least, 0.01.
  }
  Reel& reel = BonusReels().GetReel(1);
  auto& spin = *reel.GetNode().Get<Slot41_VerticalBonuspin>();
  const auto heightOf = [](const Symbol& symbol) { return symbol.GetNode().LocalPosition().y; };
  const float restY = heightOf(reel.GetSymbolIncludeExtraSymbols(0));
  SharedList<int> column;
  for (const int id : {128 | kRow0, 128 | kRow1, 128 | kRow2, 128 | kRow3}) column.push_back(id);

  int repeatedPasses = 0;
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE(round);
    Bonus().Reset({0, 0}, {0, 0}, std::nullopt);
    Bonus().StartSpin();
    RunFor(0.1f);
    Bonus().SetReelStrip(column, "bonus");

    Ref<Symbol> target;
    float placedY = 0;
    int blockStart = 0;
    spin.onSlowdownStart.Subscribe(this, [&] {
      const int top = reel.SymbolListCount() - 1;
      blockStart = reel.GetSymbolIncludeExtraSymbols(top - 1).reelStripsIndex + 1;
      target = reel.GetSymbolIncludeExtraSymbols(top);
      placedY = heightOf(*target);
    });
    // The strip's position when the full spin ended, and the frames of the search.
    int fromIndex = 0;
    int frames = 0;
    ASSERT_TRUE(RunUntil([&] {
      if (spin.currentState() == SpinState::StartState)
        fromIndex = reel.GetReelStripsCurrentIndex();
      if (spin.currentState() == SpinState::SlowdownState) ++frames;
      return static_cast<bool>(target);
    }));
    spin.onSlowdownStart.Unsubscribe(this);
    const float dt = Clock::SmoothDelta();
    Step();
    const float firstStep = heightOf(*target) - placedY;
    ASSERT_NE(firstStep, 0);
    const float approach = (restY - placedY) * dt / firstStep;

    // A frame's step moves less than a symbol, so a pass takes in one symbol at most: every frame
    // ends on a pass that takes in none, but the last, which ends on the block's start.
    const int length = reel.GetReelStrips().length();
    const int takenIn = ((blockStart - fromIndex) % length + length) % length;
    const int passes = takenIn + frames - 1;
    if (takenIn > 1) ++repeatedPasses;
    const float d = spin.m_SlowdownSpinDuration / spin.forceStopSpeed - dt * passes;
    EXPECT_NEAR(approach, d * (1 - d * 0.01f), dt / 4)
        << takenIn << " symbols taken in over " << frames << " frames";
    ASSERT_TRUE(RunUntil([&] { return !Bonus().IsSpin(); }));
  }
  EXPECT_GT(repeatedPasses, 0) << "no search repeated a pass within a frame";
}

// The strips of the bonus reels are built around the answer's column, bottom row first.
TEST_F(Slot41Test, AColumnIsMergedIntoTheStripWithItsMegaSymbolsWhole) {
  SharedList<SlotDataReelStrips> definitions;
  definitions.push_back({.id = "bonus", .symbolIdList = {Slot41_BonuspinReel::kBonusReelStrip}});
  const Slot41_BonuspinReelStripsHelper strips(definitions, {}, "bonus");
  const auto columnOf = [](std::initializer_list<int> fromTop) {
    SharedList<int> column;
    for (const int id : fromTop) column.push_back(id);
    return column;
  };

  // A block of the strip: the strip goes on from the block after it, as long as the strip.
  const ReelStrips block =
      strips.CreateReelStrips(0, columnOf({128 | kRow0, 128 | kRow1, 128 | kRow2, 128 | kRow3}));
  ASSERT_EQ(block.length(), 44);
  EXPECT_EQ(block.stopSymbolIndex, 0);
  EXPECT_EQ(block.GetInfo(0).originID, 128 | kRow3);
  EXPECT_EQ(block.GetInfo(4).originID, 32);  // The block below it in the text.
  EXPECT_EQ(block.GetInfo(43).originID, 64 | kRow0);

  // A column that stands nowhere: the shark is finished above it, the puffer below it.
  const ReelStrips cut =
      strips.CreateReelStrips(0, columnOf({2048 | kRow2, 2048 | kRow3, 256 | kRow0, 256 | kRow1}));
  ASSERT_EQ(cut.length(), 4 + 2 + 40 + 2);
  EXPECT_EQ(cut.GetInfo(0).originID, 256 | kRow1);
  EXPECT_EQ(cut.GetInfo(3).originID, 2048 | kRow2);
  EXPECT_EQ(cut.GetInfo(4).originID, 2048 | kRow1);
  EXPECT_EQ(cut.GetInfo(5).originID, 2048 | kRow0);
  // Between them, 40 entries of the strip from the start of one of its blocks.
  const SharedList<int> text = strips.GetReelStripIdListWithMode("bonus")[0];
  bool isBlockRun = false;
  for (int block = 0; block < 11 && !isBlockRun; ++block) {
    isBlockRun = true;
    for (int i = 0; i < 40; ++i) {
      isBlockRun = isBlockRun && cut.GetInfo(6 + i).originID == text[(4 * block + i) % 44];
    }
  }
  EXPECT_TRUE(isBlockRun);
  EXPECT_EQ(cut.GetInfo(46).originID, 256 | kRow3);
  EXPECT_EQ(cut.GetInfo(47).originID, 256 | kRow2);
}

// Back in a pending bonus spin the machine holds the feature's total, and the respin mode comes
// back where the template asks for it alone.
class Slot41ReentryTest : public GameTest, public testing::WithParamInterface<ReentryRespinType> {};

TEST_P(Slot41ReentryTest, TheRespinModeComesBackWhereTheTemplateAsks) {
  const ReentryRespinType type = GetParam();
  m_beforeInit = [type](SlotMachine& machine) { machine.prevRespinHandleType = type; };
  Enter(41, R"("respin": 1, "respin_main": 1, "totwin": 120)");
  EXPECT_EQ(m_machine.As<Slot41>()->totwin(), 120u);
  EXPECT_EQ(m_model.mode.Get() == "respin", type == ReentryRespinType::STICKY_SYMBOLS);
}

INSTANTIATE_TEST_SUITE_P(Types, Slot41ReentryTest,
                         testing::Values(ReentryRespinType::NONE,
                                         ReentryRespinType::STICKY_SYMBOLS));

}  // namespace
}  // namespace lumora
