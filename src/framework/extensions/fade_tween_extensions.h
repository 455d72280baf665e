#pragma once

#include "platform/base/color.h"
#include "platform/tweens/tween.h"

namespace lumora {

class CanvasGroup;
class Skeleton;
class Sprite;

// The first argument is the tween's target.
namespace FadeTweenExtensions {

Tween DOFade(CanvasGroup& canvasGroup, float endValue, float duration);
Tween DOFade(Sprite& sprite, Color endValue, float duration);
Tween DOColor(Skeleton& skeleton, Color endValue, float duration);
int DOKill(Skeleton& skeleton, bool complete = false);  // Gives the number of tweens ended.

}  // namespace FadeTweenExtensions
}  // namespace lumora
