#include "games/slot43/slot43.h"

#include <vector>

#include "app/framework/scenes/vesk_scene.h"
#include "app/net/user/user.h"
#include "framework/popups/popup_manager.h"
#include "games/slot43/slot43_popups.h"
#include "platform/animation/skeleton.h"
#include "platform/services/facebook.h"
#include "platform/ui/text.h"
#include "slot/kit/popups/show_popup.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

using testing::ElementsAreArray;

constexpr int S = 2048;  // A star.
constexpr int W = 4096;  // A potion, the wild.

class Slot43Test : public GameTest {
 protected:
  Slot43Test() {
    Enter(43);
    // The wilds' triggers look for the machine in the running scene.
    m_machine->GetNode().SetParent(&Node::Create("Scene").Add<VeskScene>().GetNode());
  }

  Slot43& Game() const { return static_cast<Slot43&>(*m_machine); }
  std::vector<int> ActiveEffects(const std::vector<Slot43::WildTransEffcet>& effects) const {
    std::vector<int> active;
    for (int i = 0; i < static_cast<int>(effects.size()); ++i) {
      if (effects[i].go && effects[i].go->IsActiveSelf()) active.push_back(i);
    }
    return active;
  }
  std::vector<int> ShownCounts() const {
    std::vector<int> shown;
    const Ref<Node> board = m_machine->GetNode().Find("Front/SpinsLeft");
    for (int i = 0; i < 6; ++i) {
      if (board->Find("Count" + std::to_string(i))->IsActiveSelf()) shown.push_back(i);
    }
    return shown;
  }
};

// The cells without a value stand back; the valued ones light, a star flies from the star on the
// reels to the cell that becomes a star, and after a second the cells change.
TEST_F(Slot43Test, ValuedCellsLightAndChangeWhileStarsFlyToThem) {
  const std::vector<int> board = {S, 1, 2, 4, 8, 1, 2, 4, 8, 16, 2, 4, 8, 16, 1};
  SpinTo(board, R"("extras": [0, 0, 1, 0, 0, 0, 0, 2048, 0, 4096, 0, 0, 0, 0, 0])");
  RunToState(SlotState::ResultState);
  RunFor(0.1f);
  EXPECT_THAT(ActiveEffects(Game().WildEffects()), ElementsAreArray({2, 7, 9}));
  EXPECT_THAT(ActiveEffects(Game().StarEffects()), ElementsAreArray({7}));
  ASSERT_EQ(Game().StarSources().size(), 1u);
  EXPECT_EQ(Game().StarSources()[0].index, 0);
  const std::vector<int> dimmed = CellsIn(SymbolState::ETC_1);
  EXPECT_THAT(dimmed, ElementsAreArray({0, 1, 3, 4, 5, 6, 8, 10, 11, 12, 13, 14}));
  const Vec3 from = Game().StarEffects()[0].ReelPos;
  const Vec3 to = Game().StarEffects()[7].ReelPos;
  const Vec3 flying = Game().StarEffects()[7].go->WorldPosition();
  EXPECT_LT(glm::distance(Vec2(flying), Vec2(to)), glm::distance(Vec2(from), Vec2(to)));
  EXPECT_GT(glm::distance(Vec2(flying), Vec2(to)), 0.01f);

  RunFor(1.1f);
  EXPECT_TRUE(ActiveEffects(Game().WildEffects()).empty());
  EXPECT_TRUE(ActiveEffects(Game().StarEffects()).empty());
  RunToState(SlotState::IdleState);
  EXPECT_THAT(ShownIds(), ElementsAreArray({S, 1, 2, 4, 8, 1, 2, S, 8, W, 2, 4, 8, 16, 1}));
}

// A value above 1024 that names no symbol of the game, or none that fits an id, changes nothing:
// that cell keeps its symbol, and the others change.
TEST_F(Slot43Test, AValueThatNamesNoSymbolChangesNothing) {
  const std::vector<int> board = {S, 1, 2, 4, 8, 1, 2, 4, 8, 16, 2, 4, 8, 16, 1};
  SpinTo(board,
         R"("extras": [0, 20001, 0, 987654, 0, 0, 0, 2048, 0, 0, 0, 0, 0, 0, 9007199254740991])");
  RunToState(SlotState::IdleState);
  EXPECT_THAT(ShownIds(), ElementsAreArray({S, 1, 2, 4, 8, 1, 2, S, 8, 16, 2, 4, 8, 16, 1}));
}

// Without `extras` nothing stands back or changes; with a short list the cells it leaves out have
// no value.
TEST_F(Slot43Test, AMissingOrShortListChangesNothingItDoesNotName) {
  const std::vector<int> board = {S, 1, 2, 4, 8, 1, 2, 4, 8, 16, 2, 4, 8, 16, 1};
  SpinTo(board);
  RunToState(SlotState::ResultState);
  RunFor(0.1f);
  EXPECT_TRUE(CellsIn(SymbolState::ETC_1).empty());
  RunToState(SlotState::IdleState);
  SpinTo(board, R"("extras": [0, 4096])");
  RunToState(SlotState::ResultState);
  RunFor(0.1f);
  EXPECT_THAT(ActiveEffects(Game().WildEffects()), ElementsAreArray({1}));
  RunToState(SlotState::IdleState);
  EXPECT_THAT(ShownIds(), ElementsAreArray({S, W, 2, 4, 8, 1, 2, 4, 8, 16, 2, 4, 8, 16, 1}));
}

// A potion lit for a win shows the multiplier of its own cell, whatever the other cells hold.
TEST_F(Slot43Test, APotionShowsTheMultiplierOfItsOwnCell) {
  const std::vector<int> board = {1, 2, 4, 8, 16, 8, 8, W, 8, 8, 2, 4, 16, 1, 2};
  SpinTo(board, R"("extras": [0, 0, 5, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0],)"
                R"("pays": [{"line": 1, "pos": 992, "pay": 120, "ori": 40}])");
  RunToState(SlotState::ResultState);
  const Ref<Node> wild =
      m_machine->reelController()->GetReel(2).GetSymbol(1).GetNode().Find("Multiplier");
  ASSERT_TRUE(wild);
  const Ref<Skeleton> multiplier = wild->Get<Skeleton>();
  ASSERT_TRUE(
      RunUntil([&] { return multiplier->Current() && multiplier->Current()->Name() != "rest"; }));
  EXPECT_EQ(multiplier->Current()->Name(), "win3x");
  RunToState(SlotState::IdleState);
}

// A symbol that leaves the board during a result, changed into another or swapped back for the
// symbols that started the run, goes to its pool without the looks that the cells gave it.
TEST_F(Slot43Test, SymbolsThatLeaveTheBoardTakeNoLooksWithThem) {
  const Reel& middle = m_machine->reelController()->GetReel(2);
  SpinTo({1, 2, 4, 8, 16, 8, 8, W, 8, 8, 2, 4, 16, 1, 2},
         R"("extras": [0, 0, 0, 0, 0, 0, 0, 2048, 0, 0, 0, 0, 0, 0, 0])");
  RunToState(SlotState::ResultState);
  RunFor(0.1f);
  const Ref<Symbol> changed = &middle.GetSymbol(1);
  EXPECT_TRUE(changed->ContainOverwriteState(SymbolState::HIT));
  RunToState(SlotState::IdleState);
  EXPECT_EQ(middle.GetSymbol(1).ID(), S);
  EXPECT_FALSE(changed->ContainOverwriteState(SymbolState::HIT));

  // The run's last spin shows a star, which the run's end swaps for the board that started it.
  SpinTo({S, 1, 2, 4, S, 8, 16, S, 32, 64, 1, 2, 4, 8, 16},
         R"("freegame": 1, "freespin": 1, "freeindx": 0)");
  m_handler.Script(R"("syms": [1,2,4,8,16, 8,8,2048,8,8, 2,4,16,1,2], "freegame": 1,
                      "freespin": 1, "freeindx": 1, "totwin": 0)");
  ASSERT_TRUE(RunUntil(
      [&] {
        return m_model.freeSpinCount.Get() == 1 &&
               m_machine->GetCurrentState() == SlotState::ResultState;
      },
      60));
  RunFor(0.1f);
  const Ref<Symbol> star = &middle.GetSymbol(1);
  EXPECT_EQ(star->ID(), S);
  EXPECT_TRUE(star->ContainOverwriteState(SymbolState::HIT));
  ASSERT_TRUE(RunUntil(
      [&] {
        return m_model.mode.Get() == "normal" &&
               m_machine->GetCurrentState() == SlotState::IdleState;
      },
      60));
  EXPECT_NE(&middle.GetSymbol(1), star);
  EXPECT_FALSE(star->ContainOverwriteState(SymbolState::HIT));
}

// The board counts down from 5; a count past its end shows none rather than failing.
TEST_F(Slot43Test, TheBoardShowsTheSpinsLeftWhereItHasThem) {
  const std::vector<int> board = {1, 2, 4, 8, 16, 8, 8, 2, 8, 8, 2, 4, 16, 1, 2};
  SpinTo(board, R"("freegame": 1, "freespin": 8, "freeindx": 0)");
  m_handler.Script(R"("syms": [1,2,4,8,16, 8,8,2,8,8, 2,4,16,1,2], "freegame": 1, "freespin": 8,
                      "freeindx": 1, "totwin": 0)");
  ASSERT_TRUE(RunUntil([&] { return ShownCounts() == std::vector<int>{5}; }));
  ASSERT_TRUE(RunUntil([&] { return m_model.freeSpinCount.Get() == 1; }, 80));
  EXPECT_TRUE(ShownCounts().empty());  // 7 left.
}

// Counts the shares that the game's result popup posts, and answers each at once.
class Slot43ShareProbe final : public Slot43_FreeSpinResultPopup {
 public:
  static inline int posts = 0;

 protected:
  void PostShare(Callback<bool> answered) override {
    ++posts;
    answered(true);
  }
};
LUMORA_COMPONENT(Slot43ShareProbe);

// Space a second in shares the run of a player who is not a guest, even where the total is below
// the bet (or 0) and no share button is shown. A guest's Space closes without a share.
TEST_F(Slot43Test, SpaceSharesASignedInPlayersRunWhateverItsTotal) {
  RegisterBundle("probe", {{"Theme.json", R"({"extends": "kit/slot/theme"})"},
                           {"Probe.json", R"({"extends": "kit/slot/popups/result",
                                              "params": {"class": "Slot43ShareProbe"}})"}});
  m_model.assetBundleName = "probe";
  const Coins bet = m_model.totalBet.Get();
  const auto postsOnSpace = [&](Coins coins) {
    Slot43ShareProbe::posts = 0;
    m_machine->StartRoutine(ShowNewPopupWith<Slot43ShareProbe>(
        *m_machine, PopupEntry{.templateName = "Probe"},
        [&](Slot43ShareProbe& shown) { shown.Init(coins, bet, 30.0f); }));
    RunFor(kSlot43SpaceAfter + 0.1f);
    const Ref<Slot43ShareProbe> popup = PopupManager::Instance().GetPopup<Slot43ShareProbe>();
    EXPECT_TRUE(popup);
    if (!popup) return -1;
    EXPECT_FALSE(popup->GetNode().Find("Body/Panel/Buttons/Share")->IsActiveSelf());
    popup->onSpaceInput();
    EXPECT_TRUE(
        RunUntil([] { return !PopupManager::Instance().GetPopup<Slot43ShareProbe>(); }, 10));
    return Slot43ShareProbe::posts;
  };
  ASSERT_TRUE(User::Me().IsGuest());
  EXPECT_EQ(postsOnSpace(bet / 2), 0);
  Service<Facebook>().Init({}, {}, {});
  RunFor(1);
  User::Me().SetFBInfo(FBInfo{});
  ASSERT_FALSE(User::Me().IsGuest());
  EXPECT_EQ(postsOnSpace(bet / 2), 1);
  EXPECT_EQ(postsOnSpace(0), 1);
}

class Slot43ReentryTest : public GameTest {};

// Entered again in a run: the free backdrop, and the spins left on the board.
TEST_F(Slot43ReentryTest, ARunEnteredAgainShowsItsBackdropAndCount) {
  Enter(43, R"("freegame": 1, "freespin": 5, "freeindx": 3, "totwin": 250)");
  EXPECT_TRUE(m_machine->GetNode().Find("Free")->IsActiveSelf());
  EXPECT_FALSE(m_machine->GetNode().Find("Normal")->IsActiveSelf());
  const Ref<Node> count = m_machine->GetNode().Find("Front/SpinsLeft/Count2");
  EXPECT_TRUE(count->IsActiveSelf());
}

}  // namespace
}  // namespace lumora
