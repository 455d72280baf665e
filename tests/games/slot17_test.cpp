#include "games/slot17/slot17.h"

#include "framework/popups/popup_manager.h"
#include "framework/sound/sound_manager.h"
#include "games/slot17/slot17_popups.h"
#include "platform/ui/text.h"
#include "slot/kit/popups/show_popup.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

using testing::ElementsAre;

constexpr int kSunset = 512;  // The sunset, a scatter.
constexpr int kBucks = 256;   // The bucks.

class Slot17Test : public GameTest {
 protected:
  Slot17Test() { Enter(17); }
};

// A reel sounds its sunset, or else its bucks.
TEST_F(Slot17Test, EachReelSoundsWhatItShows) {
  std::vector<std::string> heard;
  m_machine->reelController()->onSlowdownEnd.Subscribe(this, [&] {
    if (IsPlaying("scatterSymbol")) heard.emplace_back("sunset");
    if (IsPlaying("bucksSFX")) heard.emplace_back("bucks");
    SoundManager::Instance().StopFxAll();
  });
  SpinTo({kSunset, kBucks, 1, 2, kBucks, 4, 8, kSunset, 1});
  RunToState(SlotState::IdleState);
  EXPECT_EQ(heard, (std::vector<std::string>{"sunset", "bucks", "bucks", "sunset"}));
}

// Three or four bucks keep the win sound; five or more, which win a progressive, silence it, and
// so does a big win.
TEST_F(Slot17Test, TheWinSoundGoesWithFewBucksButNotWithAPrize) {
  const struct {
    Cells board;
    int pay;
    bool sounds;
  } cases[] = {
      {{8, 8, 8, 1, 2, 4, 1, 2, 4}, 40, true},
      {{8, 8, 8, kBucks, 1, kBucks, kBucks, 2, kBucks}, 40, true},
      {{8, 8, 8, kBucks, kBucks, kBucks, kBucks, kBucks, 1}, 40, false},
      {{8, 8, 8, 1, 2, 4, 1, 2, 4}, 400, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.board));
    SoundManager::Instance().StopFxAll();
    SpinTo(c.board, R"("pays": [{"line": 1, "pos": 7, "pay": )" + std::to_string(c.pay) + "}]");
    RunToState(SlotState::ResultState);
    RunFor(0.2f);
    EXPECT_EQ(IsPlaying("winSFX"), c.sounds);
    m_machine->StopSpin(true);
    RunToState(SlotState::IdleState);
  }
}

// Half a second after the last reel the title of five to nine bucks shows, nine in place of the
// plain sign, until the next spin. Where it does not, and fewer than three sunsets stand, the last
// reel sets every symbol back to normal.
TEST_F(Slot17Test, TheLastReelShowsTheTitleOfTheBucksOrSetsTheSymbolsBack) {
  const auto shown = [this] {
    std::vector<std::string> names;
    for (const char* name : {"Base", "Title5", "Title6", "Title7", "Title8", "Title9"}) {
      if (m_machine->GetNode().Find(std::string("Front/Titles/") + name)->IsActiveSelf()) {
        names.emplace_back(name);
      }
    }
    return names;
  };
  int normalAtLastReel = -1;
  m_machine->reelController()->onEnd.Subscribe(this, [&](int reelIndex, Reel&) {
    if (reelIndex == 8) normalAtLastReel = static_cast<int>(CellsIn(SymbolState::NORMAL).size());
  });
  const struct {
    Cells board;
    std::vector<std::string> titles;
    int normalAtLastReel;
  } cases[] = {
      {{kBucks, kBucks, kBucks, kBucks, kBucks, kBucks, kBucks, kBucks, kBucks}, {"Title9"}, 0},
      {{kBucks, 1, kBucks, 2, kBucks, 4, kBucks, 8, kBucks}, {"Base", "Title5"}, 0},
      {{kBucks, 1, kBucks, 2, kBucks, 4, kBucks, 8, 16}, {"Base"}, 9},
      {{kSunset, 1, kSunset, 2, kBucks, 4, kSunset, 8, 16}, {"Base"}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.board));
    SpinTo(c.board);
    RunFor(0.1f);
    EXPECT_THAT(shown(), ElementsAre("Base"));
    RunToState(SlotState::ResultState);
    RunFor(0.5f);
    EXPECT_EQ(shown(), c.titles);
    EXPECT_EQ(normalAtLastReel, c.normalAtLastReel);
    RunToState(SlotState::IdleState);
  }
}

// Closing hides the art of every count, so that each showing has only its own pair; a count
// outside five to nine has none.
TEST_F(Slot17Test, TheJackpotPopupShowsThePairOfItsCountAlone) {
  const std::pair<int, std::vector<std::string>> cases[] = {
      {9, {"Grand", "Buck9"}}, {5, {"Ladder", "Buck5"}}, {4, {}}, {7, {"Ladder", "Buck7"}}};
  for (const auto& [bucks, pair] : cases) {
    const RoutineHandle showing = m_machine->StartRoutine(
        ShowPopup<Slot17_JackpotPopup>("JackpotPopup", bucks, Coins{12345}, 30.0f));
    RunFor(0.1f);
    Popup& popup = *PopupManager::Instance().GetPopup<Slot17_JackpotPopup>();
    std::vector<std::string> lit;
    for (const char* name : {"Grand", "Ladder", "Buck5", "Buck6", "Buck7", "Buck8", "Buck9"}) {
      if (popup.GetNode().Find(std::string("Body/Panel/Art/") + name)->IsActiveSelf()) {
        lit.emplace_back(name);
      }
    }
    EXPECT_EQ(lit, pair) << bucks;
    EXPECT_EQ(popup.GetNode().Find("Body/Panel/Win/Amount")->Get<Text>()->GetText(), "$12,345");
    popup.Close();
    RunFor(0.1f);
    EXPECT_FALSE(showing.IsRunning());
  }
}

// The start button closes the popup a tenth of a second after it is pressed, as the player's close.
TEST_F(Slot17Test, TheStartButtonClosesShortlyAfterItIsPressed) {
  std::optional<AutoClosePopup::CloseType> closed;
  m_machine->StartRoutine(
      ShowPopupWith<Slot17_FreespinsPopup>("FreespinsPopup", [&](Slot17_FreespinsPopup& popup) {
        popup.Init(8, 30,
                   Callback<AutoClosePopup::CloseType>::Unowned(
                       [&](AutoClosePopup::CloseType type) { closed = type; }));
      }));
  RunFor(0.6f);
  PopupManager::Instance().GetPopup<Slot17_FreespinsPopup>()->OnPressedButton();
  RunFor(0.05f);
  EXPECT_FALSE(closed);
  RunFor(0.1f);
  EXPECT_EQ(closed, AutoClosePopup::CloseType::MANUAL);
}

// A popup kept for the visit rises to its place at its first showing, and later showings open
// where that left it.
TEST_F(Slot17Test, ThePopupsRiseOnlyAtTheirFirstShowingOfAVisit) {
  const auto heightsOfAShowing = [this] {
    const RoutineHandle showing = m_machine->StartRoutine(
        ShowPopup<Slot17_RetriggerPopup>("RetriggerPopup", /*isExtra=*/true, 5, 30.0f));
    RunFor(0.1f);
    const Ref<Slot17_RetriggerPopup> popup =
        PopupManager::Instance().GetPopup<Slot17_RetriggerPopup>();
    const float early = popup->GetNode().LocalPosition().y;
    RunFor(0.6f);
    const float settled = popup->GetNode().LocalPosition().y;
    popup->Close();
    RunFor(0.1f);
    EXPECT_FALSE(showing.IsRunning());
    return std::pair{early, settled};
  };
  const auto [firstEarly, firstSettled] = heightsOfAShowing();
  EXPECT_LT(firstEarly, -1.0f);
  EXPECT_FLOAT_EQ(firstSettled, 0);
  const auto [secondEarly, secondSettled] = heightsOfAShowing();
  EXPECT_FLOAT_EQ(secondEarly, 0);
  EXPECT_FLOAT_EQ(secondSettled, 0);
}

// The high-roller edition is its own class on the base game's bundle.
class Slot1017Test : public GameTest {
 protected:
  Slot1017Test() { Enter(1017); }
};

TEST_F(Slot1017Test, TheEditionIsItsOwnMachine) {
  EXPECT_NE(dynamic_cast<Slot1017*>(m_machine.Get()), nullptr);
}

}  // namespace
}  // namespace lumora
