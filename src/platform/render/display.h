#pragma once

#include <memory>

#include "platform/render/draw_list.h"
#include "platform/render/gl/gl_device.h"

namespace lumora {

// Draws the scene on a device, and keeps the rasters that the device's textures hold.
class Display {
 public:
  explicit Display(std::unique_ptr<GlDevice> device);

  GlDevice& Device() { return *m_device; }
  Atlas& GetAtlas() { return m_atlas; }
  // What was built last.
  const DrawList& List() const { return m_list; }
  void DrawScene();
  // Builds the list as DrawScene does, and gives the device the atlas's changes, without drawing.
  void BuildScene();

 private:
  std::unique_ptr<GlDevice> m_device;
  Atlas m_atlas;
  DrawList m_list{m_atlas};
};

}  // namespace lumora
