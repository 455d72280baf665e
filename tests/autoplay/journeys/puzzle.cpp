/*
 * Plays the card matching event, from its badge in a slot or its banner in the lobby, through
 * matches, cleared stages and refused claims. StartPuzzle prepares the event on the server, and
 * EnterPuzzle adds the login, a spin and the opening. CardOf asks the server where a symbol lies,
 * so TurnPair can match without guessing. MatchAll repeats this for a whole stage, collecting each
 * prize before it turns the next pair.
 */
#include "sandbox/features/puzzle.h"

#include <algorithm>

#include "sandbox/features/event_schedule.h"
#include "tests/autoplay/journey.h"

namespace lumora::autoplay {
namespace {

constexpr int kPairs = 6;
constexpr Coins kPairCoins = 50'000;
constexpr Coins kStageCoins = 1'000'000;

Target Puzzle() { return Class("PuzzlePopup"); }
Target Card(int index) { return Class("PuzzleCardItem").Nth(index); }
Target Badge() { return Path("Widget/Chances").In(Class("PuzzleUI")); }

// This must run before the login or the opening that is meant to show these values, as it changes
// only the server's state.
void StartPuzzle(Player& player, int chances, int stage = 1) {
  player.Arrange([=](sandbox::Call& call) {
    StartEvent(call, sandbox::TimedEvent::Puzzle);
    SetPuzzleStage(call, stage);
    SetPuzzleChances(call, chances);
  });
}

void OpenFromBadge(Player& player) {
  player.Tap(Path("Widget").In(Class("PuzzleUI")));
  player.See(Target("Spin any slot").In(Puzzle()));
  player.Wait(1);
}

void EnterPuzzle(Player& player, int chances, int stage = 1) {
  StartPuzzle(player, chances, stage);
  player.LogInToSlot(4);
  player.Spin();
  OpenFromBadge(player);
}

// The first or the second card with that symbol.
Target CardOf(Player& player, int symbol, int which) {
  std::vector<int> symbols;
  player.Arrange([&](sandbox::Call& call) { symbols = PuzzleSymbols(call); });
  // The symbol must be in the list, and twice if the second card is asked for, because the search
  // then goes on from card + 1. With symbols 3, 1, 2, 1, symbol 1 gives card 1 for which = 0 and
  // card 3 for which = 1.
  auto card = std::ranges::find(symbols, symbol);
  if (which == 1) card = std::find(card + 1, symbols.end(), symbol);
  return Card(static_cast<int>(card - symbols.begin()));
}

void TurnPair(Player& player, int symbol) {
  player.Tap(CardOf(player, symbol, 0));
  player.Tap(CardOf(player, symbol, 1));
}

void Collect(Player& player, const char* panel, Coins coins) {
  player.See(Amount(coins).In(Class(panel)));
  player.Shot(panel);
  player.Tap(Target("COLLECT").In(Class(panel)));
  player.SeeNo(Class(panel));
}

// This needs a fresh board and a chance for each of the six pairs. The prize grows with the stage:
// a pair pays 50,000 in the first and 150,000 in the third.
void MatchAll(Player& player, int stage) {
  for (int symbol = 1; symbol <= kPairs; ++symbol) {
    TurnPair(player, symbol);
    Collect(player, "PuzzleMatchup", kPairCoins * stage);
  }
}

// The count is polled because it may change only some time after the cards are turned.
void SeeChances(Player& player, uint64_t chances) {
  const Target count = Path("Chances/Count").In(Puzzle());
  player.WaitUntil("the chances", [&] { return player.Read(count) == std::to_string(chances); });
}

void ClosePuzzle(Player& player) {
  player.Tap(Path("Close").In(Puzzle()));
  player.SeeNo(Puzzle());
}

}  // namespace

LUMORA_JOURNEY(PuzzleReminderAndMatch) {
  StartPuzzle(player, 3);
  player.LogInToSlot(4);
  player.Spin(2);
  player.Expect(player.ReadAmount(Badge()) == 3, "the chances on the badge");
  player.Shot("badge");
  // The third spin completes another chance, which takes the count from 3 to 4 and brings up the
  // reminder.
  player.Spin();
  player.WaitUntil("the badge full of chances",
                   [&] { return player.Sees(Path("Widget/Max").In(Class("PuzzleUI"))); });
  player.Tap(Target("PLAY NOW").In(Class("PuzzleRemindPopup")));
  SeeChances(player, 4);
  player.Wait(1);
  const sandbox::Balance before = player.Ledger();

  // Two turned cards cost one chance whether they match or not: this mismatch takes 4 to 3, and
  // the match after it takes 3 to 2.
  player.Tap(CardOf(player, 1, 0));
  player.Tap(CardOf(player, 2, 0));
  player.Wait(1);
  player.Shot("mismatch");
  SeeChances(player, 3);
  TurnPair(player, 1);
  player.See("You found the Parrot of the Jungle!");
  Collect(player, "PuzzleMatchup", kPairCoins);
  SeeChances(player, 2);
  player.Expect(!player.CanTap(CardOf(player, 1, 0)), "a matched card is locked");
  ClosePuzzle(player);
  player.Expect(player.ReadAmount(Badge()) == 2, "the chances left on the badge");
  player.ExpectBalance({before.coins + kPairCoins, before.gems});
}

LUMORA_JOURNEY(PuzzleFromLobby) {
  StartPuzzle(player, 1);
  player.LogIn();
  player.ClosePopups();
  // The puzzle's banner is the last one. Indexes start at zero, so four dots give index 3 and the
  // name "banner 3".
  const int banner = player.Count(Path("Dots/Dot")) - 1;
  player.Tap(Path("Dots/Dot").Nth(banner));
  player.Wait(1);
  player.Tap(Path("banner " + std::to_string(banner)));
  SeeChances(player, 1);
  ClosePuzzle(player);
}

LUMORA_JOURNEY(PuzzleStage) {
  EnterPuzzle(player, kPairs);
  const sandbox::Balance before = player.Ledger();
  MatchAll(player, 1);
  player.See("Back to the Jungle");
  Collect(player, "PuzzleClear", kStageCoins);
  // The popup has moved on to the second stage, whose prize is twice that of the first.
  player.See(Amount(2 * kStageCoins).In(Puzzle()));

  // Without a chance a card only shakes.
  player.Network().ForgetSent();
  player.Tap(Card(0));
  player.Tap(Card(0));
  player.Expect(player.Network().Count("event/puzzle") == 0, "no card is claimed");
  player.Shot("second-stage");
  ClosePuzzle(player);
  // Six pairs at 50,000 and the stage prize of 1,000,000 make 1,300,000 coins.
  player.ExpectBalance({before.coins + kPairs * kPairCoins + kStageCoins, before.gems});
}

// Clearing the third stage ends the event for this player, so both the popup and its badge must
// go.
LUMORA_JOURNEY(PuzzleLastStage) {
  EnterPuzzle(player, kPairs, 3);
  MatchAll(player, 3);
  Collect(player, "PuzzleClear", 3 * kStageCoins);
  player.SeeNo(Puzzle());
  player.SeeNo(Class("PuzzleUI"));
}

LUMORA_JOURNEY(PuzzleFailedClaims) {
  EnterPuzzle(player, 3);
  const sandbox::Balance before = player.Ledger();
  player.Server().RefuseNext("event/puzzle", "claim");
  player.Tap(CardOf(player, 2, 0));
  player.Tap("OK");
  player.Wait(1);
  // The partner of the refused card is tried, as it would otherwise be free to turn. Only
  // reopening the popup unlocks the board.
  player.Expect(!player.CanTap(CardOf(player, 2, 1)), "the board stays locked");
  ClosePuzzle(player);

  // The card that was turned before does not count as the first of this pair.
  OpenFromBadge(player);
  TurnPair(player, 1);
  player.Server().RefuseNext("user/inbox", "claim");
  player.Tap("COLLECT");
  player.Tap("OK");
  player.SeeNo(Puzzle());

  player.Server().RefuseNext("event/puzzle", "query");
  player.Tap(Path("Widget").In(Class("PuzzleUI")));
  player.Tap("OK");
  player.SeeNo(Class("LoadingPopup"));
  // The pair was matched, but its 50,000 coins were not paid because the inbox claim was refused.
  player.ExpectBalance(before);
  // A last spin shows that the slot can still be played after the failed opening.
  player.Spin();
}

}  // namespace lumora::autoplay
