/*
 * Opens the paytable popup from its button on the slot screen, with page images and a bundle that
 * the test registers itself. Open must run first in a test, because it registers the content
 * before it enters the screen and clicks. The tests then turn pages by button and by drag, or
 * leave a page out to see the popup close without help. The state of the button tells whether the
 * screen has taken control back.
 */
#include "app/framework/images/my_load.h"
#include "app/framework/settings/project_info.h"
#include "framework/popups/popup_manager.h"
#include "platform/scene/screen.h"
#include "slot/app/paytable/slot_paytable_popup.h"
#include "tests/slot/app/screen/slot_screen_test.h"
#include "tests/support/framework_test.h"
#include "tests/support/screenshot.h"

namespace lumora {
namespace {

class PaytableTest : public SlotScreenTest {
 protected:
  // Opens a paytable of the pages "a", "b" and "c", of which only those given can be loaded.
  void Open(const std::vector<std::string>& pages) {
    // A page that is not registered here has no image at its address, so the popup's request for
    // it fails.
    for (const std::string& name : pages) {
      MyLoad::SetRemoteObject(
          ProjectInfo::Instance()->cdnPath + "images/paytable/" + name + ".png",
          Picture::Parse(WithMembers({}, R"("panel": "#446", "size": [1100, 560])")));
    }
    // The bundle's name is the one that Enter gives to the model. Its popup asks for all three
    // pages, whichever of them were registered.
    FrameworkTest::RegisterBundle(
        "game", {{"PayTable.json",
                  R"({"extends": "kit/slot/paytable", "params": {"pages": ["a", "b", "c"]}})"}});
    Enter();
    Click(Part("SlotBottomUI/Paytable"));
  }
  // The popup is looked up again at each call, and an empty reference means that none is open. The
  // tests rely on that to see it appear and close.
  static Ref<SlotPaytablePopup> Paytable() {
    return PopupManager::Instance().GetPopup<SlotPaytablePopup>();
  }
  void Press(const char* button) {
    Click(Paytable()->GetNode().Find(button));
    // Half a second lets the page finish sliding before a test reads its number or position.
    RunFor(0.5);
  }
};

TEST_F(PaytableTest, PagesStopAtBothEndsAndClosingGivesTheButtonBack) {
  Open({"a", "b", "c"});
  // The popup may not exist right after the click, so its presence is tested before its
  // LoadComplete is read.
  ASSERT_TRUE(RunUntil([] { return Paytable() && Paytable()->LoadComplete; }));
  EXPECT_FALSE(IsUsable("SlotBottomUI/Paytable"));
  Press("Left");
  EXPECT_EQ(Paytable()->CurrentPage(), 0);
  Shot("paytable");
  // A drag of 800 to the left brings in the page on the right.
  Drag({1100, 400}, {300, 400});
  RunFor(0.5);
  EXPECT_EQ(Paytable()->CurrentPage(), 1);
  Press("Right");
  // The first press goes from page 1 to 2, and this one must leave it there.
  Press("Right");
  EXPECT_EQ(Paytable()->CurrentPage(), 2);
  EXPECT_NEAR(Paytable()->GetNode().Find("Pages/Content/page2")->WorldPosition().x, 0, 0.01);
  Screen::Resize(1024, 768);
  RunFor(1);
  Shot("paytable-pad");

  Press("BackTo");
  EXPECT_FALSE(Paytable());
  EXPECT_TRUE(IsUsable("SlotBottomUI/Paytable"));
}

TEST_F(PaytableTest, ClosesByItselfWhenAPageIsMissing) {
  Open({"a", "c"});
  // The button coming back is the sign that the popup gave up on the missing "b".
  ASSERT_TRUE(RunUntil([&] { return IsUsable("SlotBottomUI/Paytable"); }));
  Step();
  EXPECT_FALSE(Paytable());
}

}  // namespace
}  // namespace lumora
