/*
 * Drives the slot 8 machine through scripted server answers and simulated time, then checks what
 * the player would see or hear. The fixture enters the game afresh for each test, and most spins
 * land on one shared board, so a changed reel or a different sound comes from the extras or pays
 * sent with it. Popup tests sample scale and clips while the popup is up; spin tests run to a
 * named state before they look.
 */
#include "framework/popups/popup_manager.h"
#include "games/slot08/slot8_popups.h"
#include "slot/kit/popups/show_popup.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

using testing::Contains;

class Slot8Test : public GameTest {
 protected:
  // Cells run row by row from the top, five to a row, so cell 7 is the middle of the centre reel.
  static inline const Cells kBoard = {1, 2, 4, 8, 16, 64, 256, 1, 1024, 2, 4, 8, 2, 16, 1};

  Slot8Test() { Enter(8); }

  // Cells 2, 7 and 12 are one reel from top to bottom: 4, 1, 2 on kBoard when nothing has replaced
  // them.
  Cells MiddleReel() const {
    const Cells ids = ShownIds();
    return {ids[2], ids[7], ids[12]};
  }
};

// The result's content grows from nothing to its size over 0.5 s, easing out as a cube, and
// nothing in it pops in on its own.
TEST_F(Slot8Test, TheResultsContentGrowsFromNothing) {
  m_machine->StartRoutine(
      ShowPopup<Slot8_FSResultPopup>("slot8_FreeSpinResultPopup", Coins{500}, Coins{100}, 30.0f));
  RunFor(0.25);
  const Node& popup = PopupManager::Instance().GetPopup<Slot8_FSResultPopup>()->GetNode();
  const Node& content = *popup.Find("Body");
  // 1 - (1 - 0.5)^3 of the way at half the time.
  EXPECT_NEAR(content.LocalScale().x, 0.875f, 0.03f);
  // Local scale leaves out the parent's, so the panel reads 1 even while Body is still growing.
  EXPECT_FLOAT_EQ(popup.Find("Body/Panel")->LocalScale().x, 1);
  // Brings the total to 0.55 s, just past the end of the growth.
  RunFor(0.3);
  EXPECT_FLOAT_EQ(content.LocalScale().x, 1);
}

// Nor does its frame play anything while it is shown.
TEST_F(Slot8Test, TheResultsFrameStaysAtRest) {
  EXPECT_THAT(BodyClipsWhileShowing(ShowPopup<Slot8_FSResultPopup>("slot8_FreeSpinResultPopup",
                                                                   Coins{500}, Coins{100}, 30.0f)),
              testing::Each(""));
}

TEST_F(Slot8Test, TheStackStopsAtTheLastWildThatItsValueReaches) {
  const std::string pays = R"("pays": [{"line": 1, "pay": 10, "pos": 224}], )";
  // The value is the second extra, and it counts only alongside a pay: 3000 passes 2048 but not
  // the next wild, 8192 reaches its wild exactly, and 99999 stops at 16384. A value of 2047, a
  // lone first extra or a spin without pays leaves the reel as it landed.
  const std::pair<std::string, Cells> cases[] = {
      {pays + R"("extras": [0, 3000])", {2048, 2048, 2048}},
      {pays + R"("extras": [0, 8192])", {8192, 8192, 8192}},
      {pays + R"("extras": [0, 99999])", {16384, 16384, 16384}},
      {pays + R"("extras": [0, 2047])", {4, 1, 2}},
      {pays + R"("extras": [8192])", {4, 1, 2}},
      {R"("extras": [0, 8192])", {4, 1, 2}},
  };
  for (const auto& [members, reel] : cases) {
    SpinTo(kBoard, members);
    RunToState(SlotState::IdleState);
    EXPECT_EQ(MiddleReel(), reel) << members;
  }
}

TEST_F(Slot8Test, TheBestPayingSymbolChoosesTheWinSound) {
  // Each pos is a bit mask of cells: 7 is cells 0 to 2 (1, 2, 4), 224 is cells 5 to 7 (64, 256,
  // 1), and 480 adds cell 8, the 1024 that changes the sound.
  const std::pair<const char*, const char*> cases[] = {
      {R"("pays": [{"line": 0, "pay": 10, "pos": 7}])", "paywin_normal"},
      {R"("pays": [{"line": 1, "pay": 10, "pos": 224}])", "paywin_bell"},
      {R"("pays": [{"line": 1, "pay": 10, "pos": 480}])", "paywin_santa"},
  };
  for (const auto& [pays, sound] : cases) {
    SpinTo(kBoard, pays);
    RunToState(SlotState::ResultState);
    RunFor(0.1f);
    EXPECT_TRUE(IsPlaying(sound)) << sound;
  }
}

TEST_F(Slot8Test, AChoiceLeftAloneTakesAllTheSpinsOfTheFirstKind) {
  SpinTo(kBoard, R"("freegame": 2, "extras": [16])");
  // The answer to the choice is scripted before time runs on, so it is ready when the request goes
  // out unprompted.
  m_handler.Script(R"("syms": [1,2,4,8,16, 1,2,4,8,16, 1,2,4,8,16],
                      "freegame": 1, "freekind": 1, "freespin": 16, "freeindx": 1)");
  ASSERT_TRUE(RunUntil([this] { return m_model.mode.Get() == "freespin_1x"; }));
  EXPECT_EQ(m_model.freeSpins.Get(), 16);
  EXPECT_TRUE(m_machine->GetNode().Find("Free")->IsActiveSelf());  // All modes share it.
  EXPECT_THAT(m_handler.TakeLog({"request"}), Contains(testing::StartsWith("request choice 1")));
}

}  // namespace
}  // namespace lumora
