/*
 * Spins the lucky bonus for free and for gems, and checks that the win on show is the win paid.
 * Open starts the popup through the app's own popup manager, and SpinAndCollect plays one spin
 * from the tap to the ledger. The free spin comes first and starts a countdown, during which a
 * spin costs gems, so the journeys use up the free spin before they test the paid one. The failure
 * journey also compares the gems the client counts with those in the sandbox's ledger.
 */
#include "sandbox/features/lucky_bonus.h"

#include "app/core/constants.h"
#include "app/core/countdown/remain_time_checker.h"
#include "app/core/lumora.h"
#include "app/core/model/lm_model.h"
#include "app/core/popups/lm_popup_manager.h"
#include "app/net/user/user.h"
#include "framework/sound/sound_manager.h"
#include "tests/autoplay/journey.h"

namespace lumora::autoplay {
namespace {

constexpr char kProto[] = "bonus/luckybonus";

Target Popup() { return Class("LuckyBonusPopup"); }
Target Part(const char* path) { return Path(path).In(Popup()); }

// As the bonus hub does. Nothing in a game leads there.
void Open(Player& player) {
  Lumora::Instance().Popup->OpenLuckyBonus();
  player.WaitUntil("the lucky bonus", [&] { return player.CanTap(Part("Dialog/Pays")); });
}

void EnterWithGems(Player& player, int gems) {
  player.Arrange([gems](sandbox::Call& call) { call.player.SetBalance({1'000'000, gems}); });
  player.LogIn();
  player.ClosePopups();
  Open(player);
}

void SpinAndCollect(Player& player, const char* button) {
  const Coins before = player.Ledger().coins;
  player.Tap(Part(button));
  player.See(Part("Result"));
  player.Expect(player.Count(Part("Lit")) == 3, "the symbols of the pay line are lit");
  player.Wait(2);
  player.Shot("win");
  const Coins win = player.ReadAmount(Part("Result"));
  // Waiting for the close button lets the win be paid before the ledger is read. The amount was
  // read earlier, while the result still showed it.
  player.See(Part("Dialog/Panel/Close"));
  player.Expect(win > 0 && player.Ledger().coins == before + win, "the win that is shown is paid");
}

}  // namespace

LUMORA_JOURNEY(LuckyBonusFreeThenForGems) {
  // With seven gems more than a spin costs, exactly 7 are left after both spins only if the first
  // one was free.
  EnterWithGems(player, sandbox::kLuckyBonusGems + 7);
  player.Tap("PAYS");
  player.See(Target("5M\n1M\n500K").In(Popup()));
  player.Wait(0.5);
  player.Shot("paytable");
  player.Tap(Part("Paytable/Panel/Close"));

  SpinAndCollect(player, "FreeSpin");
  SpinAndCollect(player, "GemSpin");
  player.Expect(player.Ledger().gems == 7, "the second spin costs gems");
  player.See(Part("Wait"));
  player.Shot("countdown");
  player.ClosePopups();
}

LUMORA_JOURNEY(LuckyBonusCountdownEndsDuringASpin) {
  EnterWithGems(player, sandbox::kLuckyBonusGems);
  SpinAndCollect(player, "FreeSpin");
  player.ClosePopups();
  // Leaves about 14 seconds of the countdown, enough to open the popup again. The gem spin then
  // starts with a second or less to go, so the free spin falls due while the spin is under way.
  player.SkipTime(sandbox::kLuckyBonusSeconds - 14);

  Open(player);
  player.WaitUntil("the last seconds", [&] {
    const auto left = Lumora::Instance().Model->TimeChecker->Get(RemainTimeType::LuckyBonus);
    return left && left->Second <= 1;
  });
  SpinAndCollect(player, "GemSpin");
  player.See(Part("FreeSpin"));
  player.ClosePopups();
}

LUMORA_JOURNEY(LuckyBonusAboveARunningGame) {
  player.LogInToSlot(4);
  player.Spin();
  Open(player);
  SpinAndCollect(player, "FreeSpin");
  player.ClosePopups();
  // A whole round is played after the popup closes, to show that the game beneath still runs.
  player.PlayRound("free-spins");
  player.LeaveSlot();
}

// The win's own button leaves before the win is collected, which then waits in the inbox.
LUMORA_JOURNEY(LuckyBonusLeftFromTheWin) {
  EnterWithGems(player, 0);
  const sandbox::Balance before = player.Ledger();
  player.Tap(Part("FreeSpin"));
  player.See(Part("Result"));
  player.Shot("win");
  player.Tap(Target("COLLECT").In(Part("Result")));
  player.Expect(SoundManager::Instance().HasFX(Constants::Sound::COMMON_WIN.id),
                "the count's sound plays out");
  player.SeeNo(Popup());
  player.ExpectBalance(before);
  player.Tap("INBOX");
  player.See("Your lucky bonus");
}

LUMORA_JOURNEY(LuckyBonusFailures) {
  EnterWithGems(player, 500);
  // Uses up the free spin, so that the next one is paid for in gems.
  SpinAndCollect(player, "FreeSpin");
  const sandbox::Balance before = player.Ledger();
  player.Server().RefuseNext(kProto, "claim");
  player.Tap(Part("GemSpin"));
  player.See(Target("ok").In(Class("AlertPopup")));
  // The client takes the stake off its own count when the spin starts, while the ledger keeps it
  // after the refusal. The two differ until an answer brings usergem.
  player.Expect(User::Me().Gem.Get() == before.gems - sandbox::kLuckyBonusGems,
                "the stake stays off the gems until an answer tells them");
  player.Tap("ok");
  player.Expect(SoundManager::Instance().HasFX("luckybonus_reels"), "the reels' ticking plays out");
  player.SeeNo(Popup());
  player.Expect(player.Ledger() == before, "a refused spin costs nothing");

  // The next spin's answer tells the gems again.
  Open(player);
  // Symbol 77 cannot be shown, which makes the client give up the spin. The usergem sent with it
  // is the untouched balance, so the client's count agrees with the ledger again.
  player.Network().Answer(kProto,
                          JsonObject{{"symbol", JsonArray{1, 77, 1}}, {"usergem", before.gems}});
  player.Tap(Part("GemSpin"));
  player.See("cannot be shown");
  player.Tap("ok");
  player.SeeNo(Popup());
  player.ExpectSettled();

  player.Server().RefuseNext(kProto, "query");
  // Opened directly, because Open waits for a button that does not become available when the query
  // is refused.
  Lumora::Instance().Popup->OpenLuckyBonus();
  player.See("Error");
  player.Tap("ok");
  player.SeeNo(Class("LoadingPopup"));
  player.SeeNo(Popup());
}

}  // namespace lumora::autoplay
