#pragma once

#include "tests/autoplay/journey.h"

namespace lumora::autoplay {

inline Target GemHub() { return Class("GemExchangePopup"); }

// `game` is the name of its popup type, such as "LuckyBox".
inline void ChooseGemGame(Player& player, const char* game) {
  player.Tap(Path(game).In(GemHub()));
  player.SeeNo(GemHub());
}

inline void EnterGemHub(Player& player, int gems) {
  player.Arrange([gems](sandbox::Call& call) { call.player.SetBalance({1'000'000, gems}); });
  player.LogIn();
  player.ClosePopups();
  player.Tap("GEM GAMES");
}

inline void LeaveGemHub(Player& player) {
  player.Tap(Path("Close").In(GemHub()));
  player.SeeNo(GemHub());
}

}  // namespace lumora::autoplay
