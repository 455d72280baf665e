#pragma once

#include "platform/routines/routine.h"
#include "platform/scene/node.h"

namespace lumora {

class Animator;

// Hides the lobby while one lounge replaces another. It is "open" while it covers the lobby.
class LobbyCurtain final : public Component {
 public:
  void Bind(Binder& b) override;

  // Ends when the lobby is covered.
  Routine Open();
  // Ends at once, while the lobby is still being uncovered.
  Routine Close();
  // For the event at the end of the opening animation.
  void CurtainOpenComplete() { _isAnimationComplete = true; }

 private:
  Ref<Animator> _anim;
  bool _isAnimationComplete = false;
};

}  // namespace lumora
