/*
 * Sorts the catalogue's high-roller games into groups, lists them for the lounge, checks a game
 * before it is entered and announces made-up wins. The groups are not stored: HighGroups builds
 * them anew whenever they are needed, so a group's id, and with it the size of its jackpot,
 * follows from the order of the catalogue. The only state kept is a counter for each player, which
 * picks the next win to tell of.
 */
#include "sandbox/features/high_lounge.h"

#include "sandbox/core/features.h"
#include "sandbox/features/slot_list.h"
#include "sandbox/slots/catalogue.h"

namespace lumora::sandbox {
namespace {

constexpr size_t kGamesInLink = 3;
constexpr Coins kMiniJackpot = 5'000'000;
constexpr size_t kEntryBetStride = 2;  // Every second line bet is offered.

struct Winner {
  const char* name;
  int avatarID;
  const char* winType;
  int totalBets;
};

// There are no other players, so these do the winning.
constexpr Winner kWinners[] = {{"Lucky Lena", 3, "BIG WIN", 14},
                               {"Ace Moreno", 7, "MEGA WIN", 62},
                               {"Big Sal", 5, "HUGE WIN", 31},
                               {"Ruby Quinn", 9, "BIG WIN", 19}};

// Only the first bet range counts here, and there must be one.
std::vector<Coins> LineBetsOf(const Game& game) { return game.BetRanges().front().lineBets; }

void ListGroups(Call& call) {
  const std::vector<HighGroup> groups = HighGroups(call.games);
  JsonArray list;
  for (const HighGroup& group : groups) {
    JsonArray slots;
    for (const Game* game : group.games) slots.push_back(CatalogueEntry(call, *game));
    Json entry = JsonObject{{"groupID", group.id}, {"slots", slots}};
    if (group.IsLinked()) entry.Set("linkjackpot", group.LinkJackpot());
    list.push_back(entry);
  }
  // A group without games is shown as one that is still to come.
  list.push_back(JsonObject{{"groupID", groups.size() + 1}, {"slots", JsonArray{}}});
  call.answer.Set("list", list);
}

void PreEnter(Call& call) {
  const Game* game = call.games.Find(static_cast<int>(call.Number("preslotID")));
  if (!game || !game->IsHighRoller()) Refuse(ErrorCode::InvalidId, "There is no such game.");
  call.answer.Set("payline", game->machine.paylines.size())
      .Set("betchans", LineBetsOf(*game))
      .Set("betInfo", EntryBets(*game));
}

// In turn, and not by chance: looking at the lounge must not change what a seed deals.
void TellOfAWin(Call& call) {
  const std::vector<HighGroup> groups = HighGroups(call.games);
  call.answer.Set("empty", groups.empty());
  if (groups.empty()) return;

  // One counter picks the winner, the group and the game, each by its own remainder. Turn 5 with
  // two groups takes kWinners[1] and groups[1], and there the only game.
  Json& told = call.player.State("highWinsTold", 0);
  const size_t turn = told.AsInt();
  told = turn + 1;
  const Winner& winner = kWinners[turn % std::size(kWinners)];
  const HighGroup& group = groups[turn % groups.size()];
  // HighGroups gives every group a game as it makes it, so this never divides by zero.
  const Game& game = *group.games[turn % group.games.size()];
  call.answer.Set("name", winner.name)
      .Set("avatarID", winner.avatarID)
      .Set("slotID", game.kind)
      .Set("winType", winner.winType)
      .Set("winAmount", EntryBets(game).back() * winner.totalBets);
}

}  // namespace

std::vector<Coins> HighGroup::LinkJackpot() const {
  // Group 1 has 1,000,000,000, 100,000,000, 20,000,000 and 5,000,000; group 3 has three times as
  // much. The link jackpot finds a tier by its position, so the order must stay.
  return {200 * kMiniJackpot * id, 20 * kMiniJackpot * id, 4 * kMiniJackpot * id,
          kMiniJackpot * id};
}

std::vector<HighGroup> HighGroups(Catalogue& games) {
  std::vector<HighGroup> groups;
  for (const Game* game : games.All()) {
    if (!game->IsHighRoller()) continue;
    // A new group begins after a single game or a full linked group. Five games thus become group
    // 1 with three, group 2 with one and group 3 with one.
    if (groups.empty() || !groups.back().IsLinked() || groups.back().games.size() == kGamesInLink) {
      groups.push_back({.id = static_cast<int>(groups.size()) + 1});
    }
    groups.back().games.push_back(game);
  }
  return groups;
}

std::vector<Coins> EntryBets(const Game& game) {
  const std::vector<Coins> lineBets = LineBetsOf(game);
  std::vector<Coins> bets;
  // Of five line bets this takes the first, third and fifth. Of six it takes the same ones, so the
  // highest is then left out.
  for (size_t i = 0; i < lineBets.size(); i += kEntryBetStride)
    bets.push_back(game.TotalBet(lineBets[i]));
  return bets;
}

LUMORA_SANDBOX_FEATURE(HighLounge) {
  features.Serve("lobby/viplobby", "query", ListGroups);
  features.Serve("lobby/viplobby", "preenter", PreEnter);
  features.Serve("slot/highbroadcast", "query", TellOfAWin);
}

}  // namespace lumora::sandbox
