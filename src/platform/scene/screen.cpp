/*
 * Keeps the window's size, density and sleep setting in one service, so each run starts from the
 * defaults; only Resize announces a change.
 */
#include "platform/scene/screen.h"

#include <algorithm>

#include "platform/scene/service.h"

namespace lumora {
namespace {

struct ScreenState {
  int width = 1;
  int height = 1;
  float dpi = Screen::kCommonDpi;
  int sleepTimeout = Screen::kSystemSleep;
  Event<> resized;
};

}  // namespace

int Screen::Width() { return Service<ScreenState>().width; }
int Screen::Height() { return Service<ScreenState>().height; }
Event<>& Screen::OnResized() { return Service<ScreenState>().resized; }

void Screen::Resize(int width, int height) {
  ScreenState& screen = Service<ScreenState>();
  if (screen.width == width && screen.height == height) return;
  // Both are stored before the event so that listeners read the new size, and neither falls below
  // 1: 0 by 600 becomes 1 by 600.
  screen.width = std::max(width, 1);
  screen.height = std::max(height, 1);
  screen.resized.Raise();
}

float Screen::Dpi() { return Service<ScreenState>().dpi; }

void Screen::SetDpi(float dpi) {
  // A NaN fails this test too and is ignored.
  if (dpi > 0) Service<ScreenState>().dpi = dpi;
}

int Screen::SleepTimeout() { return Service<ScreenState>().sleepTimeout; }
void Screen::SetSleepTimeout(int seconds) { Service<ScreenState>().sleepTimeout = seconds; }

}  // namespace lumora
