/*
 * Plays one reel's light on a skeleton whenever its node is activated; the flare flag, read at
 * that moment, picks the animation, so callers set it before Restart.
 */
#include "games/slot03/slot3_reel_effector.h"

#include "games/slot03/slot3.h"
#include "platform/animation/skeleton.h"
#include "platform/templates/binder.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

constexpr float kLoopDelay = 1;

}  // namespace

LUMORA_COMPONENT(Slot3_ReelEffector);

void Slot3_ReelEffector::Bind(Binder& b) { b.Field("m_ReelFlareSFX", m_ReelFlareSFX); }

void Slot3_ReelEffector::Restart() {
  // Hiding first makes an effect that is already showing activate again.
  SetNodeActive(false);
  SetNodeActive(true);
}

void Slot3_ReelEffector::OnActivate() {
  const Slot3& machine = *GetNode().GetInParents<Slot3>();
  Skeleton& animation = *GetNode().Get<Skeleton>();
  animation.Reset();
  // With no flare and machine.enter set, the skeleton is only reset.
  if (flare) {
    animation.Play(machine.model->isFreeSpin.Get() ? "respin_free" : "respin_normal");
    PlaySFX(m_ReelFlareSFX);
  } else if (!machine.enter) {
    animation.Play("reel_accelerator_start");
    animation.QueueLoop("reel_accelerator_loop", kLoopDelay);
  }
}

}  // namespace lumora
