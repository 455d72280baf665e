/*
 * Plays one animation and queues a loop behind it, so the loop waits its turn.
 */
#include "slot/kit/effects/skeleton_plays.h"

#include "platform/animation/skeleton.h"

namespace lumora {

void PlayThenLoop(const Ref<Skeleton>& skeleton, std::string_view once, std::string_view loop) {
  if (!skeleton) return;
  skeleton->Play(once);
  skeleton->QueueLoop(loop);
}

}  // namespace lumora
