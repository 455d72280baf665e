/*
 * Checks the slot screen's paytable, auto spin, bet change and handling of late answers. The
 * journeys act on the bottom bar or the keyboard, and most of them then count the server's ledger
 * entries by reason, which shows what was really booked.
 */
#include "tests/autoplay/journey.h"

namespace lumora::autoplay {
namespace {

constexpr int kGame = 4;

Target OnBottomBar(const char* path) { return Path(path).In(Class("SlotBottomUI")); }

Coins TotalBet(Player& player) { return player.ReadAmount(OnBottomBar("Bet/Box/Amount")); }

// The reason must match exactly, and each match adds one.
int LedgerEntries(Player& player, std::string_view reason) {
  int count = 0;
  for (const sandbox::LedgerEntry& entry : player.Server().Ledger())
    count += entry.reason == reason;
  return count;
}

}  // namespace

LUMORA_JOURNEY(SlotPaytableAndLeave) {
  player.LogInToSlot(kGame);
  player.Tap(OnBottomBar("Paytable"));
  player.Tap(Path("Right").In(Class("SlotPaytablePopup")));
  player.Tap("BACK TO GAME");
  player.SeeNo(Class("SlotPaytablePopup"));
  player.PlayRound("big-win");
  player.LeaveSlot();
}

LUMORA_JOURNEY(SlotAutoSpinAndSpace) {
  player.LogInToSlot(kGame);
  player.Tap("AUTO");
  player.WaitUntil("three spins", [&] { return player.Network().Count("spin") == 3; });
  player.Tap("AUTO");
  player.PlayOn();
  player.Press(Key::Space);
  player.PlayOn();
  // Three automatic spins and one by Space make four bets. A fifth would mean that the second tap
  // on AUTO came without effect.
  player.Expect(LedgerEntries(player, "bet") == 4, "auto spin stops, and Space spins once");
}

LUMORA_JOURNEY(SlotBetChangeVoidsSpinsSentAhead) {
  // This is set before the login so that spins are sent ahead at the first bet. Raising the bet
  // must then void them.
  player.Server().settings.sendAheadOneIn = 1;
  player.LogInToSlot(kGame);
  const Coins firstBet = TotalBet(player);
  player.Spin();
  player.Tap(OnBottomBar("Bet/Up"));
  player.WaitUntil("a higher bet", [&] { return TotalBet(player) > firstBet; });
  player.Expect(LedgerEntries(player, "bet voided") > 0, "the spins sent ahead are voided");
}

LUMORA_JOURNEY(SlotSlowAnswerBringsAPredefinedSpin) {
  player.LogInToSlot(kGame);
  // The delay is three times the waiting period, so the answer is surely late enough for a
  // predefined spin to take its place.
  player.Network().Delay("spin", 3 * player.Server().settings.predefinedAfterSeconds);
  player.Spin(4);
  player.ExpectSettled();
  player.Expect(LedgerEntries(player, "predefined spins") > 0, "a predefined spin is reported");
}

}  // namespace lumora::autoplay
