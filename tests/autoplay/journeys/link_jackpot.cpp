/*
 * Plays the link jackpot mini-game inside a linked slot game, with its outcome fixed beforehand. A
 * journey enters through the high roller lounge, calls Deal to set the wheel entries, and spins to
 * bring up the intro; PlayCoinWheel then turns the first wheel and leaves the prize popup to the
 * caller. The journeys cover a jackpot won by hand, coins won during auto spin, and a refused
 * claim, and each goes on spinning afterwards to show that the slot game still works.
 */
#include "sandbox/features/link_jackpot.h"

#include "platform/ui/button.h"
#include "sandbox/features/high_lounge.h"
#include "sandbox/slots/catalogue.h"
#include "tests/autoplay/journey.h"

namespace lumora::autoplay {
namespace {

constexpr int kLinkedGame = 1001;  // The first of the first link group.
constexpr int kCoinEntry = 4;      // 20 total bets.
constexpr int kJackpotEntry = 2;
constexpr int kMiniEntry = 1;
constexpr Coins kGroupMini = 5'000'000;

Target MiniGame() { return Class("LinkJackpotSlot"); }
Target Part(const char* path) { return Path(path).In(MiniGame()); }

// A linked edition is entered from its lounge, which tells the game its group. Gives its total bet.
Coins EnterLinkedGame(Player& player) {
  // Written through the reference by the sandbox callback: the second of the game's entry bets,
  // which is then tapped in the bet list and returned.
  Coins bet = 0;
  player.Arrange(
      [&](sandbox::Call& call) { bet = EntryBets(*call.games.Find(kLinkedGame)).at(1); });
  player.LogIn();
  player.ClosePopups();
  player.Tap(Path("BottomBar/HighRoller"));
  const Target place = Class("LobbyLoungeHighItemSlot").Nth(0);
  player.See(Path("Prompt").In(place));
  player.Tap(place);
  player.See(Target("100%").In(place));
  player.SeeNo(Path("Progress").In(place));
  // The first tap only starts the loading. The second opens the bets, so it has to wait until the
  // progress display has reached 100% and gone.
  player.Tap(place);
  player.Tap(Amount(bet).In(Path("Bets")));
  player.WaitForScene("Slot");
  player.See(Target("RUBY LINK"));
  player.Expect(player.Network().LastSent("enter")["kind"] == kLinkedGame, "the linked edition");
  return bet;
}

// Must come before the spin it is meant for. The jackpot entry matters only when the coin wheel
// lands on kJackpotEntry, so it can be left out otherwise.
void Deal(Player& player, int normalIdx, int jackpotIdx = 0) {
  player.Arrange(
      [=](sandbox::Call& call) { sandbox::DealLinkJackpotNext(call, normalIdx, jackpotIdx); });
}

// From the intro to the prize popup, which is left open.
void PlayCoinWheel(Player& player, bool isAuto = false) {
  player.Tap(Target("START").In(Class("LinkGameStartPopup")));
  player.See(MiniGame());
  // The game comes to rest under the mini-game, with its spin button locked; STOP stays only for
  // auto spin.
  const Target spin = Path("SpinButtons/Spin").In(Class("SlotBottomUI"));
  const Target stop = Path("SpinButtons/Stop").In(Class("SlotBottomUI"));
  player.WaitUntil("the game at rest with its spin button locked", [&] {
    const std::vector<Ref<Node>> spins = spin.Find();
    // The size is checked first, since front() on an empty list is undefined. STOP must be visible
    // exactly when auto spin is on.
    return spins.size() == 1 && spins.front()->IsActiveInScene() &&
           !spins.front()->Get<Button>()->IsUsable() && player.Sees(stop) == isAuto;
  });
  player.Wait(1.5);
  player.Shot("wheel");
  player.Tap(Part("Front/Spin"));
  player.Expect(!player.CanTap(Part("Front/Spin")), "the wheel's button hides while it turns");
}

void ExpectNoMiniGameLeft(Player& player) {
  player.SeeNo(MiniGame());
  const Target spin = Path("SpinButtons/Spin").In(Class("SlotBottomUI"));
  player.WaitUntil("the game's spin button working again", [&] { return player.CanTap(spin); });
  player.Expect(!player.Sees(Class("Spinner")), "no spinner is left");
}

}  // namespace

LUMORA_JOURNEY(LinkJackpotWonByHand) {
  EnterLinkedGame(player);
  player.Shot("panel");
  // Counted before the mini-game, to compare with the machine afterwards.
  const int symbols = player.Count(Class("Symbol"));
  const Target tab = Path("Top/Group1/Tab").In(Class("LinkJackpotGame"));
  player.Tap(Path("Up").In(tab));
  player.See(Path("Down").In(tab));
  player.Expect(!player.Sees(Path("Up").In(tab)), "one arrow at a time");
  player.Shot("panel-tucked");
  player.Tap(Path("Down").In(tab));
  player.See(Path("Up").In(tab));
  Deal(player, kJackpotEntry, kMiniEntry);
  player.Spin();
  player.See(Class("LinkGameStartPopup"));
  // Read once the intro is up, after the spin has been made, so that the difference checked later
  // is the jackpot alone.
  const sandbox::Balance before = player.Ledger();
  PlayCoinWheel(player);

  player.Tap(Target("START").In(Class("LinkJackpotStartPopup")));
  player.See(Part("Jackpot/Reels"));
  player.Wait(1.5);
  player.Shot("jackpot-wheel");
  // The jackpot wheel is turned with the same button as the coin wheel, which has come back by
  // now.
  player.Tap(Part("Front/Spin"));
  player.See(Amount(kGroupMini).In(Class("LinkJackpotResultPopup")));
  player.See(Target("MINI JACKPOT"));
  player.Expect(player.Network().Count("user/inbox") == 0,
                "nothing is claimed before the popup closes");
  player.Shot("jackpot");
  player.Tap(Target("COLLECT").In(Class("LinkJackpotResultPopup")));
  ExpectNoMiniGameLeft(player);
  // Without the first condition, a machine with no symbols at all would pass as 0 == 0.
  player.Expect(symbols > 0 && player.Count(Class("Symbol")) == symbols,
                "the machine keeps its symbols");
  player.ExpectBalance({before.coins + kGroupMini, before.gems});
  player.Spin();
  player.LeaveSlot();
}

LUMORA_JOURNEY(LinkJackpotWonDuringAutoSpin) {
  const Coins bet = EnterLinkedGame(player);
  Deal(player, kCoinEntry);
  player.Tap(Path("Auto").In(Class("SlotBottomUI")));
  player.See(Class("LinkGameStartPopup"));
  // Taken with the intro already up, so it includes the spin that brought the mini-game and must
  // not change until the prize is collected.
  const int spins = player.Network().Count("spin");
  PlayCoinWheel(player, /*isAuto=*/true);
  // kCoinEntry pays 20 total bets: at a bet of 1,000 the popup would show 20,000.
  player.See(Amount(20 * bet).In(Class("LinkJackpotCongPopup")));
  player.Shot("coins");
  player.Expect(player.Network().Count("spin") == spins, "auto spin waits for the link jackpot");
  player.Tap(Target("COLLECT").In(Class("LinkJackpotCongPopup")));
  player.SeeNo(MiniGame());
  // More than spins + 1 means at least two further spins, so one single spin is not taken for auto
  // spin.
  player.WaitUntil("auto spin going on",
                   [&] { return player.Network().Count("spin") > spins + 1; });
  // The same button switches auto spin off; PlayOn then plays out what is still running before the
  // claims are counted.
  player.Tap(Path("Auto").In(Class("SlotBottomUI")));
  player.PlayOn();
  player.ExpectSettled();
  player.Expect(player.Network().Count("user/inbox") == 1, "the prize is claimed once");
  player.LeaveSlot();
}

LUMORA_JOURNEY(LinkJackpotFailedClaim) {
  EnterLinkedGame(player);
  Deal(player, kCoinEntry);
  player.Spin();
  player.See(Class("LinkGameStartPopup"));
  const sandbox::Balance before = player.Ledger();
  PlayCoinWheel(player);
  // COLLECT sends the claim, so the refusal has to be in place before the tap.
  player.Server().RefuseNext("user/inbox", "claim");
  player.Tap(Target("COLLECT").In(Class("LinkJackpotCongPopup")));
  bool isAlerted = false;
  player.WaitUntil("the mini-game to end", [&] {
    // The flag stays set once an alert has been seen, so one that shows and closes again before
    // the mini-game ends still counts.
    isAlerted = isAlerted || player.Sees(Class("AlertPopup"));
    return !player.Sees(MiniGame());
  });
  player.Expect(!isAlerted, "a failed claim ends the mini-game without a word");
  ExpectNoMiniGameLeft(player);
  // The prize stays in the inbox, unpaid.
  player.ExpectBalance(before);
  player.Spin();
  player.LeaveSlot();
}

}  // namespace lumora::autoplay
