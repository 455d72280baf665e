/*
 * Shows a tile's jackpot counters, handing them over in the order grand, major, minor together
 * with the amounts.
 */
#include "lobby/normal/lobby_lounge_normal_jackpot.h"

#include <array>

#include "lobby/tiles/jackpot_counters.h"
#include "platform/animation/animator.h"
#include "platform/templates/binder.h"

namespace lumora {

LUMORA_COMPONENT(LobbyLoungeNormalJackpot);

void LobbyLoungeNormalJackpot::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_grand", _grand);
  b.Field("_major", _major);
  b.Field("_minor", _minor);
  b.Field("_anim", _anim);
}

void LobbyLoungeNormalJackpot::Show(const std::vector<Coins>& amounts) {
  SetNodeActive(true);
  StartJackpotCounters(std::array{_grand, _major, _minor}, amounts);
  // The animator is told how many amounts there are, so two amounts set "jackpot" to 2.
  if (_anim) _anim->SetInteger("jackpot", static_cast<int>(amounts.size()));
}

}  // namespace lumora
