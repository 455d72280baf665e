#include "features/minigames/link_jackpot/link_jackpot_curtain.h"

#include "platform/animation/skeleton.h"
#include "platform/templates/binder.h"

namespace lumora {
namespace {

constexpr int kTrack = 0;

}  // namespace

LUMORA_COMPONENT(LinkJackpotCurtain);

void LinkJackpotCurtain::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_anim", _anim);
}

Routine LinkJackpotCurtain::SetAnimation(std::string name) {
  // The playback's completion is the animation's end event; it also ends when it is replaced.
  const std::shared_ptr<Playback> playback = _anim->Play(name, /*loop=*/false, kTrack);
  co_await Until([playback] { return !playback->keepWaiting(); });
}

Routine LinkJackpotCurtain::Open() {
  co_await SetAnimation("Opne");
  co_await SetAnimation("off");
}

Routine LinkJackpotCurtain::Close() {
  co_await SetAnimation("Close");
  co_await SetAnimation("on");
}

Routine LinkJackpotCurtain::On() { co_await SetAnimation("on"); }

Routine LinkJackpotCurtain::Off() { co_await SetAnimation("off"); }

}  // namespace lumora
