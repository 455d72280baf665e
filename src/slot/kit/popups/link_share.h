#pragma once

#include <string>

#include "platform/routines/routine.h"

namespace lumora {

class GamePopup;

// A win shared as a link on the social network: the game's page and picture, and the keys of the
// post's title and description.
struct SharedLink {
  std::string link;
  std::string image;
  std::string title;
  std::string description;
};

// Shares the link where the network's SDK is set up and closes the popup once the share is done,
// whatever its outcome; without the SDK it closes the popup at once. A share under way is not
// started again.
void ShareLinkAndClose(GamePopup& popup, RoutineHandle& sharing, SharedLink link);

}  // namespace lumora
