#pragma once

#include "platform/base/color.h"
#include "platform/events/callback.h"
#include "platform/routines/routine.h"

namespace lumora {

class CanvasGroup;
class Graphic;
class Node;

// Linear changes over game time, as routines. One whose target is destroyed ends without its
// callback.
namespace TweenExtension {

Routine FadeTo(Ref<CanvasGroup> group, float to, float seconds, Callback<> callback = {});
Routine FadeTo(Ref<CanvasGroup> group, float from, float to, float seconds,
               Callback<> callback = {});
Routine FadeTo(Ref<Graphic> graphic, float to, float seconds, Callback<> callback = {});
Routine FadeTo(Ref<Graphic> graphic, float from, float to, float seconds, Callback<> callback = {});
Routine ChangeColor(Ref<Graphic> graphic, Color color, float seconds, Callback<> callback = {});
Routine LocalScaleTo(Ref<Node> rect, float from, float to, float seconds, Callback<> callback = {});

void SetAlpha(Graphic& graphic, float alpha);

}  // namespace TweenExtension
}  // namespace lumora
