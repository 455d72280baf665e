/*
 * Drives the whole slot screen through clicks, hub events and scripted spins, then checks which
 * controls are shown, usable and reachable and what their texts say. Controls are found by their
 * node paths. Some tests let the machine play and wait for its states, while others tell the hub
 * of an event directly, which tests the screen without a spin. The gift tests set up the slot info
 * before entering, since the screen starts from it.
 */
#include "app/net/user/user.h"
#include "platform/scene/screen.h"
#include "platform/ui/hit_test.h"
#include "platform/ui/image.h"
#include "platform/ui/toggle.h"
#include "tests/slot/app/screen/slot_screen_test.h"
#include "tests/support/screenshot.h"

namespace lumora {
namespace {

using testing::EndsWith;
using testing::SizeIs;

constexpr const char* kSpin = "SlotBottomUI/SpinButtons/Spin";
constexpr const char* kStop = "SlotBottomUI/SpinButtons/Stop";
constexpr const char* kAuto = "SlotBottomUI/Auto";
constexpr const char* kDown = "SlotBottomUI/Bet/Down";
constexpr const char* kUp = "SlotBottomUI/Bet/Up";
constexpr const char* kBet = "SlotBottomUI/Bet/Box/Amount";
constexpr const char* kWin = "SlotBottomUI/Win/Amount";
constexpr const char* kPaytable = "SlotBottomUI/Paytable";
constexpr const char* kLobby = "TopUI/Bar/Lobby";
constexpr const char* kMenu = "TopUI/Bar/MenuButton";

struct Probe : SlotUIModule {
  // Reads the direction during the call, so the hub must have updated it before it tells the
  // modules.
  void OnBetChange(Coins) override { directions.push_back(ui->betState); }
  std::vector<SlotUI::BetState> directions;
};

TEST_F(SlotScreenTest, EveryControlCanBeReachedOnEveryScreen) {
  Enter();
  // A long amount, shown at once, so that the controls are tested beside a full win field.
  m_hub->OnWinSpin(1'250'400'000, 0);
  for (const glm::ivec2 size : {glm::ivec2(1334, 750), {1024, 768}, {1624, 750}}) {
    Screen::Resize(size.x, size.y);
    RunFor(1);
    Shot("slot-screen-" + std::to_string(size.x));
    for (const char* control : {kSpin, kAuto, kDown, kUp, kPaytable, kLobby, kMenu, "Challenge"}) {
      EXPECT_TRUE(FindClickPoint(*Part(control))) << control << " at " << size.x;
    }
  }
}

TEST_F(SlotScreenTest, InactiveModulesHearOfTheBetsDirectionUntilTheExit) {
  Node& node = Node::Create("Probe", m_scene);
  node.SetActive(false);
  Probe& probe = node.Add<Probe>();
  Enter();
  // Forgets anything heard while entering. The screen opens at a bet of 9,000, so the first call
  // below is a Keep, and 60,000 and 3,000 are then Up and Down.
  probe.directions.clear();
  for (const Coins bet : {9000, 60'000, 3000}) m_hub->OnBetChange(bet);
  Leave();
  // Comes after the exit and must leave no fourth entry.
  m_hub->OnBetChange(1);

  using enum SlotUI::BetState;
  EXPECT_THAT(probe.directions, testing::ElementsAre(Keep, Up, Down));
  EXPECT_FALSE(Part("TopUI"));
  EXPECT_FALSE(Part("SlotBottomUI"));
}

TEST_F(SlotScreenTest, ASpinLocksTheScreenUntilItIsOver) {
  Enter();
  Click(Part("TopUI/Bar/Level"));
  Shot("slot-screen-level");
  m_handler.Script();
  Click(Part(kSpin));
  RunToState(SlotState::SpinState);
  EXPECT_TRUE(IsShown(kStop));
  EXPECT_FALSE(IsShown("TopUI/Bar/Level/Details"));
  for (const char* locked : {kDown, kUp, kPaytable, kLobby, kMenu}) EXPECT_FALSE(IsUsable(locked));

  RunToState(SlotState::IdleState);
  EXPECT_FALSE(IsShown(kStop));
  for (const char* free : {kDown, kUp, kPaytable, kLobby, kMenu}) EXPECT_TRUE(IsUsable(free));
  // What one bet of 9,000 leaves of 1,000,000.
  EXPECT_EQ(m_handler.coins, 991'000u);
}

TEST_F(SlotScreenTest, TheLastBetTellsWhatUnlocksMoreAndALevelUpBringsIt) {
  Enter();
  EXPECT_EQ(TextOf(kBet), "9,000");
  EXPECT_FALSE(IsShown("SlotBottomUI/Bet/StampGuide"));
  Click(Part(kUp));
  RunFor(0.7);
  Shot("slot-screen-bet");
  EXPECT_EQ(TextOf(kBet), "60,000");
  EXPECT_FALSE(IsUsable(kUp));
  EXPECT_THAT(TextOf("SlotBottomUI/Bet/Message/Text"), EndsWith("Lv.20"));
  // The fourth bet stamp is still empty while the third is full.
  EXPECT_EQ(Part("SlotBottomUI/Bet/StampGuide/gage (3)")->Get<Image>()->FillAmount(), 1);
  EXPECT_EQ(Part("SlotBottomUI/Bet/StampGuide/gage (4)")->Get<Image>()->FillAmount(), 0);
  RunFor(5);
  EXPECT_FALSE(IsShown("SlotBottomUI/Bet/Message"));
  EXPECT_FALSE(IsShown("SlotBottomUI/Bet/StampGuide"));

  // Level 2 is short of the 20 that the message asked for, so nothing is announced; level 25 is
  // past it.
  User::Me().OnUpdateLevel.Raise({2, 0, 0, 1});
  EXPECT_FALSE(IsShown("SlotBottomUI/Bet/Message"));
  User::Me().OnUpdateLevel.Raise({25, 0, 0, 1});
  EXPECT_TRUE(IsShown("SlotBottomUI/Bet/Message"));
  EXPECT_THAT(TextOf("SlotBottomUI/Bet/Message/Text"), EndsWith("INCREASED!"));
}

TEST_F(SlotScreenTest, AutoSpinRunsOutAndGivesTheControlsBack) {
  Enter();
  for (int i = 0; i < 3; ++i) m_handler.Script();
  Click(Part(kAuto));
  RunToState(SlotState::SpinState);
  // The first of 300 spins is already taken off when it starts.
  EXPECT_EQ(m_model.autoSpinCnt.Get(), 299);
  // Cuts the run short: the spin under way and two more make the three pays expected below, one
  // for each scripted answer.
  m_model.autoSpinCnt.Set(2);

  // The machine is in SpinState already, so the test goes through the result first to be sure of
  // reaching the next spin.
  RunToState(SlotState::ResultState);
  RunToState(SlotState::SpinState);
  EXPECT_FALSE(IsUsable(kLobby));
  ASSERT_TRUE(RunUntil([&] { return !IsShown(kStop); }));
  EXPECT_THAT(m_handler.TakeLog({"pay"}), SizeIs(3));
  EXPECT_FALSE(Part(kAuto)->Get<Toggle>()->IsOn());
  EXPECT_TRUE(IsUsable(kLobby));
}

TEST_F(SlotScreenTest, OnlyACountedWinPops) {
  Enter();
  m_hub->OnWinSpin(500, 0);
  EXPECT_EQ(TextOf(kWin), "500");
  EXPECT_EQ(Part(kWin)->LocalScale().x, 1);

  // Counts for 2 seconds. The checks fall at 0.15 seconds, while the text is enlarged, at 1.15,
  // still counting, and at 2.15, when both amount and scale have settled.
  m_hub->OnWinSpin(12'000, 2);
  RunFor(0.15);
  EXPECT_GT(Part(kWin)->LocalScale().x, 1.2f);
  RunFor(1);
  EXPECT_NE(TextOf(kWin), "12,000");
  RunFor(1);
  EXPECT_EQ(TextOf(kWin), "12,000");
  EXPECT_EQ(Part(kWin)->LocalScale().x, 1);
}

TEST_F(SlotScreenTest, FreeSpinsAreCountedAndTheBarsCanBeHidden) {
  Enter();
  m_hub->SpinStateFromIdle();
  m_hub->OnFreespinActive(true);
  m_hub->OnFreespinProgress(3, 10);
  Step(2);
  Shot("slot-screen-free-spins");
  EXPECT_EQ(TextOf("SlotBottomUI/FreeSpins/Content/Current"), "3");
  EXPECT_EQ(TextOf("SlotBottomUI/FreeSpins/Content/Total"), "10");

  m_hub->OnTopUiActive(false, 1);
  m_hub->OnBottomUiActive(false, 1);
  EXPECT_FALSE(IsShown("TopUI"));
  // The stop button's node still exists behind the hidden bar, so the test asks whether any point
  // of it takes a click.
  EXPECT_FALSE(FindClickPoint(*Part(kStop)));
}

class GiftTest : public SlotScreenTest {
 protected:
  void EnterGift(int spins) {
    m_slotInfo.IsFreegame = true;
    m_slotInfo.FreegameTotal = spins;
    // Needs the total set first, because it compares the spins played with it.
    SetPlayed(0);
    Enter();
  }
  void SetPlayed(int spins) {
    m_slotInfo.FreegameCount = spins;
    m_slotInfo.CalcFreegameRemain();
    // With a total of 5, playing 0 leaves the gift open and playing 5 ends it.
    m_slotInfo.IsFreegameEnd = spins == m_slotInfo.FreegameTotal;
  }
};

TEST_F(GiftTest, PlaysByItselfAndEndsOnlyAfterAFeatureOfTheGame) {
  EnterGift(5);
  EXPECT_EQ(TextOf("Gift/Content/Count"), "5");
  EXPECT_FALSE(IsUsable(kUp));
  RunToState(SlotState::SpinState);  // Its answer never comes.
  Shot("slot-screen-gift");
  EXPECT_FALSE(IsUsable(kAuto));

  SetPlayed(5);
  EXPECT_FALSE(IsShown("Gift/Content"));
  m_model.isFreeSpin.Set(true);
  m_model.isRespinEnd = true;
  // The machine still waits for its answer, so the test reports the return to idle itself. The end
  // of a respin is not enough to end the gift while free spins go on.
  m_hub->OnStateChange(SlotState::IdleState, SlotState::EndResultState);
  EXPECT_TRUE(m_slotInfo.IsFreegame);

  // Now the free spins are over too, and the same report ends the gift, stops auto spin and frees
  // the controls.
  m_model.isFreeSpinEnd.Set(true);
  m_hub->OnStateChange(SlotState::IdleState, SlotState::EndResultState);
  EXPECT_FALSE(m_slotInfo.IsFreegame);
  EXPECT_FALSE(m_model.activateAutoSpin.Get());
  EXPECT_TRUE(IsUsable(kAuto));
  EXPECT_TRUE(IsUsable(kUp));
}

TEST_F(GiftTest, OneThatEndsBeforeItsAutoStartSpendsNoCoins) {
  EnterGift(1);
  SetPlayed(1);
  m_hub->OnStateChange(SlotState::IdleState, SlotState::EndResultState);
  // Longer than the 2 seconds within which a gift starts by itself in the next test, so a start
  // still pending would show up as a pay.
  RunFor(3);
  EXPECT_FALSE(m_model.activateAutoSpin.Get());
  EXPECT_THAT(m_handler.TakeLog({"pay"}), SizeIs(0));
}

TEST_F(GiftTest, StartsByItselfInTheNextGameToo) {
  EnterGift(5);
  // Leaves before the first gift has started, so the second entry has to set up its own start.
  Leave();
  EnterGift(8);
  RunFor(2);
  EXPECT_TRUE(m_model.activateAutoSpin.Get());
}

}  // namespace
}  // namespace lumora
