#pragma once

#include "platform/base/geometry.h"
#include "platform/events/event.h"

// The window, in pixels. Screen points count from its bottom left corner.
namespace lumora::Screen {

int Width();
int Height();
inline Vec2 Size() { return Vec2(Width(), Height()); }
void Resize(int width, int height);
Event<>& OnResized();

}  // namespace lumora::Screen
