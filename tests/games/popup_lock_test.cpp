#include <string>
#include <vector>

#include "framework/popups/popup_manager.h"
#include "platform/ui/button.h"
#include "slot/kit/popups/game_popup.h"
#include "slot/kit/popups/show_popup.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

// A jackpot popup that refuses a close for a while after its opening.
struct LockedPopup {
  int kind;
  const char* id;
  // When its buttons come, which is when the lock ends; at 0 they show through the lock.
  float buttonsAfter = 0;
};

void PrintTo(const LockedPopup& popup, std::ostream* out) { *out << popup.id; }

class PopupLockTest : public GameTest, public testing::WithParamInterface<LockedPopup> {};

// Buttons that show while the popup refuses a close look as they do afterwards, and a tap on one
// then does nothing; other popups show theirs only as the lock ends.
TEST_P(PopupLockTest, ButtonsShownDuringTheLockLookReadyAndIgnoreTaps) {
  const LockedPopup& c = GetParam();
  SignInWithSharesThatWait();
  Enter(c.kind);
  const RoutineHandle showing =
      m_machine->StartRoutine(ShowPopupWith<GamePopup>(c.id, [](GamePopup& popup) {
        popup.OpenForRun({.coins = 5000, .totalBet = 100, .closeAfter = 30});
      }));
  RunFor(0.3f);
  const Ref<Popup> popup = PopupManager::Instance().GetPopup(0);
  ASSERT_TRUE(popup);
  if (c.buttonsAfter > 0) {
    EXPECT_THAT(ShownButtons(popup->GetNode()), testing::IsEmpty());
    RunFor(c.buttonsAfter);
  }
  const std::vector<std::string> shown = ShownButtons(popup->GetNode());
  ASSERT_FALSE(shown.empty());
  for (const std::string& name : shown) {
    const Ref<Button> button =
        popup->GetNode().Find("Body/Panel/Buttons/" + name)->GetInChildren<Button>();
    EXPECT_TRUE(button->IsUsable()) << name;
    if (c.buttonsAfter == 0) button->Click();
  }
  RunFor(0.2f);
  EXPECT_TRUE(showing.IsRunning());
  RunFor(1.5f);
  popup->Close();
  ASSERT_TRUE(RunUntil([&] { return !showing.IsRunning(); }));
}

INSTANTIATE_TEST_SUITE_P(Games, PopupLockTest,
                         testing::Values(LockedPopup{15, "Slot15JackpotPopup"},
                                         LockedPopup{18, "Slot18JackpotPopup"},
                                         LockedPopup{28, "Slot28JackpotPopup"},
                                         LockedPopup{60, "Slot60JackpotPopup"},
                                         LockedPopup{88, "Slot88_JackpotPopup", 1.4f}));

}  // namespace
}  // namespace lumora
