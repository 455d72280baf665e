/*
 * Plays through the tabs of the friends popup as a user would, against a sandbox server whose
 * state is arranged first. Each journey starts with OpenWithFriends, which makes the friendships,
 * logs in and opens the popup; from there it moves between tabs by their node paths. Counts are
 * waited for, since lists and badges change some time after a tap. Coin checks compare with a
 * ledger read before the first gift is touched, and refusals are armed on the server ahead of the
 * tap that sends the request.
 */
#include "sandbox/features/friends.h"

#include "tests/autoplay/journey.h"

namespace lumora::autoplay {
namespace {

using sandbox::kFriendGift;

const Target kPopup = Class("FriendsPopup");
const Target kFriendCell = Class("FriendsPopupMyColItem");
const Target kSuggestion = Class("FriendsPopupSuggestColItem");
const Target kRequestRow = Class("FriendsPopupReqItem");
const Target kGiftRow = Class("FriendsPopupGiftItem");

void OpenWithFriends(Player& player, size_t count) {
  // The friendships are arranged before the login. They come from the front of the list of
  // regulars, so count must not exceed its length.
  player.Arrange([count](sandbox::Call& call) {
    for (const auto& regular : sandbox::Regulars().first(count)) Befriend(call.player, regular);
  });
  player.LogIn();
  player.ClosePopups();
  player.Tap("FRIENDS");
  // The popup opens on the friend list if there is one and on the suggestions otherwise, so the
  // cell to wait for depends on count.
  player.See(count > 0 ? kFriendCell : kSuggestion);
}

void OpenTab(Player& player, const char* tab) { player.Tap(Path(std::string("Tabs/") + tab)); }

void ExpectCount(Player& player, const Target& target, int count) {
  // The count must match exactly, which lets a journey wait for 0 rows as well. The label names
  // both the number and the target, so a timeout tells which list was wrong.
  player.WaitUntil(std::to_string(count) + " of " + target.Describe(),
                   [&] { return player.Count(target) == count; });
}

void ExpectIn(Player& player, const Target& place, const Target& what) {
  player.See(what.In(place));
}

}  // namespace

LUMORA_JOURNEY(FriendsSuggestAndRequest) {
  OpenWithFriends(player, 0);
  ExpectCount(player, kSuggestion, 12);
  ExpectCount(player, Path("Tick").In(kSuggestion), 12);
  player.Shot("suggestions");

  // Suggestions start out ticked, so tapping one unticks it: 12 ticks become 11, and the tick of
  // the "all" box goes too. The second tap restores both.
  player.Tap("Ruby Rae");
  ExpectCount(player, Path("Tick").In(kSuggestion), 11);
  player.SeeNo(Path("All/Box/Tick"));
  player.Tap("Ruby Rae");
  player.See(Path("All/Box/Tick"));
  // With all twelve ticked, this tap clears them instead of ticking them.
  player.Tap("SELECT ALL");
  player.Expect(!player.CanTap("ADD FRIENDS"), "nobody can be asked while nobody is ticked");

  OpenTab(player, "My");
  player.See("You have no friends yet.");
  player.Shot("no-friends");
  player.Tap("FIND FRIENDS");
  player.See(Path("All/Box/Tick"));
  player.Server().RefuseNext("user/friendrequest", "request", sandbox::ErrorCode::RequestsExceeded);
  player.Tap("ADD FRIENDS");
  player.See("Request exceeded");
  player.Tap("Okay");

  player.See(Path("All/Box/Tick"));
  // The refused request has left everybody ticked. Clearing the ticks first means that the next
  // two taps pick just Penny and Night Owl, so 12 - 2 = 10 suggestions remain.
  player.Tap("SELECT ALL");
  player.Tap("Penny");
  player.Tap("Night Owl");
  player.Tap("ADD FRIENDS");
  ExpectCount(player, kSuggestion, 10);
  OpenTab(player, "My");
  ExpectCount(player, kFriendCell, 2);
  ExpectIn(player, kFriendCell.Nth(0), "4 Mins ago");
  ExpectIn(player, kFriendCell.Nth(1), "9 Hours ago");
}

LUMORA_JOURNEY(FriendsAcceptAndRefuse) {
  OpenWithFriends(player, 0);
  ExpectIn(player, Path("RequestCount"), Amount(4));
  OpenTab(player, "Requests");
  ExpectCount(player, kRequestRow, 4);
  player.Shot("requests");

  player.Tap(Path("Accept").Nth(0));
  player.SeeNo("Lucky Lena");
  ExpectIn(player, Path("RequestCount"), Amount(3));
  player.Tap(Path("Refuse").Nth(0));
  player.SeeNo("Big Bet Ben");
  player.Tap("ACCEPT ALL");
  player.See("You have no friend requests.");
  player.SeeNo(Path("RequestCount/Mark"));

  OpenTab(player, "My");
  // One request was accepted by itself and one refused; ACCEPT ALL took the other two, which makes
  // 1 + 2 = 3 friends.
  ExpectCount(player, kFriendCell, 3);
  player.Expect(!player.Sees("Big Bet Ben"), "a refused player is no friend");
}

LUMORA_JOURNEY(FriendsSortAndDelete) {
  OpenWithFriends(player, 11);
  player.See("1 Hour ago");
  player.See("1 Day ago");
  player.Shot("friends");
  player.Tap("LOGIN DATE");
  player.Tap("SEND GIFT");
  ExpectIn(player, kFriendCell.Nth(0), "Night Owl");
  ExpectIn(player, kFriendCell.Nth(0), Amount(960));

  player.Tap("MANAGE");
  player.Expect(!player.CanTap("UNFRIEND"), "nobody can be removed while nobody is ticked");
  player.Tap("Night Owl");
  player.Tap("Momo");
  player.Shot("manage");
  player.Tap("UNFRIEND");
  // Two of the 11 friends were ticked, so 9 stay; the single removal from the profile card below
  // leaves 8.
  ExpectCount(player, kFriendCell, 9);

  player.Tap("Captain Coin");
  ExpectIn(player, Class("FriendsProfile"), "2 Days ago");
  player.Wait(0.3);
  player.Shot("card");
  player.Tap("UNFRIEND");
  player.Tap("Yes");
  ExpectCount(player, kFriendCell, 8);
  player.SeeNo("Captain Coin");
}

LUMORA_JOURNEY(FriendsFullList) {
  OpenWithFriends(player, sandbox::kMostFriends);
  OpenTab(player, "Suggest");
  player.See("Your friend list is full!");
  OpenTab(player, "Requests");
  ExpectIn(player, Class("FriendsPopupRequest"), "Your friend list is full!");

  player.Server().RefuseNext("user/friend", "query");
  player.Tap(Path("Move"));
  player.See("WARNING");
  // Nothing is tapped here: this warning has to go away by itself.
  player.SeeNo("WARNING");
  player.Expect(!player.Sees(kFriendCell), "a failed query lists nobody");
}

LUMORA_JOURNEY(FriendsGifts) {
  OpenWithFriends(player, 3);
  const sandbox::Balance before = player.Ledger();
  OpenTab(player, "Gifts");
  // Each of the three friends gives two rows, one gift to collect and one to send.
  ExpectCount(player, kGiftRow, 6);
  player.See(Amount(3 * kFriendGift));
  player.Shot("gifts");

  player.Tap(Path("Collect").In(kGiftRow).Nth(0));
  player.See(Path("Collected"));
  ExpectIn(player, Path("GiftCount"), Amount(2));
  player.ExpectBalance({before.coins + kFriendGift, before.gems});
  player.Tap("COLLECT ALL");
  player.See("You've received all gifts.");
  player.SeeNo(Path("GiftCount/Mark"));
  // The sum counts from the start of the journey, so it includes the gift collected singly above.
  player.ExpectBalance({before.coins + 3 * kFriendGift, before.gems});

  player.Tap(Path("Send").In(kGiftRow).Nth(0));
  player.See(Path("Sent"));
  player.Shot("sent");
  player.Tap(Path("Fold"));
  ExpectCount(player, kGiftRow, 0);
  player.Tap(Path("Fold"));
  // Folding hides the rows, and unfolding brings back just those still to be done: the collected
  // ones and the one already sent are gone, which leaves 3 - 1 = 2 to send.
  ExpectCount(player, kGiftRow, 2);
  player.Tap("SEND ALL");
  player.See("You've Sent all gifts.");

  OpenTab(player, "My");
  OpenTab(player, "Gifts");
  player.See("No gifts right now.");
}

LUMORA_JOURNEY(FriendsGiftsRefused) {
  OpenWithFriends(player, 2);
  const sandbox::Balance before = player.Ledger();
  OpenTab(player, "Gifts");

  const std::pair<const char*, Target> attempts[] = {{"claim", Path("Collect").In(kGiftRow).Nth(0)},
                                                     {"claimAll", "COLLECT ALL"},
                                                     {"send", Path("Send").In(kGiftRow).Nth(0)},
                                                     {"sendAll", "SEND ALL"}};
  for (const auto& [action, button] : attempts) {
    // A refusal serves one request, so it is armed anew for each button.
    player.Server().RefuseNext("user/friendgift", action);
    player.Tap(button);
    player.See("WARNING");
    player.Tap("OK");
    // The next attempt needs a popup that has recovered, so the same button must be tappable again
    // before the state is checked.
    player.WaitUntil("the button to be usable again", [&] { return player.CanTap(button); });
    player.Expect(!player.Sees(Path("Collected")) && !player.Sees(Path("Sent")), "no row is done");
    ExpectIn(player, Path("GiftCount"), Amount(2));
    ExpectIn(player, kPopup, Amount(2 * kFriendGift));
  }
  player.ExpectBalance(before);
}

}  // namespace lumora::autoplay
