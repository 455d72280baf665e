#include "account/friends/friends_popup.h"
#include "platform/ui/button.h"
#include "tests/account/account_test.h"
#include "tests/support/test_network.h"

namespace lumora {
namespace {

class FriendsSuggestTest : public AccountTest {};

// Coming back to the suggestions from another tab empties the selection but leaves the request
// button as it was while the list is queried; the list then ticks everyone again.
TEST_F(FriendsSuggestTest, ShowingTheTabLeavesTheRequestButtonAsItWas) {
  EnterLobby();
  Popups().OpenFriends(FriendsTab::SuggestFriends);
  RunFor(1);
  const Ref<Button> ask = FindText("ADD FRIENDS")->GetInParents<Button>();
  ASSERT_TRUE(ask);
  ASSERT_TRUE(ask->Interactable());

  FriendsPopup& popup = *Popups().GetPopup<FriendsPopup>(PopupType::Friends);
  popup.MoveTab(FriendsTab::Request);
  RunFor(1);
  m_network.Delay("user/friendsuggest", 3);
  popup.MoveTab(FriendsTab::SuggestFriends);
  RunFor(1);
  EXPECT_TRUE(ask->Interactable()) << "while the list is queried";
  RunFor(3);
  EXPECT_TRUE(ask->Interactable());
}

}  // namespace
}  // namespace lumora
