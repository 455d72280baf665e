/*
 * Fills the vault through the sandbox, buys it out and checks that the ledger gains exactly what
 * the offer showed. BuyOut needs the vault's popup to be open already, while ExpectEmpty opens it
 * from the button in the bar and closes it again, so a purchase can be followed directly by the
 * check for emptiness. Cancelled and refused purchases are covered too, and a player whose level
 * is too low.
 */
#include "sandbox/features/vault.h"

#include "sandbox/features/levels.h"
#include "tests/autoplay/journey.h"

namespace lumora::autoplay {
namespace {

Target Popup() { return Class("VaultPopup"); }
Target VaultButton() { return Path("Bar/Vault"); }

void PutInVault(Player& player, Coins coins) {
  player.Arrange([coins](sandbox::Call& call) { sandbox::SetVaultCoins(call.player, coins); });
}

void Buy(Player& player) {
  player.Tap(Target("$4.99").In(Popup()));
  player.Tap("Buy");
}

void BuyOut(Player& player, Coins coins) {
  const sandbox::Balance before = player.Ledger();
  player.See(Amount(coins).In(Popup()));
  player.Shot("offer");
  Buy(player);
  player.See(Class("PurchaseAlertPopup"));
  player.ClosePopups();
  player.ExpectBalance({before.coins + coins, before.gems});
}

void ExpectEmpty(Player& player) {
  player.Tap(VaultButton());
  player.See(Path("NotFull").In(Popup()));
  player.Wait(1);
  player.Expect(!player.CanTap(Path("Buy").In(Popup())), "an empty vault is not for sale");
  player.ClosePopups();
}

}  // namespace

LUMORA_JOURNEY(VaultFilledAndBought) {
  // The vault starts two spins short of its capacity, so Spin(2) fills it exactly and the offer
  // shows kVaultCapacity.
  PutInVault(player, sandbox::kVaultCapacity - 2 * sandbox::kVaultCoinsPerSpin);
  player.LogInToSlot(4);
  player.Spin(2);
  player.See(Path("Full").In(Popup()));
  BuyOut(player, sandbox::kVaultCapacity);
  ExpectEmpty(player);

  // The purchase emptied the vault, so one more spin leaves the coins of a single spin on its
  // button.
  player.Spin();
  player.LeaveSlot();
  player.See(Amount(sandbox::kVaultCoinsPerSpin).In(VaultButton()));
}

LUMORA_JOURNEY(VaultFailures) {
  PutInVault(player, 9'000'000);
  player.LogIn();
  player.ClosePopups();
  player.Shot("lobby");
  player.Tap(VaultButton());
  player.Tap(Target("$4.99").In(Popup()));
  // Cancelling must leave the vault's popup open, because BuyOut looks for the offer without
  // opening it.
  player.Tap("Cancel");

  // The coins are credited although the query after their claim fails.
  player.Server().RefuseNext("user/vault");
  BuyOut(player, 9'000'000);
  ExpectEmpty(player);

  PutInVault(player, 1'000'000);
  player.LogIn();
  player.ClosePopups();
  player.Tap(VaultButton());
  player.Server().RefuseNext("user/inbox", "claim");
  Buy(player);
  player.See("ServerError");
  player.Tap("ok");
  player.Tap(Path("Close").In(Popup()));
  player.SeeNo(Popup());
}

LUMORA_JOURNEY(VaultLocked) {
  // Level 2 is below the 5 that the notice asks for, so the tap brings the notice in place of the
  // popup.
  player.Arrange([](sandbox::Call& call) { sandbox::SetLevel(call.player, 2); });
  player.LogIn();
  player.ClosePopups();
  player.Tap(Target("LOCKED").In(VaultButton()));
  player.See(Target("UNLOCK Lv.5").In(VaultButton()));
  player.Wait(0.6);
  player.Shot("notice");
  player.SeeNo(Target("UNLOCK Lv.5").In(VaultButton()), 2);
  player.Expect(!player.Sees(Popup()), "a locked vault does not open");

  player.LogInToSlot(4);
  player.See(Target("UNLOCK Lv.5").In(VaultButton()));
  player.Shot("game");
}

}  // namespace lumora::autoplay
