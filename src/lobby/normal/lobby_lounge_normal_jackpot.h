#pragma once

#include <vector>

#include "platform/base/coins.h"
#include "platform/scene/node.h"

namespace lumora {

class Animator;
class JackpotCount;

// The jackpot amounts on a tile.
class LobbyLoungeNormalJackpot final : public Component {
 public:
  void Bind(Binder& b) override;

  void Show(const std::vector<Coins>& amounts);
  void Hide() { SetNodeActive(false); }

 private:
  // Each is optional.
  Ref<JackpotCount> _grand;
  Ref<JackpotCount> _major;
  Ref<JackpotCount> _minor;
  Ref<Animator> _anim;
};

}  // namespace lumora
