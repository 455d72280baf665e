/*
 * Checks that the gem hub shows the arranged gem balance and closes again.
 */
#include "tests/autoplay/journeys/gem_exchange.h"

namespace lumora::autoplay {

LUMORA_JOURNEY(GemHubOpenAndClose) {
  EnterGemHub(player, 12'345);
  player.See(Amount(12'345).In(GemHub()));
  player.Shot("hub");
  LeaveGemHub(player);
}

}  // namespace lumora::autoplay
