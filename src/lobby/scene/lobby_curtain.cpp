/*
 * Switches the curtain's animation, with Open waiting for the animation event that sets the flag.
 */
#include "lobby/scene/lobby_curtain.h"

#include "platform/animation/animator.h"
#include "platform/templates/binder.h"

namespace lumora {

LUMORA_COMPONENT(LobbyCurtain);

void LobbyCurtain::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_anim", _anim);
  b.Handler("CurtainOpenComplete", &LobbyCurtain::CurtainOpenComplete);
}

Routine LobbyCurtain::Open() {
  // Still true from the previous opening; unless it is cleared first, the wait below would end at
  // once.
  _isAnimationComplete = false;
  _anim->SetBool("isOpen", true);
  co_await Until([this] { return _isAnimationComplete; });
}

Routine LobbyCurtain::Close() {
  _anim->SetBool("isOpen", false);
  co_return;
}

}  // namespace lumora
