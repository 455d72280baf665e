#include "app/core/constants.h"
#include "sandbox/slots/gifted_game.h"
#include "tests/account/account_test.h"
#include "tests/support/shown_scene.h"

namespace lumora {
namespace {

constexpr int kGiftedKind = 4;

// A gift announced by the server's popup queue, which the popup claims itself.
class SlotFreespinGiftTest : public AccountTest {
 protected:
  void GiveGift() {
    m_server.Arrange([&](sandbox::Call& call) { m_inboxID = GiveFreeGame(call, kGiftedKind, 3); });
  }
  void OpenAnnouncement() {
    Popups().OpenSlotFreeGiftPopup(PopupInfo{
        .popupType = "freegame",
        .data = JsonObject{{"inboxID", m_inboxID},
                           {"reward", JsonObject{{"count", 3}, {"slotID", kGiftedKind}}}}});
    RunFor(1);
  }

  int m_inboxID = 0;
};

TEST_F(SlotFreespinGiftTest, AFailedClaimClosesAfterItsAlertWithoutLoadingTheGame) {
  GiveGift();
  EnterLobby();
  OpenAnnouncement();
  m_server.RefuseNext("user/inbox", "claim");
  ClickText("PLAY NOW");
  EXPECT_TRUE(WaitForText("Error"));
  ClickText("ok");
  EXPECT_TRUE(WaitForClose(PopupType::SlotFreespinGift));
  RunFor(5);
  EXPECT_TRUE(IsSceneShown(Constants::Scene::LOBBY));
  EXPECT_EQ(Root().CurrentSlotID(), 0);

  // The entry is still there, and a claim that goes through takes the player to the game.
  OpenAnnouncement();
  ClickText("PLAY NOW");
  EXPECT_TRUE(WaitForClose(PopupType::SlotFreespinGift));
  EXPECT_TRUE(WaitForScene(Constants::Scene::SLOT));
  EXPECT_EQ(Root().CurrentSlotID(), kGiftedKind);
}

}  // namespace
}  // namespace lumora
