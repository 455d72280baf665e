/*
 * Plays the lottery over its whole cycle: tickets are picked and paid for in gems, the sandbox's
 * clock is moved past the draw, and the next opening replays the result and pays the prize.
 * EnterTwoTickets and StartTheDraw split that cycle in two, and the draw journeys combine them
 * with a fixed draw so that the prizes are known beforehand. The entry journeys stop before the
 * draw and look at the rows, their cost and the lock on the button. Balances are compared with the
 * sandbox's ledger, which has to be read after the tickets are paid and before the prize is
 * collected.
 */
#include "sandbox/features/lucky_ball.h"

#include <string>
#include <vector>

#include "platform/animation/animator.h"
#include "tests/autoplay/journeys/gem_exchange.h"

namespace lumora::autoplay {
namespace {

constexpr char kProto[] = "bonus/luckyball";
// Noon plus 13 hours is 1:00 on the following day, by which time the draw has taken place.
constexpr double kNextDay = 13 * 60 * 60;  // From noon.
constexpr double kDay = 24 * 60 * 60;

Target Popup() { return Class("LuckyBallPopup"); }
Target Part(const std::string& path) { return Path(path).In(Popup()); }
// Rows count from 0 here: Ticket(1, "Check") is the path Tickets/Ticket1/Check, in the second row.
// The server's stage keys count from 1, so its key "2" is that same row.
Target Ticket(int row, const std::string& part = "") {
  return Part("Tickets/Ticket" + std::to_string(row) + (part.empty() ? "" : "/" + part));
}
Target AlertButton() { return Target("OK").In(Class("AlertPopup")); }

// Does not wait for the entry page, because after a draw the popup opens on the result instead.
void OpenLuckyBall(Player& player) {
  player.Tap("GEM GAMES");
  ChooseGemGame(player, "LuckyBall");
}

void Enter(Player& player, int gems) {
  EnterGemHub(player, gems);
  ChooseGemGame(player, "LuckyBall");
  player.See(Part("Entry/Main/Enter"));
}

void Leave(Player& player) {
  player.Tap(Path("Content/Dialog/Panel/Close").In(Popup()));
  LeaveGemHub(player);
}

// Queries and entries go to the same endpoint, so the bodies are told apart by their action. A
// comparison adds 1 when it holds and 0 otherwise.
int SetStages(Player& player) {
  int count = 0;
  for (const Json& body : player.Network().Sent(kProto))
    count += body["action"].AsString() == "setStage";
  return count;
}

// Chooses the numbers of a row by hand, in the order given.
void PickByHand(Player& player, int row, const std::vector<int>& numbers) {
  player.Tap(Ticket(row, "Pick/Custom"));
  // The row already holds six numbers and a seventh is refused, so without Clear the taps below
  // would choose nothing.
  player.Tap(Part("CustomPick/Buttons/Clear"));
  for (const int number : numbers) player.Tap(Part("Grid/Number" + std::to_string(number)));
  player.Tap(Part("CustomPick/Buttons/Done"));
  player.SeeNo(Part("CustomPick"));
}

// This is a plain tap that does not look at the row's state, so the row has to be checked when it
// is called.
void Uncheck(Player& player, int row) { player.Tap(Ticket(row, "Check")); }

// Enters these two tickets, and nothing else, and has the next draw take `drawn`.
void EnterTwoTickets(Player& player, const std::vector<int>& first, const std::vector<int>& second,
                     const std::vector<int>& drawn) {
  Enter(player, 5000);
  PickByHand(player, 0, first);
  PickByHand(player, 1, second);
  // The 5,000 gems pay for all five rows at 1,000 each. Clearing rows 2 to 4 leaves two tickets
  // for 2,000, which the price on the button confirms before anything is sent, and 3,000 gems
  // remain.
  for (int row = 2; row < 5; ++row) Uncheck(player, row);
  player.See(Target("2,000").In(Part("Entry/Main/Enter")));
  player.Tap(Part("Entry/Main/Enter"));
  player.See(Ticket(1, "Entered"));
  player.ExpectBalance({player.Ledger().coins, 3000});
  // The numbers have to be fixed before the clock is moved, since the draw falls within the time
  // that is skipped.
  player.Arrange([drawn](sandbox::Call& call) { sandbox::SetNextLuckyBallDraw(call, drawn); });
  Leave(player);
  player.SkipTime(kNextDay);
}

// Opens the draw's replay and starts it.
void StartTheDraw(Player& player) {
  // Returns with the replay running and Skip on show, so that the caller can let it run to its end
  // or cut it short.
  OpenLuckyBall(player);
  player.See(Part("Result/Loading"));
  player.See("THE DRAW OF");
  player.Expect(!player.Sees(Path("Content/Dialog/Panel/Close").In(Popup())),
                "no way out during the replay");
  player.See(Part("Result/Start"));
  player.Shot("start");
  player.Tap(Part("Result/Start"));
  player.See(Part("Result/Skip"));
}

}  // namespace

// The 2,500 gems pay for two rows at 1,000 each and leave 500, which is the balance expected once
// the tickets are entered.
LUMORA_JOURNEY(LuckyBallTicketsByHandAndAutomatically) {
  Enter(player, 2500);
  player.Shot("entry");
  // The gems pay for two rows, which start checked.
  player.See(Target("2,000").In(Part("Entry/Main/Enter")));
  player.Expect(!player.CanTap(Ticket(2, "Check")),
                "a third ticket costs more gems than there are");

  // The numbers are tapped out of order on purpose, to show that the row sorts them.
  PickByHand(player, 0, {33, 5, 17, 2, 40, 11});
  player.Expect(player.Read(Ticket(0, "Balls")) == "2 5 11 17 33 40", "numbers in ascending order");

  // A seventh number is refused, and a pick of too few numbers changes nothing.
  player.Tap(Ticket(0, "Pick/Custom"));
  player.See(Part("CustomPick"));
  player.Expect(!player.Sees(Part("Dim")),
                "the custom pick leaves the jackpot and the time undimmed");
  player.Tap(Part("Grid/Number20"));
  player.Expect(player.Read(Part("CustomPick/Chosen")) == "2 5 11 17 33 40", "six numbers at most");
  player.Tap(Part("CustomPick/Buttons/Clear"));
  // Four numbers are too few for a ticket, so the button at Buttons/Done reads CANCEL, and tapping
  // it drops the pick instead of storing it.
  for (const int number : {7, 8, 9, 10}) player.Tap(Part("Grid/Number" + std::to_string(number)));
  player.See(Target("CANCEL").In(Part("CustomPick")));
  player.Shot("pick");
  player.Tap(Part("CustomPick/Buttons/Done"));
  player.Expect(player.Read(Ticket(0, "Balls")) == "2 5 11 17 33 40",
                "a cancelled pick keeps the row");

  const std::string drawn = player.Read(Ticket(1, "Balls"));
  player.Tap(Ticket(1, "Pick/Auto"));
  player.Expect(player.Read(Ticket(1, "Balls")) != drawn, "new numbers by chance");
  // Kept for comparison after the popup has been closed and opened again, when the row's numbers
  // come from the server.
  const std::string automatic = player.Read(Ticket(1, "Balls"));

  // Enter goes out once, however often it is pressed.
  player.Network().Delay(kProto, 1);
  // The second's delay keeps the request under way long enough to test the lock right after the
  // tap and to look for a spinner half a second later.
  player.Tap(Part("Entry/Main/Enter"));
  player.Expect(!player.CanTap(Part("Entry/Main/Enter")), "Enter is locked while it is sent");
  player.Wait(0.5);
  player.Expect(!player.Sees(Class("LoadingPopup")), "no spinner while the tickets go out");
  player.See(Ticket(0, "Entered"));
  player.See(Ticket(1, "Entered"));
  player.Expect(SetStages(player) == 1, "one entry");
  player.ExpectBalance({player.Ledger().coins, 500});
  player.Shot("entered");

  Leave(player);
  OpenLuckyBall(player);
  player.See(Ticket(1, "Entered"));
  player.Expect(player.Read(Ticket(0, "Balls")) == "2 5 11 17 33 40",
                "the server keeps the tickets");
  player.Expect(player.Read(Ticket(1, "Balls")) == automatic,
                "the automatic ticket as it was sent");
  Leave(player);
}

LUMORA_JOURNEY(LuckyBallRowsFollowTheGemsAndTheEnteredTickets) {
  EnterGemHub(player, 5000);
  // Stands in for the answer to the opening query. Its stage keys 2 and 4 are rows 1 and 3, which
  // leaves rows 0, 2 and 4 to be paid for, at 3,000 gems together.
  player.Network().Answer(kProto, *Json::Parse(R"({"popupStatus": 0, "remainSeconds": 5000,
      "progressive": 100, "roundInfo": [], "stage": {"2": "1,2,3,4,5,6", "4": "7,8,9,10,11,12"}})"));
  ChooseGemGame(player, "LuckyBall");
  player.See(Ticket(1, "Entered"));
  player.See(Ticket(3, "Entered"));
  player.Expect(player.Read(Ticket(3, "Balls")) == "7 8 9 10 11 12", "an entered ticket's numbers");
  player.See(Target("3,000").In(Part("Entry/Main/Enter")));
  for (const int row : {0, 2, 4}) Uncheck(player, row);
  // With no row checked the button still names the price of one ticket, so only whether it can be
  // tapped tells that there is nothing to enter.
  player.See(Target("1,000").In(Part("Entry/Main/Enter")));
  player.Expect(!player.CanTap(Part("Entry/Main/Enter")), "nothing to enter");
  Leave(player);

  // Without time left the lottery does not open, and says nothing.
  player.Network().Answer(kProto, JsonObject{{"popupStatus", 0}, {"remainSeconds", 0}});
  player.Tap("GEM GAMES");
  player.Tap(Path("LuckyBall").In(GemHub()));
  // Absence is tested at a single moment below, so a late popup or alert gets two seconds to
  // appear first.
  player.Wait(2);
  player.See(GemHub());
  player.Expect(!player.Sees(Popup()) && !player.Sees(Class("AlertPopup")), "no lottery, no alert");
  LeaveGemHub(player);
}

// The draw is 2 seconds away and the answer to the entry takes 8, so the popup, which must be gone
// within 4, closes while the request is still out. Five tickets take the 5,000 gems to 0.
LUMORA_JOURNEY(LuckyBallClosesAtTheDrawsEndWhileTicketsGoOut) {
  EnterGemHub(player, 5000);
  player.Network().Answer(kProto, *Json::Parse(R"({"popupStatus": 0, "remainSeconds": 2,
      "progressive": 100, "roundInfo": []})"));
  ChooseGemGame(player, "LuckyBall");
  player.Network().Delay(kProto, 8);
  player.Tap(Part("Entry/Main/Enter"));
  // Not kept open for the answer, which still tells the gems that the tickets took.
  player.SeeNo(Popup(), 4);
  player.See(GemHub());
  player.ExpectBalance({player.Ledger().coins, 0});
  player.Expect(SetStages(player) == 1, "one entry");
  LeaveGemHub(player);
}

LUMORA_JOURNEY(LuckyBallTabs) {
  Enter(player, 1000);
  player.Tap(Part("Side/Prizes"));
  // These three amounts are the prizes for five, four and three numbers, the same that the draw
  // journeys below collect.
  player.See(Amount(1'000'000).In(Part("Paytable")));
  player.See(Amount(50'000).In(Part("Paytable")));
  player.See(Amount(5'000).In(Part("Paytable")));
  player.Shot("prizes");
  player.Tap(Part("Paytable/Close"));
  player.SeeNo(Part("Paytable"));
  player.Tap(Part("Side/Results"));
  player.See(Part("PastDraws/List/Content/Draw0"));
  player.Shot("past-draws");
  player.Tap(Part("PastDraws/Close"));
  player.SeeNo(Part("PastDraws"));
  player.Tap(Part("Side/Help"));
  player.See("HOW TO PLAY");
  player.Shot("rules");
  Leave(player);
}

// The drawn 1, 2, 3 and 4 are on the first ticket, for 50,000 coins, and 1, 2 and 3 on the second,
// for 5,000, which makes the total of 55,000.
LUMORA_JOURNEY(LuckyBallDrawReplayedAndCollected) {
  // Four numbers of the first ticket and three of the second.
  EnterTwoTickets(player, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 31, 32, 33}, {1, 2, 3, 4, 30, 35});
  // Read after the tickets are paid for, so that the prize alone separates it from the balance at
  // the end.
  const sandbox::Balance before = player.Ledger();
  StartTheDraw(player);
  player.Wait(8);
  player.Shot("replay");
  // Nothing skips the replay here, so the limit has to cover its full length.
  player.See(Part("Total/Win/Collect"), 30);
  player.Wait(2);
  player.Shot("result");
  player.Expect(player.Sees(Part("Result/Skip")), "a replay run to its end leaves Skip");
  player.Expect(!player.Sees(Part("WinNumbers")), "the row of numbers gives way to the result");
  player.Expect(player.ReadAmount(Part("Total/Win/Amount")) == 55'000, "the prizes add up");
  player.Expect(player.ReadAmount(Part("Rows/Row0/Entry/Prize")) == 50'000, "four numbers");
  player.Expect(player.ReadAmount(Part("Rows/Row1/Entry/Prize")) == 5'000, "three numbers");
  player.See(Target("You").In(Part("Winners")));
  player.Tap(Part("Total/Win/Collect"));
  player.See(Part("Entry/Main/Enter"));
  player.ExpectBalance({before.coins + 55'000, before.gems});
  Leave(player);
}

LUMORA_JOURNEY(LuckyBallDrawSkipped) {
  EnterTwoTickets(player, {1, 2, 3, 4, 5, 6}, {11, 12, 13, 14, 15, 16}, {1, 2, 3, 4, 5, 40});
  const sandbox::Balance before = player.Ledger();
  StartTheDraw(player);
  // Looks up the drums anew at each call, as it is both polled until the drum starts and asked
  // once after the skip. One drum that is on is enough.
  const auto isBlowing = [] {
    for (const Ref<Node>& drum : Part("Machine/Drum").Find())
      if (drum->Get<Animator>()->GetBool("isOn")) return true;
    return false;
  };
  player.Wait(2);
  player.WaitUntil("the drum blowing", isBlowing);
  player.Tap(Part("Result/Skip"));
  // Has to follow the tap at once, before the result takes the place of the replay.
  player.Expect(isBlowing(), "a skip leaves the drum blowing until the result");
  player.See(Part("Total/Win/Collect"));
  // The first amount above 0 marks the start of the count, so that the 0.6 seconds that follow
  // cover its half second.
  player.WaitUntil("the prize counting up",
                   [&player] { return player.ReadAmount(Part("Total/Win/Amount")) > 0; });
  player.Wait(0.6);
  player.Expect(player.ReadAmount(Part("Total/Win/Amount")) == 1'000'000,
                "five numbers, counted up in half a second");
  player.Expect(player.ReadAmount(Part("Rows/Row1/Entry/Prize")) == 0, "no numbers, no prize");
  player.Tap(Part("Total/Win/Collect"));
  player.See(Part("Entry/Main/Enter"));
  player.ExpectBalance({before.coins + 1'000'000, before.gems});

  // The next day's result, in the same visit, counts its total from 0 again.
  PickByHand(player, 0, {1, 2, 3, 4, 5, 6});
  PickByHand(player, 1, {11, 12, 13, 14, 15, 16});
  Uncheck(player, 2);  // The 3,000 gems left pay for three.
  player.Tap(Part("Entry/Main/Enter"));
  player.See(Ticket(1, "Entered"));
  player.Arrange(
      [](sandbox::Call& call) { sandbox::SetNextLuckyBallDraw(call, {1, 2, 3, 4, 5, 40}); });
  Leave(player);
  player.SkipTime(kDay);
  StartTheDraw(player);
  player.Tap(Part("Result/Skip"));
  // The amount has to be read as soon as it appears, because half a second later the count would
  // rightly stand at 1,000,000 and the check below would fail.
  player.WaitUntil("the total shown", [&player] { return player.Sees(Part("Total/Win/Amount")); });
  player.Expect(player.ReadAmount(Part("Total/Win/Amount")) < 1'000'000, "the total counts again");
  player.Tap(Part("Total/Win/Collect"));
  player.See(Part("Entry/Main/Enter"));
  Leave(player);
}

// The first ticket holds two of the drawn numbers, 1 and 2, and the second none. Two numbers pay
// nothing, so the result offers OK in place of Collect and the balance stays as it was.
LUMORA_JOURNEY(LuckyBallDrawWithoutAPrize) {
  EnterTwoTickets(player, {1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}, {1, 2, 30, 31, 32, 33});
  const sandbox::Balance before = player.Ledger();
  // Skipped before it starts.
  OpenLuckyBall(player);
  player.See(Part("Result/Start"));
  player.Tap(Part("Result/Skip"));
  player.See(Part("Total/Lose/OK"));
  player.Shot("no-prize");
  player.Tap(Part("Total/Lose/OK"));
  player.See(Part("Entry/Main/Enter"));
  player.Expect(player.Network().Count("user/inbox") == 0, "nothing to claim");
  player.ExpectBalance(before);
  Leave(player);
}

LUMORA_JOURNEY(LuckyBallFailures) {
  // A claim that fails leaves the prize in the inbox, and the lottery open on the tickets.
  EnterTwoTickets(player, {1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}, {1, 2, 3, 4, 39, 40});
  const sandbox::Balance before = player.Ledger();
  StartTheDraw(player);
  player.Tap(Part("Result/Skip"));
  // Set just before Collect, so that the claim of the 50,000 coins is the one refused.
  player.Server().RefuseNext("user/inbox", "claim");
  player.Tap(Part("Total/Win/Collect"));
  player.See(AlertButton());
  player.See(Part("Entry/Main/Enter"), 5);  // Behind the alert.
  player.Tap(AlertButton());
  player.SeeNo(Class("LoadingPopup"));
  player.Expect(player.CanTap(Path("Content/Dialog/Panel/Close").In(Popup())), "nothing locked");
  player.ExpectBalance(before);

  // A refused entry leaves the rows as they were.
  player.Server().RefuseNext(kProto, "setStage");
  const std::string numbers = player.Read(Ticket(0, "Balls"));
  player.Tap(Part("Entry/Main/Enter"));
  player.Tap(AlertButton());
  player.Expect(!player.Sees(Ticket(0, "Entered")), "nothing entered");
  player.Expect(player.Read(Ticket(0, "Balls")) == numbers, "the same numbers");
  player.SeeNo(Class("LoadingPopup"));
  player.Expect(player.CanTap(Part("Entry/Main/Enter")), "Enter can be pressed again");
  player.ExpectBalance(before);
  Leave(player);

  // A result without its draw is reported as a failed request is, and so is a number that is none.
  player.Network().Answer(kProto, *Json::Parse(R"({"popupStatus": 0, "remainSeconds": 500,
      "roundInfo": [], "prevRound": {"winBall": "1,2,3,4,5,6", "stage": []}})"));
  player.Tap("GEM GAMES");
  player.Tap(Path("LuckyBall").In(GemHub()));
  player.See("could not be read");
  player.Tap(AlertButton());
  player.SeeNo(Popup());
  player.Network().Answer(kProto, *Json::Parse(R"({"popupStatus": 0, "remainSeconds": 500,
      "stage": {"1": "1,2,x,4,5,6"}})"));
  // A popup that fails to open leaves the hub on screen, so the tile can be tapped again without
  // going through GEM GAMES.
  player.Tap(Path("LuckyBall").In(GemHub()));
  player.See("could not be read");
  player.Tap(AlertButton());
  player.SeeNo(Popup());

  // The nightly pause.
  player.Network().Answer(kProto, JsonObject{{"popupStatus", 1}});
  player.Tap(Path("LuckyBall").In(GemHub()));
  player.See("Lucky Ball draw completed!");
  player.Tap(AlertButton());
  player.SeeNo(Popup());
  player.Server().RefuseNext(kProto, "query");
  player.Tap(Path("LuckyBall").In(GemHub()));
  player.Tap(AlertButton());
  player.SeeNo(Popup());
  LeaveGemHub(player);
}

}  // namespace lumora::autoplay
