/*
 * Serves the slot requests, from entering a game to leaving it. The handlers first sit down at a
 * Table, which restores the run left open at that game and books what the client reports, and then
 * start, continue or drop a run. The Table writes the "gameServer" of a dealt answer straight into
 * call.answer, and the handlers add other keys beside it. A GiftedGame tells whether gifted spins
 * are under way, which bars paid ones.
 */
#include <algorithm>
#include <utility>

#include "sandbox/core/features.h"
#include "sandbox/core/json_tools.h"
#include "sandbox/slots/gifted_game.h"
#include "sandbox/slots/round_choice.h"
#include "sandbox/slots/table.h"

namespace lumora::sandbox {
namespace {

constexpr int kMostSpinsAhead = 3;

// "slot/allin" names no game, so the one entered last is remembered.
Json& EnteredKind(Call& call) { return call.player.State("enteredKind"); }

// Reports are settled before the caller looks at the run, because voiding thrown-away answers can
// drop it.
Table SitDown(Call& call) {
  Table table(call, call.body.Has("kind") ? call.Number("kind") : EnteredKind(call).AsInt());
  table.SettleReports();
  return table;
}

// A high roller has picked the first bet in the lobby.
Json BetRanges(const Game& game, const Json& betIndex) {
  Json ranges;
  for (const BetRange& range : game.BetRanges()) {
    const int64_t first = betIndex.AsInt(range.firstIndex);
    // The clamp keeps the index inside the range's list, which must not be empty: with four bets,
    // 9 becomes 3 and -1 becomes 0.
    ranges.Push(JsonObject{
        {"minLevel", range.minLevel},
        {"unlockLevel", range.unlockLevel},
        {"betIndex", std::clamp<int64_t>(first, 0, std::ssize(range.lineBets) - 1)},
        {"bets", range.lineBets},
    });
  }
  return ranges;
}

JsonArray PredefinedSpins(Call& call, const Game& game) {
  // The boards come from the plain round's first step, with its line win pinned to zero. The plain
  // script must have such a step, as front() does not check.
  Step losing = game.plain.script.spins.front();
  losing.lineWin = WinRange{0, 0};
  JsonArray spins;
  while (std::ssize(spins) < call.settings.predefinedSpins) {
    const Outcome outcome = DealStep(game, losing, {}, call.chance);
    spins.push_back(
        JsonObject{{"syms", outcome.board},
                   {"extras", ExtraValues(game, losing.extras, outcome, /*lineBet=*/0)}});
  }
  return spins;
}

void Enter(Call& call) {
  Table table = SitDown(call);
  const Game& game = table.GetGame();
  EnteredKind(call) = game.kind;
  // A setting that names no round of this game leaves an order that is still waiting alone.
  if (game.FindRound(call.settings.firstRound)) {
    OrderRound(call.player, game.kind, call.settings.firstRound);
  }

  Json data = game.enter;
  data.Set("kind", game.kind)
      .Set("payline", game.machine.paylines.size())
      .Set("paylines", game.machine.paylines)
      .Set("betrange", BetRanges(game, call.body["betIndex"]));
  if (table.OpenRun()) data = Merged(data, table.OpenRun()->ReentryData());
  call.answer.Set("gameServer", data)
      .Set("winMultiple",
           JsonObject{{"bigwin", kBigWin}, {"hugewin", kHugeWin}, {"megawin", kMegaWin}})
      .Set("predefined_spins", PredefinedSpins(call, game));

  GiftedGame gift(call);
  if (call.body.Has("inboxID")) {
    gift.Begin(call.Number("inboxID"), game.kind);
    call.answer.Set("freegame", gift.Progress());
  } else {
    gift.Close();
  }
}

// An unfinished run keeps its bet, and the client takes the bet from this answer.
void Bet(Call& call) {
  Table table = SitDown(call);
  const Coins asked = table.CheckedBet(call.Number("bet"));
  const Coins lineBet = table.OpenRun() ? table.OpenRun()->LineBet() : asked;
  call.answer.Set("gameServer", Merged(table.Display(lineBet), table.GetGame().bet));
}

void SendAhead(Call& call, Table& table, Coins lineBet) {
  const Game& game = table.GetGame();
  // StartRun writes into call.answer, so the requested answer is set aside, each extra spin gets
  // an empty one to fill, and the results are gathered under "next".
  Json asked = call.answer;
  for (int left = call.chance.Between(1, kMostSpinsAhead); left > 0; --left) {
    // Running short of coins just ends the batch, so the spin that was asked for still gets its
    // answer.
    if (call.player.GetBalance().coins < game.TotalBet(lineBet)) break;
    call.answer = JsonObject{};
    table.StartRun(game.plain, lineBet, Table::Stake::PaidAhead);
    asked.Edit("next").Push(call.answer);
  }
  call.answer = asked;
}

void PaidSpin(Call& call) {
  Table table = SitDown(call);
  const Game& game = table.GetGame();
  if (GiftedGame(call).IsPlaying(game.kind)) {
    Refuse(ErrorCode::InvalidRequest, "The gifted spins must be played first.");
  }
  const Coins lineBet = table.CheckedBet(call.Number("bet"));
  const Round& round = ChooseRound(call, game);
  table.StartRun(round, lineBet, Table::Stake::Paid);
  // Rounds are compared by address, so ChooseRound must hand back game.plain itself. Another round
  // may still be open here, and StartRun refuses while a run is.
  if (&round == &game.plain && call.body["prefetch"].AsInt() == 1 &&
      call.chance.OneIn(call.settings.sendAheadOneIn)) {
    SendAhead(call, table, lineBet);
  }
}

void GiftedSpin(Call& call) {
  Table table = SitDown(call);
  const Game& game = table.GetGame();
  GiftedGame gift(call);
  gift.TakeSpin(call.Number("inboxID"), game.kind);
  // Progress is told before StartRun deals, so it leaves out the win of this spin.
  call.answer.Set("freegame", gift.Progress());
  table.StartRun(ChooseRound(call, game), table.CheckedBet(call.Number("bet")),
                 Table::Stake::Gifted);
}

void Next(Call& call) { SitDown(call).ContinueRun(); }

void Choice(Call& call) {
  Table table = SitDown(call);
  const int64_t choice = call.Number("choice");
  std::optional<Run>& run = table.OpenRun();
  // The range is checked before the cast, which could otherwise turn a huge number into a valid
  // choice. Choose alters the run only when it succeeds, so a refused choice leaves it waiting.
  if (!run || !std::in_range<int>(choice) || !run->Choose(static_cast<int>(choice))) {
    Refuse(ErrorCode::InvalidRequest, "There is no such choice.");
  }
  // The client adds the wins of "next" answers to a gift by itself, but others only beside this.
  if (const GiftedGame gift(call); gift.IsPlaying(table.GetGame().kind)) {
    call.answer.Set("freegame", gift.Progress());
  }
  table.ContinueRun();
}

void GiveUp(Call& call) {
  Table table = SitDown(call);
  table.DropRun();
  if (GiftedGame gift(call); gift.IsPlaying(table.GetGame().kind)) gift.GiveUp();
}

// An unfinished run waits for the next visit.
void Leave(Call& call) {
  const Table table = SitDown(call);
  if (GiftedGame gift(call); gift.IsPlaying(table.GetGame().kind)) gift.Close();
}

}  // namespace

LUMORA_SANDBOX_FEATURE(Slots) {
  features.Serve("enter", Enter);
  features.Serve("bet", Bet);
  features.Serve("spin", PaidSpin);
  features.Serve("freegame", GiftedSpin);
  features.Serve("next", Next);
  features.Serve("choice", Choice);
  features.Serve("giveup", GiveUp);
  features.Serve("leave", Leave);
  // Sitting down is the whole request here: it books the reports, and the Table it returns is
  // discarded.
  features.Serve("slot/allin", SitDown);
}

}  // namespace lumora::sandbox
