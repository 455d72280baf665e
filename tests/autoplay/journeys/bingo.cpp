/*
 * Plays the bingo event from its badge in a slot to the collected prize, with the refusals,
 * purchases and notices on the way. Each journey first arranges the event through Start, which
 * fixes the draws in hand or the cells the next draws hit, so the outcome is known before the
 * first tap. Where a prize is at stake, the ledger is read before the board opens and compared
 * once the claim is over.
 */
#include "sandbox/features/bingo.h"

#include "sandbox/features/event_schedule.h"
#include "tests/autoplay/journey.h"

namespace lumora::autoplay {
namespace {

using sandbox::kBingoMiss;

Target Badge() { return Class("BingoUI"); }
Target Popup() { return Class("BingoPopup"); }
Target Draw() { return Path("Btn_Play"); }
Target Auto() { return Path("Btn_Auto/Background"); }

void Start(Player& player, sandbox::BingoSetup setup) {
  player.Arrange([&setup](sandbox::Call& call) { StartBingo(call, setup); });
}

// Needs the badge on screen, so the player must be in a slot already. It ends with the tap into
// the stage, and the caller checks what the board shows.
void OpenBoard(Player& player) {
  player.Tap(Target("BINGO").In(Badge()));
  player.See(Class("BingoStagesView"));
  player.Wait(1);
  player.Shot("stages");
  player.Tap("PLAY NOW");
}

void SeeDrawsLeft(Player& player, int draws) { player.See(Amount(draws).In(Path("DrawsLeft"))); }

void DismissWarning(Player& player) {
  player.See("WARNING");
  player.Tap(Target("OK").In(Class("AlertPopup")));
}

}  // namespace

// The draws add up: 5 arranged and 1 earned by ten spins make 6. Two single draws take cell 0 and
// a miss, auto takes 6, 18 and 24, and 1 is left. Auto must stop at the finished line though it
// could still draw.
LUMORA_JOURNEY(BingoLine) {
  Start(player, {.draws = 5, .nextCells = {0, kBingoMiss, 6, 18, 24}});
  player.LogInToSlot(4);
  player.Spin(10);
  player.See(Amount(6).In(Badge()));
  // Read after the ten spins, so that their bets and wins stay out of the comparison below.
  const sandbox::Balance before = player.Ledger();
  OpenBoard(player);
  player.See("GOOD LUCK!");
  player.See(Amount(500'000).In(Path("GridText02")));

  player.Tap(Draw());
  player.Wait(1.5);
  player.Shot("mixing");
  player.Expect(!player.CanTap(Path("Board/Close")), "the board is locked during a draw");
  player.See(Path("Red_Ball"));
  player.See(Path("Text_No0/Text_BG"));
  player.Tap(Draw());
  player.See(Path("Blue_Ball"));
  player.See("NO MATCH");
  player.Shot("miss");
  player.Tap(Auto());
  player.See(Path("Lines/Line10"));
  player.Wait(0.6);
  player.Shot("line");
  player.Wait(1.5);
  player.Shot("bingo");

  player.See(Amount(500'000).In(Path("Completed/Prize")));
  player.See(Amount(1'000'000).In(Path("Completed/Next")));
  player.Wait(0.5);
  player.Shot("cleared");
  SeeDrawsLeft(player, 1);
  player.Tap("COLLECT");
  player.See(Path("Stage1/Completed"));
  player.See(Path("Stage3/Locked"));
  player.ExpectBalance({before.coins + 500'000, before.gems});

  player.Tap(Path("Stage2/PlayNow"));
  player.See("GOOD LUCK!");
  // The first card showed this mark on its hit cell, so a mark here would be left over from the
  // stage before.
  player.Expect(!player.Sees(Path("Text_BG")), "a fresh card");
  player.Tap(Path("HelpBT"));
  player.See("01/01 04:00 ~ 01/02 04:00 (PT)");
  player.Wait(0.5);
  player.Shot("help");
  player.Tap(Path("Close").In(Path("Help")));
  player.Tap(Path("Board/Close"));
  player.See(Amount(1).In(Badge()));
  player.Spin();
}

LUMORA_JOURNEY(BingoLastStageAndFailedClaims) {
  Start(player, {.stage = 5, .draws = 4, .nextCells = {10, 11, 13, 14}});
  player.LogInToSlot(4);
  const sandbox::Balance before = player.Ledger();
  OpenBoard(player);

  // One refusal covers one claim: the first auto draw fails and the next attempt goes through.
  player.Server().RefuseNext("event/bingo", "claim");
  player.Tap(Auto());
  DismissWarning(player);
  // Leaves time for an auto mode that is still running to draw again. Without the wait, the checks
  // for 4 draws and for auto being off could pass too early.
  player.Wait(3);
  SeeDrawsLeft(player, 4);
  player.Expect(player.CanTap(Path("Board/Close")), "the board is unlocked");
  player.Expect(!player.Sees(Path("Btn_Auto/Background/Tick")), "auto is off");

  player.Tap(Auto());
  player.See(Amount(20'000'000).In(Path("AllCompleted")));
  player.Server().RefuseNext("user/inbox", "claim");
  player.Expect(!player.Sees(Path("AllCompleted/Dialog/Panel/Close")), "only a way to collect");
  player.Tap("COLLECT");
  DismissWarning(player);
  player.See(Path("AllCompleted/Dialog/Panel/Close"));

  // Counted after the refused claim, so the difference covers the retry alone. The delay keeps
  // that claim under way while the second tap lands; both the request count and the single prize
  // in the balance would show a double claim.
  const int claims = player.Network().Count("user/inbox");
  player.Network().Delay("user/inbox", 2);
  player.Tap("COLLECT");
  player.Tap("COLLECT");
  player.SeeNo(Popup());
  player.ExpectBalance({before.coins + 20'000'000, before.gems});
  player.Expect(player.Network().Count("user/inbox") == claims + 1, "one claim for two taps");
}

// A prize that cannot be collected now stays in the inbox, and the player may leave it there.
LUMORA_JOURNEY(BingoPrizeLeftInTheInbox) {
  Start(player, {.draws = 4, .nextCells = {0, 6, 18, 24}});
  player.LogInToSlot(4);
  const sandbox::Balance before = player.Ledger();
  OpenBoard(player);
  player.Tap(Auto());
  player.See(Amount(500'000).In(Path("Completed/Prize")));
  player.Server().RefuseNext("user/inbox", "claim");
  player.Tap("COLLECT");
  DismissWarning(player);
  player.Wait(0.5);
  player.Shot("not-collected");
  player.Tap(Path("Completed/Dialog/Panel/Close"));
  player.SeeNo(Popup());
  player.ExpectBalance(before);
}

LUMORA_JOURNEY(BingoBoughtDraws) {
  // No draws are arranged, so the one earned by ten spins is all there is. Auto spends it on the
  // miss, and the offer of packs follows.
  Start(player, {.nextCells = {kBingoMiss}});
  player.LogInToSlot(4);
  player.Spin(10);
  player.See(Amount(1).In(Badge()));
  OpenBoard(player);
  player.Tap(Auto());
  player.See("20 DRAWS");
  player.Wait(0.5);
  player.Shot("packs");
  player.Tap("$ 1.99");
  player.Tap(Target("Buy").In(Class("PlainDialog")));
  player.SeeNo(Class("BingoGamePopPurchase"));
  SeeDrawsLeft(player, 5);
  player.Tap(Draw());
  SeeDrawsLeft(player, 4);
}

LUMORA_JOURNEY(BingoNotices) {
  // Close enough to the limit that the ten spins further down bring up the maximum notice.
  Start(player, {.draws = 14});
  player.LogIn();
  player.See("DRAWS ARE WAITING!");
  player.See(Amount(14).In(Popup()));
  player.Tap("LET'S PLAY");
  player.See(Class("BingoStagesView"));
  player.Tap(Path("Stages/Right"));
  player.Wait(0.5);
  player.Expect(!player.CanTap("PLAY NOW"), "the first stage has scrolled away");

  player.LogInToSlot(4);
  player.Spin(10);
  player.See("MAXIMUM DRAWS!");
  player.Tap(Path("Close").In(Popup()));
  player.SeeNo(Popup());

  player.Arrange([](sandbox::Call& call) { StartEvent(call, sandbox::TimedEvent::Puzzle); });
  player.Tap(Target("BINGO").In(Badge()));
  player.SeeNo(Badge());
  // Checked after the badge has gone, when the tap has had its effect; any earlier, a popup still
  // on its way would be missed.
  player.Expect(!player.Sees(Popup()), "no popup once the event is over");
}

}  // namespace lumora::autoplay
