#include "games/slot27/slot27.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <map>
#include <set>
#include <utility>

#include "framework/sound/sound_manager.h"
#include "games/slot27/slot27_popups.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "slot/kit/popups/show_popup.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

constexpr int T = Slot27::kTotem;
constexpr int S = Slot27::kScatter;
constexpr int kReels = 5;
constexpr int kRows = 4;

// A pay over these server cells.
std::string PayOver(const std::vector<int>& cells) {
  int mask = 0;
  for (const int cell : cells) mask |= 1 << cell;
  return fmt::format(R"("pays": [{{"line": 0, "pos": {}, "pay": 50}}])", mask);
}

// A board of one low symbol, with `ids` in the columns of the reels given, from the top down.
std::vector<int> BoardWith(const std::map<int, std::vector<int>>& columns) {
  std::vector<int> board(kReels * kRows, 1);
  for (const auto& [reel, ids] : columns) {
    for (int rowFromTop = 0; rowFromTop < kRows; ++rowFromTop) {
      board[reel + kReels * rowFromTop] = ids[rowFromTop];
    }
  }
  return board;
}

class Slot27Test : public GameTest {
 protected:
  Slot27Test() { Enter(27); }

  Reel& ReelAt(int reel) const { return m_machine->reelController()->GetReel(reel); }

  // The sticky symbols of a reel: row, from the bottom, to id.
  std::map<int, int> StickiesOn(int reel) const {
    std::map<int, int> found;
    for (int row = 0; row < kRows; ++row) {
      if (ReelAt(reel).IsStickySymbol(row)) found[row] = ReelAt(reel).GetSymbol(row, true).ID();
    }
    return found;
  }
};

// A pay over a totem on a reel covers the top-most column of two to four totems going down; a
// lone totem is passed over, and a reel that no pay crosses on a totem keeps its totems.
TEST_F(Slot27Test, APayOverATotemCoversTheTopMostColumn) {
  const struct {
    const char* what;
    std::vector<int> column;  // Of the first reel, from the top down.
    std::vector<int> pay;     // Server cells.
    std::map<int, int> covers;
  } cases[] = {
      {"a column of four", {T, T, T, T}, {0}, {{3, Slot27::kTallTotemOfFour}}},
      {"three at the foot", {2, T, T, T}, {5}, {{2, Slot27::kTallTotemOfThree}}},
      {"two at the top, a gap, one", {T, T, 2, T}, {0}, {{3, Slot27::kTallTotemOfTwo}}},
      {"a lone totem above two", {T, 2, T, T}, {0}, {{1, Slot27::kTallTotemOfTwo}}},
      {"a pay over another symbol", {2, T, T, T}, {0}, {}},
      {"no column", {T, 2, T, 2}, {0}, {}},
  };
  for (const auto& [what, column, pay, covers] : cases) {
    SCOPED_TRACE(what);
    SpinTo(BoardWith({{0, column}}), PayOver(pay));
    RunToState(SlotState::ResultState);
    RunFor(0.1f);
    EXPECT_EQ(StickiesOn(0), covers);
    RunToState(SlotState::IdleState);
  }
}

// The tall totems go as the next result arrives.
TEST_F(Slot27Test, TallTotemsLastUntilTheNextResult) {
  SpinTo(BoardWith({{0, {T, T, T, T}}, {4, {T, T, T, T}}}), PayOver({0, 1, 2}));
  RunToState(SlotState::IdleState);
  EXPECT_EQ(StickiesOn(0), (std::map<int, int>{{3, Slot27::kTallTotemOfFour}}));
  EXPECT_TRUE(StickiesOn(4).empty());  // No pay crosses its totems.
  SpinTo(BoardWith({}));
  RunToState(SlotState::ResultState);
  EXPECT_TRUE(StickiesOn(0).empty());
}

// Moons light on the first three reels; on the fourth as the second moon of the spin or later, on
// the fifth as the third or later, whether or not the earlier ones lit.
TEST_F(Slot27Test, MoonsLightOnTheLastReelsOnlyAfterEnoughOfThem) {
  const struct {
    std::map<int, std::vector<int>> moons;
    std::set<int> lit;  // Server cells.
  } cases[] = {
      {{{3, {S, 1, 1, 1}}}, {}},
      {{{0, {S, 1, 1, 1}}, {3, {1, S, 1, 1}}}, {0, 8}},
      {{{3, {S, S, 1, 1}}}, {3}},  // The lower moon lands first.
      {{{0, {S, 1, 1, 1}}, {4, {S, 1, 1, 1}}}, {0}},
      {{{1, {S, 1, 1, 1}}, {3, {S, 1, 1, 1}}, {4, {1, 1, S, 1}}}, {1, 3, 14}},
  };
  for (const auto& [moons, lit] : cases) {
    std::set<int> seen;
    Subscription listening = m_machine->reelController()->onSlowdownEnd.Subscribe(this, [&] {
      for (const int cell : CellsIn(SymbolState::ETC_2)) seen.insert(cell);
    });
    SpinTo(BoardWith(moons));
    RunToState(SlotState::ResultState);
    EXPECT_EQ(seen, lit) << testing::PrintToString(BoardWith(moons));
    RunToState(SlotState::IdleState);
    listening.Cancel();
  }
}

// `extras` marks cells of the top three rows, five to a row from the top; a marked cell gets a
// feather, which turns with a flourish the first time and then just stays.
TEST_F(Slot27Test, MarkedCellsTurnIntoFeathers) {
  const std::string extras = R"("extras": [0, 0, 2048, 0, 0, 0, 0, 0, 0, 0, 2048, 0, 0, 0, 0])";
  SpinTo(BoardWith({}), extras);
  RunToState(SlotState::ResultState);
  RunFor(1.0f);
  EXPECT_EQ(StickiesOn(2), (std::map<int, int>{{3, Slot27::kStickyFeather}}));
  EXPECT_EQ(StickiesOn(0), (std::map<int, int>{{1, Slot27::kStickyFeather}}));
  EXPECT_EQ(ReelAt(2).GetSymbol(3, true).GetState(), SymbolState::ETC_1);
  RunToState(SlotState::IdleState);

  SpinTo(BoardWith({}), extras);
  RunToState(SlotState::ResultState);
  RunFor(1.0f);
  EXPECT_EQ(ReelAt(2).GetSymbol(3, true).GetState(), SymbolState::STICKY);
  EXPECT_EQ(StickiesOn(0), (std::map<int, int>{{1, Slot27::kStickyFeather}}));
}

// A stop pressed during the win display is not a skip in this game: the display runs its full time.
TEST_F(Slot27Test, AStopDuringTheWinDisplayDoesNotCutItShort) {
  SpinTo(BoardWith({}), PayOver({0, 1, 2}));
  RunToState(SlotState::ResultState);
  RunFor(0.1f);
  m_machine->StopSpin(/*forceStop=*/true);
  // The display holds for its count-up and delay, 1.6 s here, before the feathers' 0.3 s.
  RunFor(1.2f);
  EXPECT_EQ(m_machine->GetCurrentState(), SlotState::ResultState);
  RunToState(SlotState::IdleState);
}

// The three spin sounds take turns, and the stop sound of a reel is that of its side.
TEST_F(Slot27Test, SpinAndStopSoundsTakeTurns) {
  std::vector<std::pair<int, bool>> stops;  // Reel, and whether it had the even sound.
  int reel = 0;
  m_machine->reelController()->onSlowdownEnd.Subscribe(this, [&] {
    stops.emplace_back(reel++ % kReels, IsPlaying("stopSnd_0"));
    SoundManager::Instance().StopFxAll();
  });
  for (const char* sound : {"spinSnd_0", "spinSnd_1", "spinSnd_2", "spinSnd_0"}) {
    SCOPED_TRACE(sound);
    SoundManager::Instance().StopFxAll();
    SpinTo(BoardWith({}));
    RunFor(0.05f);
    EXPECT_TRUE(IsPlaying(sound));
    RunToState(SlotState::IdleState);
  }
  EXPECT_EQ(stops.size(), 4u * kReels);
  for (const auto& [index, even] : stops) EXPECT_EQ(even, index % 2 == 0) << index;
}

// The result rises into place at its first showing; kept for the visit, it shows again where that
// left it.
TEST_F(Slot27Test, TheResultRisesOnlyAtItsFirstShowingOfAVisit) {
  using Popup27 = Slot27_FreespinResultPopup;
  std::vector<float> heights;  // At the opening, and half-way through the rise.
  for (int showing = 0; showing < 2; ++showing) {
    m_machine->StartRoutine(
        ShowPopup<Popup27>("FreespinsResultPopup", Coins{500}, ResultButtons::Collect, 30.0f));
    RunFor(0.02f);
    const Ref<Popup> popup = PopupManager::Instance().GetPopup<Popup27>();
    ASSERT_TRUE(popup);
    heights.push_back(popup->GetNode().LocalPosition().y);
    RunFor(1);
    EXPECT_FLOAT_EQ(popup->GetNode().LocalPosition().y, Popup27::kRestingHeight);
    popup->Close();
    RunFor(0.5f);
  }
  EXPECT_LT(heights[0], Popup27::kRestingHeight - 10);  // From the template's height.
  EXPECT_FLOAT_EQ(heights[1], Popup27::kRestingHeight);
}

// The count and the start button fade in half a second into the first showing. Their fade starts
// where they stand and nothing turns them back down, so the popup, kept for the visit, shows them
// from the opening at every later showing. Nothing locks the start button meanwhile: it closes the
// popup, and looks ready, from the opening.
TEST_F(Slot27Test, TheStartPopupsCountAndButtonFadeInOnlyAtTheFirstShowing) {
  using Popup27 = Slot27_FreespinsPopup;
  const auto shownAlpha = [](const Popup& popup, const char* path) {
    const Ref<Node> node = popup.GetNode().Find(path);
    if (!node || !node->IsActiveInScene()) return 0.0f;
    const Ref<CanvasGroup> group = node->Get<CanvasGroup>();
    return group ? group->Alpha() : 1.0f;
  };
  struct Seen {
    float buttonEarly, countMidFade, buttonMidFade, countLate, buttonLate;
    bool buttonUsableEarly;
  };
  std::vector<Seen> showings;
  for (int showing = 0; showing < 2; ++showing) {
    m_machine->StartRoutine(ShowPopup<Popup27>("FreespinsPopup", 8, 30.0f));
    RunFor(0.2f);
    const Ref<Popup> popup = PopupManager::Instance().GetPopup<Popup27>();
    ASSERT_TRUE(popup);
    Seen seen{};
    seen.buttonEarly = shownAlpha(*popup, "Body/Panel/Start");
    const Ref<Button> start = popup->GetNode().Find("Body/Panel/Start")->Get<Button>();
    ASSERT_TRUE(start);
    seen.buttonUsableEarly = start->IsUsable();
    RunFor(0.55f);  // 0.25 s into the fade.
    seen.countMidFade = shownAlpha(*popup, "Body/Panel/Free/Count");
    seen.buttonMidFade = shownAlpha(*popup, "Body/Panel/Start");
    RunFor(1);
    seen.countLate = shownAlpha(*popup, "Body/Panel/Free/Count");
    seen.buttonLate = shownAlpha(*popup, "Body/Panel/Start");
    EXPECT_EQ(popup->GetNode().Find("Body/Panel/Free/Count")->Get<Text>()->GetText(), "8");
    showings.push_back(seen);
    popup->Close();
    RunFor(0.5f);
  }
  const Seen& first = showings[0];
  EXPECT_FLOAT_EQ(first.buttonEarly, 0);
  EXPECT_GT(first.countMidFade, 0.2f);
  EXPECT_LT(first.countMidFade, 0.8f);
  EXPECT_GT(first.buttonMidFade, 0.2f);
  EXPECT_LT(first.buttonMidFade, 0.8f);
  EXPECT_FLOAT_EQ(first.countLate, 1);
  EXPECT_FLOAT_EQ(first.buttonLate, 1);
  const Seen& second = showings[1];
  EXPECT_FLOAT_EQ(second.buttonEarly, 1);
  EXPECT_FLOAT_EQ(second.countMidFade, 1);
  EXPECT_FLOAT_EQ(second.buttonMidFade, 1);
  EXPECT_FLOAT_EQ(second.buttonLate, 1);
  EXPECT_TRUE(first.buttonUsableEarly);
  EXPECT_TRUE(second.buttonUsableEarly);
}

}  // namespace
}  // namespace lumora
