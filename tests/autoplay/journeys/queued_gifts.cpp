/*
 * Checks the gift popups that come up by themselves after a login or during play, and that each
 * gift reaches the balance. Surprises are switched on before the login that should bring them.
 * Collect compares the ledger before and after the tap, and ComeBackAfter moves the time forward
 * and logs in again.
 */
#include "sandbox/features/daily_bonuses.h"
#include "tests/autoplay/journey.h"

namespace lumora::autoplay {
namespace {

// The balance is taken before COLLECT is tapped, so the check covers this gift alone. Both coins
// and gems are compared, which also catches a gift paid in the wrong one.
void Collect(Player& player, const char* popup, const Target& shown, sandbox::Balance gift) {
  const sandbox::Balance before = player.Ledger();
  player.See(shown.In(Class(popup)));
  player.Tap(Target("COLLECT").In(Class(popup)));
  player.SeeNo(Class(popup));
  player.ExpectBalance({before.coins + gift.coins, before.gems + gift.gems});
}

void ComeBackAfter(Player& player, int days) {
  player.SkipTime(days * sandbox::kDaySeconds);
  player.LogIn();
}

}  // namespace

LUMORA_JOURNEY(GiftWelcome) {
  player.Server().settings.surprises = true;
  player.Server().settings.newcomer = sandbox::Newcomer::New;
  player.LogIn();
  Collect(player, "WelcomeGiftPopup", Amount(1'500'000), {1'500'000, 50});
}

LUMORA_JOURNEY(GiftsOnReturn) {
  player.Server().settings.surprises = true;
  player.LogIn();
  ComeBackAfter(player, 7);
  Collect(player, "WelcomeBackBonusPopup", Amount(2'000'000), {2'000'000, 0});
  player.See(Class("DailyBonusPopup"));
  ComeBackAfter(player, 1);
  player.See("THANKS FOR PLAYING");
  Collect(player, "FreeGiftPopup", Amount(25), {0, 25});
}

LUMORA_JOURNEY(GiftRefused) {
  player.Server().settings.surprises = true;
  player.Server().settings.newcomer = sandbox::Newcomer::New;
  player.LogIn();
  const sandbox::Balance before = player.Ledger();
  player.Server().RefuseNext("user/inbox", "claim");
  player.Tap(Target("COLLECT").In(Class("WelcomeGiftPopup")));
  player.See("Error");
  player.Tap(Target("ok").In(Class("AlertPopup")));
  player.SeeNo(Class("WelcomeGiftPopup"));
  player.ClosePopups();
  player.ExpectBalance(before);
  // The refused gift is not lost: it has paid nothing and still waits in the inbox.
  player.Tap("INBOX");
  player.See("Welcome to Lumora");
}

LUMORA_JOURNEY(GiftLuckyYou) {
  const Target popup = Class("LuckyYouPopup");
  player.Server().settings.surprises = true;
  player.LogInToSlot(4);
  for (int spins = 0; spins < 20 && !player.Sees(popup); ++spins) {
    // The losing streak is set again before each spin, because a win in between could end it. The
    // loop stops after 20 spins, and the tap below then fails if the popup never came.
    player.Arrange([](sandbox::Call& call) { call.player.State("lossesInARow") = 100; });
    player.Spin();
    player.Wait(1);
  }
  player.Tap(Target("COLLECT").In(popup));
  player.SeeNo(popup);
  player.ExpectSettled();
}

}  // namespace lumora::autoplay
