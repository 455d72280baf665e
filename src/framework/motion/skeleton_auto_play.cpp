/*
 * Runs a routine at each activation that waits for a Skeleton on the node and then calls Play.
 * Play is also bound as a handler, so content can start the animation again by name.
 */
#include "framework/motion/skeleton_auto_play.h"

#include "platform/animation/skeleton.h"
#include "platform/templates/binder.h"

namespace lumora {

// Needs a Skeleton on the node: FindState waits for one, other callers have to see to it
// themselves.
void SkeletonAutoPlay::Play() { GetNode().Get<Skeleton>()->Play(animationName, loop, trackIndex); }

void SkeletonAutoPlay::OnActivate() { StartRoutine(FindState(), "FindState"); }

Routine SkeletonAutoPlay::FindState() {
  co_await Until([this] { return static_cast<bool>(GetNode().Get<Skeleton>()); });
  Play();
}

void SkeletonAutoPlay::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("animationName", animationName);
  b.Field("loop", loop);
  b.Field("trackIndex", trackIndex);
  b.Handler("Play", &SkeletonAutoPlay::Play);
}
LUMORA_COMPONENT(SkeletonAutoPlay);

}  // namespace lumora
