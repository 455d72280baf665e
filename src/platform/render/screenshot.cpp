/*
 * Draws the scene into one off-screen display that is kept between calls, so its atlas is reused
 * while the screen keeps its size. Screenshots and offscreen frames share it, and
 * OffscreenOverdraw reads the list it last held.
 */
#include "platform/render/screenshot.h"

#include "platform/base/files.h"
#include "platform/render/display.h"
#include "platform/render/raster/image_codec.h"
#include "platform/scene/screen.h"
#include "platform/scene/service.h"

namespace lumora {
namespace {

// Opened by the first screenshot of a run, and again when the screen has another size.
struct OffscreenDisplay {
  std::unique_ptr<Display> display;
};

Display& OffscreenDisplayFor(bool asDisplayDoes) {
  const glm::ivec2 size(Screen::Width(), Screen::Height());
  std::unique_ptr<Display>& display = Service<OffscreenDisplay>().display;
  if (!display || display->Device().Size() != size) {
    // Lets go of the old display before opening the next. If opening throws, none is left and the
    // next call tries again.
    display.reset();
    display = std::make_unique<Display>(GlDevice::OpenOffscreen(size));
  }
  // Set on every call, since the last one may have wanted the other way.
  display->GetAtlas().SetRasterizing(asDisplayDoes ? Atlas::Rasterizing::InBackground
                                                   : Atlas::Rasterizing::BeforeDrawing);
  return *display;
}

Display& OffscreenDisplayOf(bool asDisplayDoes) {
  Display& display = OffscreenDisplayFor(asDisplayDoes);
  display.DrawScene();
  return display;
}

}  // namespace

Bitmap TakeScreenshot(bool asDisplayDoes) {
  return OffscreenDisplayOf(asDisplayDoes).Device().ReadPixels();
}

void DrawOffscreenFrame() { OffscreenDisplayOf(/*asDisplayDoes=*/true).Device().Finish(); }

void BuildOffscreenFrame() { OffscreenDisplayFor(/*asDisplayDoes=*/true).BuildScene(); }

double OffscreenOverdraw() {
  const std::unique_ptr<Display>& display = Service<OffscreenDisplay>().display;
  // Nothing has been opened yet, so there is no list to measure.
  if (!display) return 0;
  const Vec2 size = display->List().ScreenSize();
  return display->Device().FilledPixels(display->List()) / (size.x * size.y);
}

void SaveScreenshot(const std::string& path) { files::Write(path, EncodePng(TakeScreenshot())); }

}  // namespace lumora
