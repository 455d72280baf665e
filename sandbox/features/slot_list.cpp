/*
 * Builds the lobby's lists of games and keeps count of what each player spins. A hook adds to a
 * count per game after a spin, and sorting those counts gives the favourites. The popular and
 * classic lists come from the catalogue instead. Banners are appended to an answer that already
 * holds the list, so other features can add theirs later.
 */
#include "sandbox/features/slot_list.h"

#include <algorithm>

#include "sandbox/core/features.h"
#include "sandbox/features/levels.h"
#include "sandbox/slots/catalogue.h"

namespace lumora::sandbox {
namespace {

constexpr int kClassicReels = 3;
constexpr const char* kStandingBanners[] = {"viplounge", "coinshop", "challenge", "luckyball",
                                            "vault",     "newslot",  "connectfb"};

Json& SpinCounts(Player& player) { return player.State("spinCounts"); }

void CountSpin(Call& call, const Spin& spin) {
  // Member names are text, so the kind is stored as a string, and MostPlayedGames turns it back
  // into a number.
  Json& count = SpinCounts(call.player).Edit(std::to_string(spin.kind));
  count = count.AsInt() + 1;
}

void ListSlots(Call& call) {
  JsonArray popular;
  JsonArray classic;
  JsonArray favourite;
  for (const Game* game : call.games.All()) {
    if (game->IsHighRoller()) continue;
    popular.push_back(CatalogueEntry(call, *game));
    // Reuses the entry just added, so a classic game looks the same in both lists.
    if (game->machine.reels <= kClassicReels) classic.push_back(popular.back());
  }
  for (const auto& [game, spins] : MostPlayedGames(call.games, call.player)) {
    if (!game->IsHighRoller()) favourite.push_back(CatalogueEntry(call, *game));
  }
  // Has to come before the banners: setting "list" afterwards would throw them away.
  call.answer.Set("list", JsonObject{{"popular", popular},
                                     {"favorite", favourite},
                                     {"classic", classic},
                                     {"banner", JsonArray{}}});
  for (const char* action : kStandingBanners) AddBanner(call, action);
}

}  // namespace

void AddBanner(Call& call, const std::string& action) {
  call.answer.Edit("list").Edit("banner").EditItems().push_back(
      JsonObject{{"url", "images/banners/" + action + ".png"}, {"action", action}});
}

Json CatalogueEntry(Call& call, const Game& game) {
  Json entry = game.tile;
  entry.Set("slotID", game.kind).Set("name", game.name);
  if (!game.jackpots.empty()) {
    // The jackpots are worked out for the first bet at the player's level, so the same game can
    // show different sums to different players.
    entry.Set("jackpot", game.JackpotsAt(game.BetsFor(LevelOf(call.player)).FirstBet()));
  }
  return entry;
}

std::vector<std::pair<const Game*, int64_t>> MostPlayedGames(Catalogue& games, Player& player) {
  std::vector<std::pair<const Game*, int64_t>> played;
  for (const auto& [kind, spins] : SpinCounts(player).Members()) {
    // A kind that the catalogue does not find is passed over, though its count stays saved.
    if (const Game* game = games.Find(std::stoi(kind))) played.emplace_back(game, spins.AsInt());
  }
  // The crossed pairs sort spins downwards and, on a tie, kinds upwards. Kinds 4 and 2 with 9
  // spins each and kind 7 with 12 come out as 7, 2, 4.
  std::sort(played.begin(), played.end(), [](const auto& a, const auto& b) {
    return std::pair(b.second, a.first->kind) < std::pair(a.second, b.first->kind);
  });
  return played;
}

LUMORA_SANDBOX_FEATURE(SlotList) {
  features.Serve("lobby/slotlist", ListSlots);
  features.OnSpin(CountSpin);
}

}  // namespace lumora::sandbox
