#pragma once

#include <string>
#include <vector>

#include "tests/autoplay/player.h"

// A journey is a screen's test: what a player does there, and must see. Put it in a file of
// tests/autoplay/journeys/; no list names it.
//
//   LUMORA_JOURNEY(InboxCollectOne) {    // lumora-autoplay --journey inbox-collect-one
//     player.Arrange([](sandbox::Call& call) { PutInInbox(call, {.reward = {.coins = 5000}}); });
//     player.LogIn();
//     const sandbox::Balance before = player.Ledger();
//     player.Tap(Path("Inbox"));
//     player.See(Amount(5000).In(Class("InboxPopup")));
//     player.Tap("COLLECT");
//     player.ExpectBalance({before.coins + 5000, before.gems});
//   }
//
// Each journey has a new sandbox and an empty data folder. It ends with `player.ExpectSettled()`
// without saying so.
#define LUMORA_JOURNEY(Name)                                      \
  static void Journey##Name(::lumora::autoplay::Player& player);  \
  static const bool kJourney##Name##IsKnown =                     \
      ::lumora::autoplay::RegisterJourney(#Name, &Journey##Name); \
  static void Journey##Name(::lumora::autoplay::Player& player)

namespace lumora::autoplay {

struct Journey {
  std::string name;  // In lower case, with hyphens.
  void (*play)(Player&);
};

bool RegisterJourney(std::string_view identifier, void (*play)(Player&));
// Sorted by name.
const std::vector<Journey>& Journeys();

}  // namespace lumora::autoplay
