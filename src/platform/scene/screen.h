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

// Pixels in an inch: the display's where a window knows it, else that of a common monitor.
constexpr float kCommonDpi = 96;
float Dpi();
void SetDpi(float dpi);  // For whoever shows the screen; a value that is not positive is ignored.

// Seconds without input before the display may dim. The window follows the two settings below; a
// count of seconds leaves the time to the system, which a desktop program cannot set.
constexpr int kNeverSleep = -1;
constexpr int kSystemSleep = -2;
int SleepTimeout();
void SetSleepTimeout(int seconds);

}  // namespace lumora::Screen
