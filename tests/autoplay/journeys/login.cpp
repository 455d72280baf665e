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

// Coins are whole numbers in 64 bits, well past the largest that a double holds exactly.
LUMORA_JOURNEY(LoginWithMoreCoinsThanADoubleHolds) {
  constexpr Coins kCoins = (Coins{1} << 53) + 1;
  player.LogIn();
  player.ClosePopups();
  player.Arrange([](sandbox::Call& call) {
    call.player.SetBalance({.coins = kCoins, .gems = call.player.GetBalance().gems});
  });
  player.LogInToSlot(4);
  player.ExpectSettled();
  player.Spin(3);
  player.ExpectSettled();
}

}  // namespace lumora::autoplay
