/*
 * Builds the frame's draw list, then passes the atlas's changes to the device, with or without
 * drawing.
 */
#include "platform/render/display.h"

#include "platform/render/frame.h"
#include "platform/render/raster/fonts.h"
#include "platform/scene/service.h"

namespace lumora {

Display::Display(std::unique_ptr<GlDevice> device)
    : m_device(std::move(device)), m_atlas(Service<Fonts>(), Atlas::Rasterizing::InBackground) {}

void Display::DrawScene() {
  BuildFrame(m_list);
  // Changes are taken only after building, which may pack new rasters that the list samples.
  m_device->Draw(m_list, m_atlas.TakeChanges());
}

void Display::BuildScene() {
  BuildFrame(m_list);
  m_device->Apply(m_atlas.TakeChanges());
}

}  // namespace lumora
