#include "app/core/constants.h"
#include "app/core/model/slot_info.h"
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

// The server may have booked a claim whose answer was lost: after the alert the game is entered
// with the gift's entry all the same, and its free games are played.
TEST_F(SlotFreespinGiftTest, AFailedClaimStillTakesThePlayerToTheGameAfterItsAlert) {
  GiveGift();
  EnterLobby();
  OpenAnnouncement();
  m_network.Disturb("user/inbox", TestNetwork::Trouble::LostReply, TestNetwork::kAlways);
  ClickText("PLAY NOW");
  EXPECT_TRUE(WaitForText("Error", 30));
  m_network.Heal();
  ClickText("ok");
  EXPECT_TRUE(WaitForClose(PopupType::SlotFreespinGift));
  EXPECT_TRUE(WaitForScene(Constants::Scene::SLOT));
  EXPECT_EQ(Root().CurrentSlotID(), kGiftedKind);
  const Ref<SlotInfo> game = SlotInfo::GetSlotInfo(kGiftedKind);
  ASSERT_TRUE(game);
  EXPECT_TRUE(game->IsFreegame);
  EXPECT_EQ(game->InboxID, m_inboxID);
}

}  // namespace
}  // namespace lumora
