/*
 * Checks the broadcasts of other players' wins: when they are asked for, how a like pays, and
 * which screens go without. Wide and narrow screens share the journeys, and IsNarrow picks the
 * expectation. On a narrow screen the proof is that no request was counted, which is why silence
 * is checked over a whole query period.
 */
#include "platform/scene/screen.h"
#include "sandbox/features/friends.h"
#include "sandbox/features/levels.h"
#include "tests/autoplay/journey.h"

namespace lumora::autoplay {
namespace {

constexpr int kGame = 1;            // Five reels, with a sign beside them.
// At worst 20 + 2 = 22 seconds pass, so 25 leaves a margin.
constexpr double kUntilShown = 25;  // A query every 20 seconds, and a look at it every 2.
const Target kLike = Path("Like").In(Class("BroadCastUIWin"));

// A 4:3 screen counts as narrow: 1024 by 768 gives 3072 on both sides, but 1280 by 720 gives 3840
// against 2880.
bool IsNarrow() { return Screen::Size().x * 3 <= Screen::Size().y * 4; }

// The count runs from the start of the journey, so this can hold only before the first query.
void ExpectSilence(Player& player) {
  player.Wait(kUntilShown);
  player.Expect(player.Network().Count("slot/broadcast") == 0, "no broadcast is asked for");
}

// One spin pays for the query, and another for the showing. False on a screen without broadcasts.
bool SpinUntilAWinShows(Player& player) {
  player.Spin(2);
  player.ClosePopups();
  if (IsNarrow()) {
    ExpectSilence(player);
    return false;
  }
  player.See(kLike, kUntilShown);
  return true;
}

}  // namespace

LUMORA_JOURNEY(BroadcastLike) {
  player.LogInToSlot(kGame);
  ExpectSilence(player);
  if (!SpinUntilAWinShows(player)) return;
  player.Wait(0.5);
  player.Shot("win");
  const sandbox::Balance before = player.Ledger();
  player.Tap(kLike);
  player.SeeNo(kLike);
  player.ExpectBalance({before.coins, before.gems + 5});

  // The result can be ignored from here on, as a narrow screen has returned above.
  SpinUntilAWinShows(player);
  const sandbox::Balance beforeRefusal = player.Ledger();
  player.Server().RefuseNext("slot/broadcast", "like");
  player.Tap(kLike);
  player.SeeNo(kLike);
  player.ExpectBalance(beforeRefusal);

  SpinUntilAWinShows(player);
  // Left without a like, the win must go away by itself.
  player.SeeNo(kLike, 9);
}

LUMORA_JOURNEY(BroadcastCongratulations) {
  player.Arrange([](sandbox::Call& call) {
    for (const auto& regular : sandbox::Regulars().first(4)) Befriend(call.player, regular);
  });
  player.LogInToSlot(kGame);
  player.Server().DealNext(kGame, "big-win");
  player.Spin();
  player.ClosePopups();
  if (IsNarrow()) return ExpectSilence(player);
  player.See("Big Bet Ben");
  player.Wait(0.5);
  player.Shot("congratulations");
  player.See("Captain Coin");
  player.SeeNo("CONGRATS!");
}

LUMORA_JOURNEY(BroadcastUnlock) {
  player.Arrange([](sandbox::Call& call) {
    SetLevel(call.player, 4);
    BringToEndOfLevel(call.player);
  });
  player.LogInToSlot(kGame);
  // Passes when exactly one of the two is true.
  player.Expect(player.Sees("Lv5 UNLOCK") != IsNarrow(), "the lock shows on a wide screen only");
  player.Shot("locked");
  player.Spin();
  player.See("LEVEL 5 ACHIEVED");
  player.ClosePopups();
  player.SeeNo("Lv5 UNLOCK");
  SpinUntilAWinShows(player);
}

}  // namespace lumora::autoplay
