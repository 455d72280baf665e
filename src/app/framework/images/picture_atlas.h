#pragma once

#include <map>
#include <string>

#include "platform/events/event.h"
#include "platform/render/picture.h"

namespace lumora {

class Binder;

// Named pictures that belong together.
struct PictureAtlas {
  using Receiver = Callback<const PictureAtlas&>;

  // Raised with a tag by whoever needs an atlas; a holder of that atlas calls the receiver.
  static Event<const std::string&, const Receiver&>& OnRequested();

  void Bind(Binder& b);

  std::string tag;
  std::map<std::string, Picture> pictures;
};

}  // namespace lumora
