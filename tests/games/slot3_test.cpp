/*
 * Plays the slot3 machine through scripted spins and checks what the player would see, hear and be
 * paid, then opens its popups one by one on fixed amounts. A spin test enters the game, gives the
 * server's answer as JSON members through SpinTo or the handler's Script, runs the machine to a
 * state and reads the cells, the sounds or the log. Boards are written row by row with five cells
 * a row, so cell 7 is the third reel of the middle row. The popup tests spin nothing and take the
 * popup from the entered game's asset bundle.
 */
#include "framework/bundles/asset_bundle_manager.h"
#include "framework/sound/sound_manager.h"
#include "games/slot03/slot3_popups.h"
#include "games/slot03/slot3_reel_effector.h"
#include "platform/animation/skeleton.h"
#include "platform/scene/clock.h"
#include "platform/ui/text.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

using testing::ElementsAre;

// The raw JSON strings below cannot use this constant and spell out 256, so the two must change
// together.
constexpr int H = 256;
// One entry for each board cell: the entries that are not 0 hold cells 2, 6, 7 and 12.
constexpr char kHeld[] = R"("extras": [0,0,256,0,0, 0,1024,256,0,0, 0,0,256,0,0])";

class Slot3Test : public GameTest {
 protected:
  // Seconds from the landing of the fourth reel to that of the last.
  double LastReelWait(const Cells& board, const std::string& members) {
    std::vector<double> landings;
    // Subscribed before the spin, so that index 3 is the fourth landing and index 4 the last.
    m_machine->reelController()->onSlowdownEnd.Subscribe(
        this, [&] { landings.push_back(Clock::Time()); });
    SpinTo(board, members);
    RunToState(SlotState::ResultState);
    // The callback writes to a local vector, so it must be gone before this method returns.
    m_machine->reelController()->onSlowdownEnd.Unsubscribe(this);
    // By the result, no reel effector may be left under the machine.
    EXPECT_FALSE(m_machine->GetNode().GetInChildren<Slot3_ReelEffector>());
    return landings.at(4) - landings.at(3);
  }

  template <class T>
  Ref<T> Make(const char* name) {
    return AssetBundleManager::Instance().GetSceneObject(m_model.assetBundleName, name)->Get<T>();
  }

  const Cells m_wolves = {H, H, H, H, 1, H, H, H, H, 2, H, H, H, H, 4};
};

TEST_F(Slot3Test, ThreeLongWolfPaysHoldTheLastReelBack) {
  Enter(3);
  // "pos" is a bit mask of cells: 15 is cells 0 to 3, 480 (15 << 5) is cells 5 to 8. The caller
  // picks the bottom row's mask: 7 << 10 pays three reels and 15 << 10 four.
  const auto pays = [](int lastMask) {
    return R"("pays": [{"line": 0, "pos": 15, "pay": 5}, {"line": 1, "pos": 480, "pay": 5},
                       {"line": 2, "pay": 5, "pos": )" +
           std::to_string(lastMask) + "}]";
  };
  const double plain = LastReelWait(m_wolves, pays(7 << 10));
  EXPECT_NEAR(LastReelWait(m_wolves, pays(15 << 10)) - plain, 1.55, 0.1);
  // The masks still claim three pays of four cells, but the bottom row holds 8 instead of wolves,
  // so the wait must stay the plain one.
  EXPECT_NEAR(LastReelWait({H, H, H, H, 1, H, H, H, H, 2, 8, 8, 8, 8, 4}, pays(15 << 10)), plain,
              0.1);
}

TEST_F(Slot3Test, ARespinHoldsMarksAndKeepsItsSymbolsAndIsPaidOnce) {
  Enter(3);
  const std::string held = kHeld;
  SpinTo({1, 2, H, 4, 8, 2, 1024, H, 8, 1, 4, 8, H, 1, 2},
         held + R"(, "respin": 1, "pays": [{"line": 1, "pos": 224, "pay": 20}])");
  // The respin starts without a call to Spin, so its answer is scripted before the machine goes
  // idle.
  m_handler.Script(held + R"(, "syms": [256,256,1,4,8, 2,1,1,256,1, 4,8,1,1,2],
                               "pays": [{"line": 0, "pos": 7, "pay": 50}])");
  RunToState(SlotState::IdleState);
  EXPECT_THAT(CellsIn(SymbolState::ETC_1), ElementsAre(2, 6, 7, 12));
  std::vector<Cells> marked;
  m_machine->reelController()->onEnd.Subscribe(
      this, [&] { marked.push_back(CellsIn(SymbolState::ETC_3)); });
  RunToState(SlotState::ResultState);
  RunToState(SlotState::IdleState);
  // One entry per landing reel. The new 256 in cell 8, on the fourth reel, gets no mark.
  EXPECT_THAT(marked, ElementsAre(Cells{0}, Cells{1}, Cells{}, Cells{}, Cells{}));
  // Cells 2, 6, 7 and 12 keep their held symbols although the respin's answer has 1 in each; the
  // other cells show the answer.
  EXPECT_THAT(ShownIds(), ElementsAre(H, H, H, 4, 8, 2, 1024, H, H, 1, 4, 8, H, 1, 2));
  // One payment for the whole run: 20 from the first spin and 50 from the respin.
  EXPECT_THAT(m_handler.TakeLog({"earn"}), ElementsAre("earn 70"));
}

TEST_F(Slot3Test, ARespinThatIsStartedAndStoppedAtOnceIsStillPaid) {
  Enter(3);
  SpinTo(m_wolves, std::string(kHeld) + R"(, "respin": 1)");
  m_handler.Script(
      R"("syms": [1,1,1,4,8, 2,1,1,2,1, 4,8,1,1,2], "pays": [{"line": 0, "pos": 7, "pay": 50}])");
  RunToState(SlotState::IdleState);
  m_machine->Spin();
  // The stop is asked for only once the answer is in the model.
  ASSERT_TRUE(RunUntil([this] { return m_model.spinResult.has_value(); }));
  m_machine->StopSpin(true);
  RunFor(5);
  EXPECT_THAT(m_handler.TakeLog({"earn"}), ElementsAre("earn 50"));
}

// Left during a respin, the game comes back to the run's total so far as the server sends it
// ("totwin"), and pays it with the rest of the run at the run's end, as the server books it.
TEST_F(Slot3Test, ARespinEnteredAgainPaysWhatItHadWonBeforeWithItsEnd) {
  Enter(3, std::string(kHeld) + R"(, "respin": 1, "respin_main": 1, "reflag": 1, "totwin": 120)");
  // This answer has no "respin" member and ends the run, which pays 120 + 50 = 170.
  m_handler.Script(std::string(kHeld) + R"(, "syms": [256,256,1,4,8, 2,1,1,256,1, 4,8,1,1,2],
                                            "pays": [{"line": 0, "pos": 7, "pay": 50}])");
  RunToState(SlotState::ResultState);
  RunToState(SlotState::IdleState);
  EXPECT_THAT(m_handler.TakeLog({"earn"}), ElementsAre("earn 170"));
}

TEST_F(Slot3Test, SpinSoundsTakeTurnsAndAWinThatIsAllMultipliedStartsSilent) {
  Enter(3);
  // Three sounds in turn, so the fourth spin is back at the first. In the second spin the
  // multiplier of 2 accounts for the whole pay: 10 x 2 = 20.
  const std::pair<const char*, const char*> spins[] = {
      {"m_SFXSpinSound1", ""},
      {"m_SFXSpinSound2", R"(, "ori": 10, "mul": 2)"},
      {"m_SFXSpinSound3", ""},
      {"m_SFXSpinSound1", ""}};
  for (const auto& [sound, multiplier] : spins) {
    // Silences the spin before, whose sounds could otherwise pass for this one's.
    SoundManager::Instance().StopFxAll();
    SpinTo(m_wolves,
           std::string(R"("pays": [{"line": 0, "pos": 7, "pay": 20)") + multiplier + "}]");
    RunFor(0.1f);
    EXPECT_TRUE(IsPlaying(sound)) << sound;
    RunToState(SlotState::ResultState);
    RunFor(0.5f);
    EXPECT_EQ(IsPlaying("winSFX"), *multiplier == '\0') << sound;
  }
}

TEST_F(Slot3Test, TheWinPopupGivesTheWinInLineBets) {
  Enter(3);
  const Ref<Slot3_WinPopup> popup = Make<Slot3_WinPopup>("WinPopup");
  const Ref<Text> lineBets = popup->GetNode().Find("Body/Panel/Win/Caption")->Get<Text>();
  popup->Init(25'000, 10, 30);
  EXPECT_EQ(lineBets->GetText(), "2,500");
  // A line bet of 0 has no quotient and must give "0".
  popup->Init(25'000, 0, 30);
  EXPECT_EQ(lineBets->GetText(), "0");
}

// The free-spin popup's loop takes over as its start button pops in: its time to appear and 0.5 s
// after the opening.
TEST_F(Slot3Test, TheFreeSpinsLoopStartsWithTheButton) {
  Enter(3);
  const Ref<Slot3_FreespinsPopup> popup = Make<Slot3_FreespinsPopup>("FreespinsPopup");
  const Ref<Skeleton> body = popup->GetNode().Find("Body")->Get<Skeleton>();
  popup->Init(false, 10, 30);
  // The looks at 0.85 s and 0.95 s enclose the moment of the switch.
  RunFor(0.85);
  ASSERT_NE(body->Current(), nullptr);
  EXPECT_EQ(body->Current()->Name(), "start");
  RunFor(0.1);
  ASSERT_NE(body->Current(), nullptr);
  EXPECT_EQ(body->Current()->Name(), "loop");
  EXPECT_TRUE(body->Current()->loop);
}

// A signed-in player who shares the run's win sees the popup stand still at 0, in its setup pose,
// until the share has answered.
TEST_F(Slot3Test, ASharedWinStandsAtZeroUntilTheShareAnswers) {
  SignInWithSharesThatWait();
  Enter(3);
  const Ref<Slot3_CongratulationsPopup> popup =
      Make<Slot3_CongratulationsPopup>("CongratulationsPopup");
  const Ref<Skeleton> body = popup->GetNode().Find("Body")->Get<Skeleton>();
  const Ref<Text> coins = popup->GetNode().Find("Body/Panel/Win/Coins")->Get<Text>();
  popup->Init(5'000, 100, 30);
  RunFor(4);
  ASSERT_THAT(ShownButtons(popup->GetNode()), testing::Contains("Share"));
  // The count has reached the full win here, so a 0 after Share is a reset and not a count yet to
  // start.
  ASSERT_EQ(coins->GetText(), "5,000");
  popup->Share();
  for (int look = 0; look < 2; ++look) {
    ASSERT_TRUE(popup->GetNode().IsActiveInScene()) << "the share has not answered yet";
    EXPECT_EQ(coins->GetText(), "0") << look;
    // No current animation means the setup pose; a clip that still plays fails the check under its
    // own name.
    EXPECT_EQ(body->Current() ? body->Current()->Name() : "the setup pose", "the setup pose")
        << look;
    RunFor(0.5f);
  }
}

TEST_F(Slot3Test, ThePagedPaytableWrapsAtBothEnds) {
  Enter(3);
  const Ref<Slot3_PaytablePopup> popup = Make<Slot3_PaytablePopup>("PaytablePopup");
  // Collects every active page, so the checks below also prove that just one is shown.
  const auto shownPages = [&] {
    std::vector<int> shown;
    for (const Node* page : popup->GetNode().Find("Body/Panel/Pages")->Children()) {
      if (page->IsActiveSelf()) shown.push_back(page->SiblingIndex());
    }
    return shown;
  };
  popup->Init();
  // Left from the first page leads to the last, index 2, and right from there back to 0.
  popup->OnClickPageLeft();
  EXPECT_THAT(shownPages(), ElementsAre(2));
  popup->OnClickPageRight();
  EXPECT_THAT(shownPages(), ElementsAre(0));
}

}  // namespace
}  // namespace lumora
