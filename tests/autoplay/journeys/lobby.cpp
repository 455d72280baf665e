/*
 * Drives the lobby as a player would: downloading and entering games, paging, categories, banners,
 * a notice, the high lounge and the level-up reward. A journey first arranges the sandbox's state
 * or the network's answers, then taps and drags, and checks what the interface shows or sent. The
 * helpers at the top hold the steps that several journeys share. A disturbance or canned answer
 * has to be in place before the request that it is meant for.
 */
#include "sandbox/core/popups.h"
#include "sandbox/features/high_lounge.h"
#include "sandbox/features/levels.h"
#include "sandbox/slots/catalogue.h"
#include "tests/autoplay/journey.h"
#include "tests/support/catalogue_entries.h"

namespace lumora::autoplay {
namespace {

Target Tile(int place) { return Class("LobbyLoungeNormalItem").Nth(place); }
Target HighPlace(int place) { return Class("LobbyLoungeHighItemSlot").Nth(place); }

// Whatever the login or the lobby's first requests depend on has to be arranged before this call.
// It closes the popups that follow the login, so a journey about such a popup calls LogIn alone.
void EnterLobby(Player& player) {
  player.LogIn();
  player.ClosePopups();
}

void SeePage(Player& player, const std::string& page) {
  // The plate is read once and not waited for, so the turn of the page gets a second to finish
  // first.
  player.Wait(1);
  player.Expect(player.Read(Path("Pages/Plate")) == page, "page " + page);
}

// The tile must not be downloaded yet, as its prompt is awaited first. The tap only fetches the
// game; callers tap the tile a second time to enter it.
void Download(Player& player, const Target& tile) {
  player.See(Path("Prompt").In(tile));
  player.Tap(tile);
  player.See(Target("%").In(tile));
  player.Wait(0.2);
  player.Shot("downloading");
  player.See(Target("100%").In(tile));
  player.SeeNo(Path("Progress").In(tile));
  player.Expect(!player.Sees(Path("Prompt").In(tile)), "no prompt on a downloaded game");
}

}  // namespace

LUMORA_JOURNEY(LobbyNewcomerPlaysAGame) {
  player.Server().settings.newcomer = sandbox::Newcomer::New;
  EnterLobby(player);
  player.Shot("lobby");
  Download(player, Tile(0));
  player.Tap(Tile(0));
  player.WaitForScene("Slot");
  player.Spin();
  player.ClosePopups();
  player.LeaveSlot();
  player.ClosePopups();
  player.Expect(player.CanTap(Tile(0)) && !player.Sees(Path("Prompt").In(Tile(0))),
                "the game stays downloaded");
}

// Eleven columns split into 4 + 4 + 3 or 5 + 5 + 1, so the last page is 3 in either layout and the
// page numbers below hold for both.
LUMORA_JOURNEY(LobbyPagingAndCategories) {
  // With the banner these take 11 columns: three pages, whether of four columns or of five.
  player.Network().Answer("lobby/slotlist",
                          SlotLists(CatalogueEntries(1, 20), CatalogueEntries(4, 4)));
  EnterLobby(player);
  SeePage(player, "1");
  player.Expect(!player.CanTap(Path("Pages/Prev")), "no page before the first");
  player.Tap(Path("Pages/Next"));
  SeePage(player, "2");
  player.Drag(Path("Panel/View"), {-0.25f, 0});
  SeePage(player, "3");
  player.Expect(!player.CanTap(Path("Pages/Next")), "no page after the last");
  player.Drag(Path("Panel/View"), {0.15f, 0}, 2);  // Too slow for a swipe, and not half a page.
  SeePage(player, "3");
  player.Tap(Path("Pages/First"));
  SeePage(player, "1");
  player.Tap(Path("Pages/Last"));
  SeePage(player, "3");

  player.Tap(Path("Selector/Tab"));
  player.Wait(1);
  player.Shot("categories");
  player.Tap(Path("Window/Classic"));
  // The lobby stood on page 3 when the category was chosen, so a 1 here shows that the new list
  // starts from its own first page.
  SeePage(player, "1");
  player.Expect(player.Read(Path("Selector/Tab")) == "CLASSIC", "the tab names the list");
  player.Expect(player.Count(Path("Download/Prompt")) == 1, "the one classic game");
  player.Expect(!player.CanTap(Path("Pages/Next")), "a single page");
}

// Nothing here lifts the trouble, so the second try relies on it having struck only the first.
// Download also checks that the failed tile shows its prompt again.
LUMORA_JOURNEY(LobbyDownloadFailsAndIsTriedAgain) {
  EnterLobby(player);
  player.Network().Disturb("Lumora_1/slot_", TestNetwork::Trouble::Unreachable);
  player.Tap(Tile(0));
  player.See("Fail Downlaod. (slot_1)");
  // The alert goes away without a tap, and has to be gone before the tile is tapped again.
  player.SeeNo(Class("AlertPopup"));
  Download(player, Tile(0));
  player.Tap(Tile(0));
  player.WaitForScene("Slot");
}

LUMORA_JOURNEY(LobbyBanners) {
  EnterLobby(player);
  player.Tap(Path("Dots/Dot").Nth(2));
  player.Wait(1);
  player.Expect(player.Sees(Path("banner 2")), "the chosen banner");
  player.See(Path("banner 3"), 5);  // It rolls on by itself.
  player.Wait(1);
  // Dragging to the right goes back one banner, from 3 to 2. The limits of one second below tie
  // the change to the drag rather than to the banners' own rolling.
  player.Drag(Path("banner 3"), {0.08f, 0});
  player.See(Path("banner 2"), 1);
  player.SeeNo(Path("banner 3"), 1);
  // The drag belongs to the banner alone and must not turn the lobby's page as well.
  SeePage(player, "1");

  player.Tap(Path("Dots/Dot").Nth(0));
  player.Wait(1);
  player.Tap(Path("banner 0"));
  player.See(Class("LobbyLoungeHigh"));
  player.Tap(Path("Bar/ExitHigh"));
  player.See(Class("LobbyLoungeNormal"));
  player.Tap(Path("Selector/Tab"));
  player.Wait(1);  // The window slides in from the left edge.
  player.Expect(player.CanTap(Path("Window/Favorite")), "the categories of the normal lounge");
}

LUMORA_JOURNEY(LobbyNoticeLeadsIntoAGame) {
  player.Arrange([](sandbox::Call& call) {
    QueuePopup(call.player, JsonObject{{"type", "notice"},
                                       {"scene", "Lobby"},
                                       {"action", "slot"},
                                       {"slotID", 4},
                                       {"url", "images/notices/game.png"}});
  });
  player.LogIn();
  player.See(Class("NoticePopup"));
  player.Wait(1);
  player.Shot("notice");
  player.Tap(Target("OK").In(Class("NoticePopup")));
  player.WaitForScene("Slot");
  player.Spin();
  player.Expect(player.Network().LastSent("enter")["kind"] == 4, "the advertised game");
}

LUMORA_JOURNEY(LobbyHighRollerBetSelection) {
  Coins bet = 0;
  // The bet is the second of the sandbox's own entry bets for game 1001, so the amounts looked for
  // below follow the catalogue. It is captured by reference and filled in when the callback runs,
  // which has to be before its first use.
  player.Arrange([&](sandbox::Call& call) { bet = EntryBets(*call.games.Find(1001)).at(1); });
  EnterLobby(player);
  player.Tap(Path("BottomBar/HighRoller"));
  player.Wait(0.8);
  player.Shot("curtain");
  player.See(Class("LobbyLoungeHigh"));
  player.Wait(2.5);
  player.Shot("lounge");
  Download(player, HighPlace(0));

  const Target selection = Class("HighBetSelectPopup");
  player.Tap(HighPlace(0));
  player.Tap(Path("Close").In(selection));
  player.SeeNo(selection);
  player.Expect(player.Network().Count("enter") == 0, "no game without a choice");

  player.Tap(HighPlace(0));
  player.See(Amount(bet).In(Path("Bets")));
  player.Wait(1);
  player.Shot("selection");
  player.Tap(Amount(bet).In(Path("Bets")));
  player.WaitForScene("Slot");
  player.See(Amount(bet).In(Class("SlotUI")));
  player.Spin();
  player.ClosePopups();
  const Json enter = player.Network().LastSent("enter");
  player.Expect(enter["kind"] == 1001 && enter["groupID"] == 1, "the edition, in its group");
  player.LeaveSlot();
  player.See(Class("LobbyLoungeHigh"));
}

LUMORA_JOURNEY(LobbyLevelUpPaysItsReward) {
  player.Arrange([](sandbox::Call& call) {
    // The level is set first, because the next call moves to the end of the level that the player
    // has. One spin then leads from level 20 to 21.
    sandbox::SetLevel(call.player, 20);
    sandbox::BringToEndOfLevel(call.player);
  });
  player.LogInToSlot(4);
  player.Spin();
  player.See("LEVEL UP!");
  player.See(Amount(210'000).In(Class("LobbyLevelUpUI")));
  player.SeeNo("LEVEL UP!");
  player.ClosePopups();
  player.ExpectSettled();
  player.Expect(player.Network().Count("user/inbox") == 1, "one claim");
  player.LeaveSlot();
  player.See("Lv. 21");
}

// The player leaves the game while the reward's claim is under way, which the change of scene gives
// up. The claim is not sent again: in the lobby the panel closes, and the coins are the server's,
// whether the claim reached it or not.
void LeaveDuringTheLevelUpClaim(Player& player, const std::function<void(TestNetwork&)>& disturb) {
  player.Arrange([](sandbox::Call& call) {
    sandbox::SetLevel(call.player, 20);
    sandbox::BringToEndOfLevel(call.player);
  });
  player.LogInToSlot(4);
  // Set after the slot is entered and before the spin, so that it strikes the level-up claim and
  // not a request of the login.
  disturb(player.Network());
  player.Spin();
  player.See("LEVEL UP!");
  // Tapped while the panel is still up, so that the scene changes before the claim is answered.
  player.Tap(Class("LobbyButton"));
  player.WaitForScene("Lobby");
  player.SeeNo("LEVEL UP!");
  player.ClosePopups();
  player.ExpectSettled();
  player.Expect(player.Network().Count("user/inbox") == 1, "no second claim");
}

// The claim reaches the server only after the return to the lobby has read its balance.
LUMORA_JOURNEY(LobbyLevelUpClaimBookedAfterLeaving) {
  LeaveDuringTheLevelUpClaim(player,
                             [](TestNetwork& network) { network.DelayRequest("user/inbox", 2); });
}

LUMORA_JOURNEY(LobbyLevelUpClaimLostOnLeaving) {
  LeaveDuringTheLevelUpClaim(player, [](TestNetwork& network) {
    network.Disturb("user/inbox", TestNetwork::Trouble::Silence);
  });
}

}  // namespace lumora::autoplay
