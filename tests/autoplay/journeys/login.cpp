#include "tests/autoplay/journey.h"

namespace lumora::autoplay {

LUMORA_JOURNEY(LoginKeepsThePlayer) {
  player.LogIn();
  player.ClosePopups();
  player.Arrange(
      [](sandbox::Call& call) { call.player.SetBalance({.coins = 123'456, .gems = 78}); });
  player.LogIn();
  player.ExpectBalance({.coins = 123'456, .gems = 78});
}

}  // namespace lumora::autoplay
