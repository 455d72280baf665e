/*
 * Runs linear changes of alpha, color and scale as routines. They all go through `Change`, which
 * takes a setter, two values, a duration and an `Ends` choice that decides when the callback
 * comes. The overloads without a start value begin at the target's current one.
 */
#include "app/framework/extensions/tween_extension.h"

#include "platform/scene/clock.h"
#include "platform/scene/node.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"

namespace lumora::TweenExtension {
namespace {

// Whether the callback comes right after the final value is set or one frame later.
enum class Ends { OnReachingTheValue, AFrameAfterShowingIt };

template <class Target, class Value, class Set>
Routine Change(Ref<Target> target, Set set, Value from, Value to, float seconds, Ends ends,
               Callback<> callback) {
  const bool lingers = ends == Ends::AFrameAfterShowingIt;
  // Without a duration the loop is skipped, which also keeps the division below from a zero. Equal
  // values skip the wait only for the lingering kind; the other still runs its full time.
  const bool isInstant = seconds <= 0 || (lingers && from == to);
  for (float fraction = 0; !isInstant && target && fraction < 1;) {
    std::invoke(set, *target, Lerp(from, to, fraction));
    fraction += Clock::Delta() / seconds;
    co_await NextFrame();
  }
  // The loop stops short of 1: frames of 0.25 s in a change of 1 s set the fractions 0, 0.25, 0.5
  // and 0.75, so the exact end value is set here.
  if (target) std::invoke(set, *target, to);
  if (lingers && !isInstant) co_await NextFrame();
  // The target may have gone during the last wait.
  if (target) callback();
}

}  // namespace

Routine FadeTo(Ref<CanvasGroup> group, float to, float seconds, Callback<> callback) {
  if (group) co_await FadeTo(group, group->Alpha(), to, seconds, std::move(callback));
}

Routine FadeTo(Ref<CanvasGroup> group, float from, float to, float seconds, Callback<> callback) {
  return Change(group, &CanvasGroup::SetAlpha, from, to, seconds, Ends::AFrameAfterShowingIt,
                std::move(callback));
}

Routine FadeTo(Ref<Graphic> graphic, float to, float seconds, Callback<> callback) {
  if (graphic) co_await FadeTo(graphic, graphic->Alpha(), to, seconds, std::move(callback));
}

Routine FadeTo(Ref<Graphic> graphic, float from, float to, float seconds, Callback<> callback) {
  return Change(graphic, &Graphic::SetAlpha, from, to, seconds, Ends::OnReachingTheValue,
                std::move(callback));
}

Routine ChangeColor(Ref<Graphic> graphic, Color color, float seconds, Callback<> callback) {
  if (!graphic) co_return;
  co_await Inline(Change(graphic, &Graphic::SetColor, graphic->GetColor(), color, seconds,
                         Ends::OnReachingTheValue, std::move(callback)));
}

Routine LocalScaleTo(Ref<Node> rect, float from, float to, float seconds, Callback<> callback) {
  const auto setScale = [](Node& node, float scale) { node.SetLocalScale(scale); };
  return Change(rect, setScale, from, to, seconds, Ends::AFrameAfterShowingIt, std::move(callback));
}

void SetAlpha(Graphic& graphic, float alpha) { graphic.SetAlpha(alpha); }

}  // namespace lumora::TweenExtension
