#pragma once

#include <utility>
#include <vector>

#include "sandbox/core/call.h"

namespace lumora::sandbox {

struct Game;

// For a hook after "lobby/slotlist". content/images/banners.json has a picture for each action.
void AddBanner(Call& call, const std::string& action);

// A game as the lobby's lists name it.
Json CatalogueEntry(Call& call, const Game& game);

// The games that the player has spun, with how often; the most played first.
std::vector<std::pair<const Game*, int64_t>> MostPlayedGames(Catalogue& games, Player& player);

}  // namespace lumora::sandbox
