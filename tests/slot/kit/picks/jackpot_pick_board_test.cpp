/*
 * Plays a board of covered items on which a jackpot is revealed pick by pick. The tier to win is
 * handed over at the start, and the board keeps a queue of tiers; each accepted pick takes the
 * front of that queue, so the chosen item decides only where a tier appears. Picks come from
 * button clicks or from a routine that picks after an idle time or on a step skip. Clicks count
 * only once the board is ready, after its intro, and a reset must clear the board before its next
 * game.
 */
#include "slot/kit/picks/jackpot_pick_board.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <map>

#include "framework/bundles/asset_bundle_manager.h"
#include "platform/animation/skeleton.h"
#include "platform/ui/button.h"
#include "tests/support/framework_test.h"
#include "tests/support/screenshot.h"

namespace lumora {
namespace {

using testing::ElementsAreArray;

// A zero-based index into the four tiers: art "T2" on the built board, skin "major" on the one
// that turns in place.
constexpr int kWon = 2;

// Holds a board, its buttons in board order and two pieces of state that the callbacks share with
// the tests: the number of completions and a pending step skip. MakeBoard appends to the buttons,
// so a test calls it once.
class JackpotPickBoardTest : public FrameworkTest {
 protected:
  // A board of `rows` rows of three items, and an art skeleton for each of four tiers.
  void MakeBoard(int rows) {
    // Paths are listed row by row, so the button in a row and column has the index row * 3 +
    // column: "Items/Row1/B2" is button 5.
    std::string buttons;
    for (int row = 0; row < rows; ++row) {
      for (int column = 0; column < 3; ++column) {
        buttons +=
            (buttons.empty() ? "\"" : ", \"") + fmt::format("Items/Row{}/B{}", row, column) + "\"";
      }
    }
    // The text passes through fmt, so literal braces are doubled and `${{i}}` reaches the template
    // as `${i}`. The arguments fill the row paths, the button paths, the height of Items and the
    // number of rows, in that order; three rows give a height of 300.
    m_board = Build(fmt::format(R"({{"components": {{"JackpotPickBoard": {{
          "m_ItemRoot": "Items", "m_RowItemRoot": [{}], "m_Buttons": [{}],
          "m_JackpotIntro": "Intro", "m_JackpotItemObjects": ["Art/T0", "Art/T1", "Art/T2", "Art/T3"],
          "pairName": "loop"}}}},
        "children": [
          {{"name": "Intro", "components": {{"Skeleton": {{}}}}}},
          {{"name": "Art", "active": false,
           "children": [{{"repeat": 4, "name": "T${{i}}", "components": {{"Skeleton": {{}}}}}}]}},
          {{"name": "Items", "size": [300, {}], "components": {{"CanvasGroup": {{}}, "ColumnLayout": {{}}}},
           "children": [{{"repeat": {}, "name": "Row${{i}}", "size": [300, 100],
             "components": {{"RowLayout": {{}}}},
             "children": [{{"repeat": 3, "name": "B${{i}}", "size": [100, 100],
                           "components": {{"Image": {{}}, "Button": {{}}}}}}]}}]}}]}})",
                                RowPaths(rows), buttons, rows * 100, rows))
                  .Get<JackpotPickBoard>();
    // Inactive buttons are taken too, so an index keeps meaning the same item however many are
    // shown.
    for (const Ref<Button>& button :
         m_board->GetNode().GetAllInChildren<Button>(Inactive::Include)) {
      m_buttons.push_back(button);
    }
  }
  static std::string RowPaths(int rows) {
    std::string paths;
    for (int row = 0; row < rows; ++row)
      paths += fmt::format("{}\"Items/Row{}\"", row ? ", " : "", row);
    return paths;
  }

  void Play(int tier = kWon) {
    m_board->Show();
    m_board->Play(tier, [this] { ++m_completions; });
  }
  void PlayToReady() {
    Play();
    ASSERT_TRUE(RunUntil([this] { return m_board->IsMinigameReady(); }, 10));
  }
  // The exchange clears the flag as it is read, so setting `m_stepSkip` once asks for one skip and
  // not for one at each poll.
  RoutineHandle PickFor(JackpotPickBoard::Pacing pacing) {
    return lumora::StartRoutine(*m_board, m_board->PickUntilComplete(pacing, [this] {
      return std::exchange(m_stepSkip, false);
    }));
  }
  // A copy, because picks use up the board's queue; a test that compares against the full order
  // takes it before the first click.
  std::vector<int> Queue() const {
    return {m_board->resultQueue().begin(), m_board->resultQueue().end()};
  }
  int ShownButtons() const {
    int shown = 0;
    for (const Ref<Button>& button : m_buttons) shown += button->GetNode().IsActiveSelf() ? 1 : 0;
    return shown;
  }
  // A routine that ends at once, for a hook that has to return one.
  static Routine Idle() { co_return; }
  // Searches below "Items" only, which leaves out the intro and the art skeletons that the items
  // are made from. The tests rely on the order of reveal: the newest item is at the back.
  std::vector<Ref<Skeleton>> Revealed() const {
    return m_board->GetNode().Find("Items")->GetAllInChildren<Skeleton>();
  }

  Ref<JackpotPickBoard> m_board;
  std::vector<Ref<Button>> m_buttons;
  int m_completions = 0;
  bool m_stepSkip = false;
};

TEST_F(JackpotPickBoardTest, EveryPickRevealsTheNextTierWhereverItLandsAndTheItemsStayPut) {
  MakeBoard(3);
  Play();
  m_buttons[0]->Click();  // Too early: the intro is playing.
  Step();
  EXPECT_TRUE(m_board->revealedTiers().empty());
  ASSERT_TRUE(RunUntil([this] { return m_board->IsMinigameReady(); }, 10));
  EXPECT_EQ(ShownButtons(), 9);

  const std::vector<int> queue = Queue();
  ASSERT_GE(queue.size(), 4U);
  const Vec3 lastPlace = m_buttons[8]->GetNode().WorldPosition();
  // Clicks run from button 8 downwards, against board order, to show that the tiers follow the
  // queue and not the places.
  for (int i = 0; i < std::ssize(queue); ++i) {
    Node& button = m_buttons[8 - i]->GetNode();
    const Vec3 place = button.WorldPosition();
    m_buttons[8 - i]->Click();
    Step();
    EXPECT_FALSE(button.IsActiveSelf());
    EXPECT_EQ(Revealed().back()->GetNode().WorldPosition(), place);
    // Completion is reported with the last pick alone: for a queue of five, the count is 0 up to i
    // = 3 and 1 at i = 4.
    EXPECT_EQ(m_completions, i + 1 == std::ssize(queue) ? 1 : 0);
  }
  EXPECT_EQ(m_buttons[8]->GetNode().WorldPosition(), lastPlace);  // Layout off: nothing moved.
  EXPECT_THAT(m_board->revealedTiers(), ElementsAreArray(queue));
  m_buttons[0]->Click();  // After the last reveal.
  Step();
  EXPECT_EQ(m_board->revealedTiers().size(), queue.size());
  EXPECT_EQ(m_completions, 1);
}

TEST_F(JackpotPickBoardTest, WithoutInputThePicksAreMadeAfterTheIdleTimeAndTheMatchWins) {
  MakeBoard(3);
  // Starts inactive, so that the sequence itself has to switch the board on.
  m_board->GetNode().SetActive(false);
  bool introRan = false;
  const RoutineHandle sequence =
      lumora::StartRoutine(*this, m_board->RunSequence(kWon, {.afterPlay = [&] {
                                                         introRan = true;
                                                         return Idle();
                                                       }}));
  // Checked without a step in between: the routine has already run this far when StartRoutine
  // returns.
  EXPECT_TRUE(m_board->GetNode().IsActiveSelf());
  EXPECT_TRUE(introRan);
  ASSERT_TRUE(RunUntil([this] { return m_board->IsMinigameReady(); }, 10));
  // Stops short of the idle time, so nothing may be picked yet.
  RunFor(29.5);
  EXPECT_TRUE(m_board->revealedTiers().empty());
  ASSERT_TRUE(RunUntil([this] { return m_board->IsComplete(); }, 10));
  EXPECT_EQ(m_board->revealedTiers().back(), kWon);
  RunFor(1.5);  // The last reveal's "pick".
  EXPECT_FALSE(m_board->IsMinigameReady());
  int winning = 0;
  for (const Ref<Skeleton>& item : Revealed()) {
    const auto playing = item->Current();
    // A skeleton may have no current animation, so that is checked before its name is read.
    winning += playing && playing->Name() == "win" ? 1 : 0;
  }
  EXPECT_EQ(winning, 3);
  EXPECT_TRUE(sequence.IsRunning());  // The pause after the win.
  ASSERT_TRUE(RunUntil([&] { return !sequence.IsRunning(); }, 3));
}

TEST_F(JackpotPickBoardTest, ATierThatShowsTwiceLoopsBothOfItsItems) {
  MakeBoard(3);
  PlayToReady();
  std::map<int, int> seen;
  int pairTier = -1;
  // Ends at the second showing of some tier. With four tiers that takes five picks at most: the
  // order 0, 3, 0 stops at the third click with tier 0.
  for (int i = 0; pairTier < 0; ++i) {
    // Read before the click, which takes this entry off the queue.
    const int tier = Queue().front();
    m_buttons[i]->Click();
    if (++seen[tier] == 2) pairTier = tier;
  }
  RunFor(1.2);  // Past the "pick" of the second.
  // `revealedTiers` and the skeletons share the order of reveal, so index i is the same item in
  // both.
  for (int i = 0; i < std::ssize(m_board->revealedTiers()); ++i) {
    const auto playing = Revealed()[i]->Current();
    const bool loops = playing && playing->Name() == "loop";
    EXPECT_EQ(loops, m_board->revealedTiers()[i] == pairTier) << i;
  }
}

TEST_F(JackpotPickBoardTest, EachStepSkipRevealsOneItemAtOnceTheFirstInBoardOrder) {
  MakeBoard(3);
  PlayToReady();
  const RoutineHandle picking = PickFor({.idleSeconds = JackpotPickBoard::kNoTimeOut});
  m_buttons[0]->Click();  // The player's own pick.
  Step();
  // Button 0 is already taken, so the skip falls on button 1, the first one left.
  m_stepSkip = true;
  Step(2);
  EXPECT_EQ(m_board->revealedTiers().size(), 2U);
  EXPECT_FALSE(m_buttons[1]->GetNode().IsActiveSelf());
  EXPECT_TRUE(m_buttons[2]->GetNode().IsActiveSelf());
  RunFor(60);  // No time-out: nobody else picks.
  EXPECT_EQ(m_board->revealedTiers().size(), 2U);
  // A new skip is asked for on each round; the limit of nine, one per item, ends the loop even if
  // the routine does not.
  while (picking.IsRunning() && m_board->revealedTiers().size() < 9) {
    m_stepSkip = true;
    RunFor(0.2);
  }
  ASSERT_TRUE(RunUntil([&] { return !picking.IsRunning(); }, 5));
  EXPECT_TRUE(Queue().empty());
  EXPECT_EQ(m_board->revealedTiers().back(), kWon);
  EXPECT_EQ(m_completions, 1);
}

TEST_F(JackpotPickBoardTest, ABoardThatCannotFinishEndsInsteadOfWaitingForEver) {
  MakeBoard(1);  // Three items, for an order of at least four.
  PlayToReady();
  // With three items the queue cannot be played out, so the game has to complete when the items
  // run out, and still report it once.
  const RoutineHandle picking = PickFor({.idleSeconds = 0});
  ASSERT_TRUE(RunUntil([&] { return !picking.IsRunning(); }, 10));
  EXPECT_TRUE(m_board->IsComplete());
  EXPECT_EQ(m_board->revealedTiers().size(), 3U);
  EXPECT_EQ(m_completions, 1);

  m_board->ResetGame();
  // Tiers run from 0 to 3. An unknown one completes with nothing revealed, and the count goes from
  // 1 to 2 because `m_completions` carries over from the first game.
  Play(/*tier=*/7);  // No such tier.
  const RoutineHandle none = PickFor({});
  ASSERT_TRUE(RunUntil([&] { return !none.IsRunning(); }, 1));
  EXPECT_TRUE(m_board->revealedTiers().empty());
  EXPECT_EQ(m_completions, 2);
}

TEST_F(JackpotPickBoardTest, ResetClearsTheBoardForTheNextJackpot) {
  MakeBoard(3);
  PlayToReady();
  m_buttons[4]->Click();
  Step();
  ASSERT_EQ(Revealed().size(), 1U);
  m_board->ResetGame();
  Step();
  EXPECT_TRUE(Revealed().empty());
  EXPECT_EQ(ShownButtons(), 0);
  EXPECT_FALSE(m_board->IsMinigameReady());
  PlayToReady();
  EXPECT_EQ(ShownButtons(), 9);
  // The order ends on the won tier, so the pick that completes the match is also the last one.
  EXPECT_EQ(Queue().back(), kWon);
}

// Twelve items that turn in place: each button's own skeleton takes its tier's skin.
class InPlaceBoardTest : public JackpotPickBoardTest {
 protected:
  // There is no art or item root here: the buttons come from a wildcard path, and the entries of
  // "tierSkins" stand in tier order. This text does not pass through fmt, so its braces are
  // single.
  void MakeInPlaceBoard() {
    m_board = Build(R"({"components": {"JackpotPickBoard": {
          "m_Buttons": "Items/*", "turnsInPlace": true, "fillsBoard": true, "pickName": "turn",
          "tierSkins": ["grand", "mega", "major", "minor"], "coverSkin": "default"}},
        "children": [{"name": "Items", "children": [{"repeat": 12, "name": "B${i}",
          "components": {"Image": {}, "Button": {}, "Skeleton": {"skins": "Skins"}},
          "children": [{"name": "Skins", "children": [
            {"name": "default"}, {"name": "grand"}, {"name": "mega"}, {"name": "major"},
            {"name": "minor"}]}]}]}]})")
                  .Get<JackpotPickBoard>();
    m_buttons = m_board->GetNode().GetAllInChildren<Button>(Inactive::Include);
    m_faces.clear();
    for (const Ref<Button>& button : m_buttons)
      m_faces.push_back(button->GetNode().Get<Skeleton>());
  }
  // Runs parallel to `m_buttons`: the face at index i belongs to button i.
  std::vector<Ref<Skeleton>> m_faces;
};

TEST_F(InPlaceBoardTest, PicksTurnTheirOwnItemsUntilTheThirdOfTheWonTierThenTheRestAreRevealed) {
  // Must keep the order of "tierSkins" in the template, since a tier is used as the index.
  static const std::vector<std::string> kSkins = {"grand", "mega", "major", "minor"};
  MakeInPlaceBoard();
  ASSERT_EQ(m_buttons.size(), 12U);
  PlayToReady();
  EXPECT_EQ(ShownButtons(), 12);
  int picks = 0;
  while (m_completions == 0) {
    ASSERT_LT(picks, 12);
    const int tier = Queue().front();
    m_buttons[picks]->Click();
    Step();
    EXPECT_TRUE(m_buttons[picks]->GetNode().IsActiveSelf());  // It stays, turned.
    EXPECT_FALSE(m_buttons[picks]->Interactable());
    EXPECT_EQ(m_faces[picks]->Skin(), kSkins[tier]);
    EXPECT_EQ(m_faces[picks]->Current()->Name(), "turn");
    ++picks;
  }
  EXPECT_EQ(m_board->wonItems().size(), 3U);
  EXPECT_EQ(m_board->revealedTiers().back(), kWon);
  // Copied before RevealRest empties the queue. On a board that is filled, it holds one tier for
  // each item not yet turned: after 7 picks, 5 are left.
  const std::vector<int> rest = Queue();
  EXPECT_EQ(rest.size(), static_cast<size_t>(12 - picks));

  m_buttons[picks]->Click();  // After the match: refused.
  Step();
  EXPECT_EQ(m_board->revealedTiers().size(), static_cast<size_t>(picks));
  m_buttons[0]->Click();  // An item already turned.
  Step();
  EXPECT_EQ(m_board->revealedTiers().size(), static_cast<size_t>(picks));

  m_board->RevealRest();
  EXPECT_TRUE(Queue().empty());
  // The rest is dealt in board order: after 7 picks, item 7 takes `rest[0]` and item 11 takes
  // `rest[4]`.
  for (int i = picks; i < 12; ++i) EXPECT_EQ(m_faces[i]->Skin(), kSkins[rest[i - picks]]) << i;
  // Revealing the rest does not report completion a second time.
  EXPECT_EQ(m_completions, 1);

  m_board->ResetGame();
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(m_faces[i]->Skin(), "default") << i;
    EXPECT_TRUE(m_buttons[i]->Interactable()) << i;
  }
  EXPECT_TRUE(m_board->revealedItems().empty());
  EXPECT_EQ(m_faces.size(), 12U);  // Nothing of the items was destroyed.
  for (const Ref<Skeleton>& face : m_faces) EXPECT_TRUE(face);
}

TEST_F(JackpotPickBoardTest, TheKitsBoardHasAnItemForEveryPickAndArtForEveryTier) {
  // Both files only extend the kit's templates, so this test covers the kit's own board and not
  // one written out here.
  RegisterBundle("game", {{"Theme.json", R"({"extends": "kit/slot/theme"})"},
                          {"Board.json", R"({"extends": "kit/slot/picks/board"})"}});
  Node& canvas = BuildCanvas();
  m_board = AssetBundleManager::Instance()
                .GetSceneObject("game", "Board", &canvas)
                ->Get<JackpotPickBoard>();
  m_buttons = m_board->GetNode().GetAllInChildren<Button>(Inactive::Include);
  ASSERT_EQ(m_buttons.size(), 9U);
  PlayToReady();
  const RoutineHandle picking = PickFor({.idleSeconds = 0});
  // Long enough for some picks to be under way, so the picture shows the board in the middle of a
  // game.
  RunFor(0.5);
  Shot("jackpot-board-picking");
  ASSERT_TRUE(RunUntil([&] { return !picking.IsRunning(); }, 10));
  EXPECT_EQ(m_board->revealedTiers().back(), kWon);
  EXPECT_EQ(m_completions, 1);
  Shot("jackpot-board-won");
}

}  // namespace
}  // namespace lumora
