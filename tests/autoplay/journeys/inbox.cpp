/*
 * Fills the inbox before the login, then collects from it row by row, all at once, or by playing a
 * gifted free game. OpenInbox waits for the popup's title before anything in it is tapped. Rewards
 * are checked against a ledger read after the login and before the first collection.
 */
#include "sandbox/features/inbox.h"

#include <algorithm>

#include "sandbox/slots/gifted_game.h"
#include "tests/autoplay/journey.h"

namespace lumora::autoplay {
namespace {

constexpr int kGiftCount = 10;
constexpr int kGiftedKind = 4;

Target Inbox() { return Class("InboxPopup"); }

// "Gift 1" holds 1,000 coins and a gem, "Gift 2" twice that, and so on. The last is on top.
void SendGifts(sandbox::Call& call) {
  for (int gift = 1; gift <= kGiftCount; ++gift) {
    PutInInbox(call, {.content = "Gift " + std::to_string(gift),
                      .reward = {.coins = Coins{1000} * gift, .gems = gift},
                      .lifetimeSeconds = gift * 100'000});
  }
}

void OpenInbox(Player& player) {
  player.Tap(Path("Inbox"));
  player.See(Target("INBOX").In(Inbox()));
}

// The button in the row that has this message.
void CollectRow(Player& player, const std::string& message) {
  // The message's label lies two levels below its row. The row's index among all rows then leads
  // to the Collect button beside that message.
  const Ref<Node> row = player.See(Target(message).In(Inbox()))->Find("../..");
  const std::vector<Ref<Node>> rows = Class("InboxItem").Find();
  const auto place = std::ranges::find(rows, row) - rows.begin();
  player.Tap(Path("Collect").In(Class("InboxItem").Nth(static_cast<int>(place))));
  // Waiting for the message to go matters, because the indexes of the rows shift once one is
  // removed.
  player.SeeNo(Target(message).In(Inbox()));
}

}  // namespace

LUMORA_JOURNEY(InboxOne) {
  player.Arrange(SendGifts);
  player.LogIn();
  const sandbox::Balance before = player.Ledger();
  OpenInbox(player);
  CollectRow(player, "Gift 9");
  player.ExpectBalance({before.coins + 9000, before.gems + 9});

  // These come into view as those above them go.
  for (const char* gift : {"Gift 8", "Gift 7", "Gift 6", "Gift 5", "Gift 4", "Gift 3", "Gift 2"}) {
    CollectRow(player, gift);
  }
  // The gifts collected are 9 down to 2, and 9 + 8 + ... + 2 = 44, hence 44,000 coins and 44 gems.
  // "Gift 10" was never tapped and must remain.
  player.See("Gift 10");
  player.ExpectBalance({before.coins + 44'000, before.gems + 44});
}

LUMORA_JOURNEY(InboxAll) {
  player.Arrange(SendGifts);
  player.LogIn();
  const sandbox::Balance before = player.Ledger();
  OpenInbox(player);
  player.Tap("COLLECT ALL");
  player.See("ALL COLLECTED!");
  // 1 + 2 + ... + 10 = 55, at 1,000 coins and one gem a step.
  player.ExpectBalance({before.coins + 55'000, before.gems + 55});
  player.Shot("empty");
}

LUMORA_JOURNEY(InboxFreeGame) {
  player.Arrange([](sandbox::Call& call) { GiveFreeGame(call, kGiftedKind, 5); });
  player.LogIn();
  const sandbox::Balance before = player.Ledger();
  OpenInbox(player);
  player.Tap(Path("Collect").In(Inbox()));
  player.Tap("PLAY NOW");
  player.WaitForScene("Slot");
  player.PlayOn();
  player.See(Class("SlotFreespinResultPopup"));
  player.ClosePopups();
  player.ExpectSettled();
  player.Expect(player.Network().Count("freegame") == 5, "five gifted spins");
  // The gifted spins may win coins, so the balance may grow but not shrink.
  player.Expect(player.Network().Count("spin") == 0 && player.Ledger().coins >= before.coins,
                "nothing paid for them");
}

}  // namespace lumora::autoplay
