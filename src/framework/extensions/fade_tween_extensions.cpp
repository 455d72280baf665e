/*
 * Starts fades and colour changes through the platform's tweens, with the animated component as
 * target, so that DOKill can end a skeleton's tweens by naming the skeleton.
 */
#include "framework/extensions/fade_tween_extensions.h"

#include "platform/animation/skeleton.h"
#include "platform/render/sprite.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/canvas_group.h"

namespace lumora::FadeTweenExtensions {

Tween DOFade(CanvasGroup& canvasGroup, float endValue, float duration) {
  return FadeTo(canvasGroup, endValue, duration);
}

Tween DOFade(Sprite& sprite, Color endValue, float duration) {
  // The whole colour is tweened: to change alpha alone, pass the sprite's present red, green and
  // blue.
  return ColorTo(sprite, endValue, duration);
}

Tween DOColor(Skeleton& skeleton, Color endValue, float duration) {
  return ColorTo(skeleton, endValue, duration);
}

int DOKill(Skeleton& skeleton, bool complete) {
  return complete ? CompleteTweens(skeleton) : KillTweens(skeleton);
}

}  // namespace lumora::FadeTweenExtensions
