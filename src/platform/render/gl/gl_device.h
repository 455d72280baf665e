#pragma once

#include <glm/ext/vector_int2.hpp>
#include <memory>
#include <string>

#include "platform/render/atlas.h"
#include "platform/render/draw_list.h"
#include "platform/render/layer_keeper.h"

struct SDL_Window;

namespace lumora {

class DrawList;

// An OpenGL context and the surface it draws to.
class GlDevice {
 public:
  // Both throw std::runtime_error with the reason when there is no display or no OpenGL.
  static std::unique_ptr<GlDevice> OpenWindow(const std::string& title, glm::ivec2 size);
  static std::unique_ptr<GlDevice> OpenOffscreen(glm::ivec2 size);

  GlDevice(const GlDevice&) = delete;
  ~GlDevice();

  SDL_Window* GetWindow() const { return m_window; }

  // In pixels.
  glm::ivec2 Size() const;

  // Draws the frame. The batches that stay the same from frame to frame, and that nothing which
  // changes comes before where it touches their pixels, are drawn once into a layer that is copied
  // to the screen from then on, where they fill enough to be worth it.
  void Draw(const DrawList& list, const Atlas::Changes& changes);
  // Takes in the atlas's changes, as drawing does first, for a frame that is not drawn.
  void Apply(const Atlas::Changes& changes);
  // How many triangles of the last frame came from the layer.
  size_t KeptTriangles() const;
  // The pixels that drawing `list`, the last frame, filled: into the layer, copying it and after
  // it. Each is counted once for each time it was filled.
  double FilledPixels(const DrawList& list) const;
  void Present();
  // Waits until all that was drawn is done.
  void Finish();

  // What was last drawn and not yet presented.
  Bitmap ReadPixels();

 private:
  struct State;

  GlDevice() = default;
  void Open(const std::string& title, glm::ivec2 size, bool visible);
  void ClearScreen(const Color& background);
  void DrawLayered(const DrawList& list);
  void Prepare(glm::ivec2 size);
  bool OpenLayer(glm::ivec2 size);
  void DrawBatches(const DrawList& list, std::span<const IndexRange> ranges);

  SDL_Window* m_window = nullptr;
  void* m_context = nullptr;
  std::unique_ptr<State> m_state;
};

}  // namespace lumora
