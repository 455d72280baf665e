#include "platform/render/gl/gl_device.h"

#define GL_GLEXT_PROTOTYPES
#include <SDL.h>
#include <SDL_opengl.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <glm/trigonometric.hpp>
#include <stdexcept>

#include "platform/render/draw_list.h"
#include "platform/render/gl/raster_threads.h"
#include "platform/render/layer_keeper.h"

namespace lumora {
namespace {

[[noreturn]] void Fail(std::string_view what) {
  throw std::runtime_error(fmt::format("{}: {}", what, SDL_GetError()));
}

// OpenGL is loaded when a context opens and is not linked, so headless runs never load it.
struct Functions {
  static void* Find(const char* name) {
    void* address = SDL_GL_GetProcAddress(name);
    if (!address) Fail(fmt::format("OpenGL lacks {}", name));
    return address;
  }

#define LUMORA_GL(name) \
  decltype(&gl##name) name = reinterpret_cast<decltype(&gl##name)>(Find("gl" #name))
  LUMORA_GL(AttachShader);
  LUMORA_GL(BindAttribLocation);
  LUMORA_GL(BindBuffer);
  LUMORA_GL(BindTexture);
  LUMORA_GL(BlendFunc);
  LUMORA_GL(BufferData);
  LUMORA_GL(Clear);
  LUMORA_GL(ClearColor);
  LUMORA_GL(CompileShader);
  LUMORA_GL(CreateProgram);
  LUMORA_GL(CreateShader);
  LUMORA_GL(DeleteTextures);
  LUMORA_GL(Disable);
  LUMORA_GL(DrawElements);
  LUMORA_GL(Enable);
  LUMORA_GL(Finish);
  LUMORA_GL(EnableVertexAttribArray);
  LUMORA_GL(GenBuffers);
  LUMORA_GL(GenTextures);
  LUMORA_GL(GetProgramiv);
  LUMORA_GL(GetUniformLocation);
  LUMORA_GL(LinkProgram);
  LUMORA_GL(ReadPixels);
  LUMORA_GL(Scissor);
  LUMORA_GL(ShaderSource);
  LUMORA_GL(TexImage2D);
  LUMORA_GL(TexParameteri);
  LUMORA_GL(TexSubImage2D);
  LUMORA_GL(Uniform4f);
  LUMORA_GL(UseProgram);
  LUMORA_GL(VertexAttribPointer);
  LUMORA_GL(Viewport);
#undef LUMORA_GL
};

// What keeps the back of a frame in a texture, where OpenGL has it.
struct LayerFunctions {
  template <typename Function>
  static Function Find(const char* name) {
    return reinterpret_cast<Function>(SDL_GL_GetProcAddress(name));
  }

#define LUMORA_GL(name) decltype(&gl##name) name = Find<decltype(&gl##name)>("gl" #name)
  LUMORA_GL(BindFramebuffer);
  LUMORA_GL(BlitFramebuffer);
  LUMORA_GL(CheckFramebufferStatus);
  LUMORA_GL(DeleteFramebuffers);
  LUMORA_GL(FramebufferTexture2D);
  LUMORA_GL(GenFramebuffers);
#undef LUMORA_GL

  bool IsComplete() const {
    return SDL_GL_ExtensionSupported("GL_ARB_framebuffer_object") && BindFramebuffer &&
           BlitFramebuffer && CheckFramebufferStatus && DeleteFramebuffers &&
           FramebufferTexture2D && GenFramebuffers;
  }
};

// A texture and the part of it that a triangle samples.
struct Sampled {
  int texture = 0;
  Rect uv;
};

enum Attribute : GLuint { kPosition, kUv, kColor };

constexpr const char* kVertexShader = R"(#version 120
attribute vec4 position;
attribute vec2 uv;
attribute vec4 color;
varying vec2 at;
varying vec4 ink;
void main() {
  gl_Position = position;
  at = uv;
  ink = color;
})";

constexpr const char* kPlainShader = R"(#version 120
uniform sampler2D atlas;
varying vec2 at;
varying vec4 ink;
void main() { gl_FragColor = texture2D(atlas, at) * ink; })";

// Plain colours sample no texture.
constexpr const char* kColorShader = R"(#version 120
varying vec4 ink;
void main() { gl_FragColor = ink; })";

// The effect is hue in radians, saturation, value and flash. Hue turns about the grey axis.
constexpr const char* kEffectShader = R"(#version 120
uniform sampler2D atlas;
uniform vec4 effect;
varying vec2 at;
varying vec4 ink;
void main() {
  const vec3 axis = vec3(0.57735);
  vec4 texel = texture2D(atlas, at);
  vec3 rgb = texel.rgb * ink.rgb;
  rgb = mix(axis * dot(axis, rgb), rgb, cos(effect.x)) + cross(axis, rgb) * sin(effect.x);
  rgb = mix(vec3(dot(rgb, vec3(0.299, 0.587, 0.114))), rgb, effect.y) * effect.z;
  vec3 white = vec3(texel.a * max(max(ink.r, ink.g), max(ink.b, ink.a)));
  gl_FragColor = vec4(mix(clamp(rgb, vec3(0.0), white), white, effect.w), texel.a * ink.a);
})";

GLuint BuildProgram(const Functions& gl, const char* fragmentShader) {
  const GLuint program = gl.CreateProgram();
  for (const auto& [stage, source] : {std::pair(GL_VERTEX_SHADER, kVertexShader),
                                      std::pair(GL_FRAGMENT_SHADER, fragmentShader)}) {
    const GLuint shader = gl.CreateShader(stage);
    gl.ShaderSource(shader, 1, &source, nullptr);
    gl.CompileShader(shader);
    gl.AttachShader(program, shader);
  }
  gl.BindAttribLocation(program, kPosition, "position");
  gl.BindAttribLocation(program, kUv, "uv");
  gl.BindAttribLocation(program, kColor, "color");
  gl.LinkProgram(program);
  GLint linked = GL_FALSE;
  gl.GetProgramiv(program, GL_LINK_STATUS, &linked);
  if (!linked) throw std::runtime_error("OpenGL 2.1 shaders are not supported");
  return program;
}

// Video and the OpenGL driver stay for the rest of the process: drivers are slow to load, and leak
// when they are unloaded.
void StartVideo(bool visible) {
  if (!visible) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    // Without a loop to read SDL's quit event, an interrupt must keep its usual effect.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("cannot open a display");
  if (SDL_GL_LoadLibrary(nullptr) != 0) Fail("cannot load OpenGL");
}

const void* BufferOffset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }

}  // namespace

// Everything here goes with the context.
struct GlDevice::State {
  State() {
    for (const GLenum target : {GL_ARRAY_BUFFER, GL_ELEMENT_ARRAY_BUFFER}) {
      GLuint buffer = 0;
      gl.GenBuffers(1, &buffer);
      gl.BindBuffer(target, buffer);
    }
    using Vertex = DrawList::Vertex;
    const auto describe = [this](Attribute attribute, int count, GLenum type, size_t offset) {
      gl.EnableVertexAttribArray(attribute);
      gl.VertexAttribPointer(attribute, count, type, type != GL_FLOAT, sizeof(Vertex),
                             BufferOffset(offset));
    };
    describe(kPosition, 4, GL_FLOAT, offsetof(Vertex, position));
    describe(kUv, 2, GL_FLOAT, offsetof(Vertex, uv));
    describe(kColor, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));
    gl.Enable(GL_BLEND);
    gl.BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  }

  Functions gl;
  GLuint plainProgram = BuildProgram(gl, kPlainShader);
  GLuint colorProgram = BuildProgram(gl, kColorShader);
  GLuint effectProgram = BuildProgram(gl, kEffectShader);
  GLint effectUniform = gl.GetUniformLocation(effectProgram, "effect");
  std::vector<GLuint> textures;
  std::vector<glm::ivec2> textureSizes;
  std::vector<Pixel> readBack;

  // The layer: a texture as large as the screen that holds what the keeper holds, and where the
  // pixels under that lie in each texture.
  LayerFunctions layerGl;
  bool hasLayers = layerGl.IsComplete();
  GLuint layerFramebuffer = 0;
  GLuint layerTexture = 0;
  glm::ivec2 layerSize{0};
  LayerKeeper keeper;
  std::vector<Sampled> layerSamples;  // What its triangles sample.
  // Whether the last frame was drawn whole, with no layer.
  bool drawnWhole = true;
};

namespace {

// What the triangles of `ranges` sample, a triangle at a time: a page of the atlas holds many
// pictures, of which a few may be written while the others are kept.
void AddSampled(const DrawList& list, std::span<const IndexRange> ranges,
                std::vector<Sampled>& sampled) {
  for (size_t b = 0; b < list.Batches().size() && b < ranges.size(); ++b) {
    const DrawList::Batch& batch = list.Batches()[b];
    const uint32_t end = batch.firstIndex + std::min(ranges[b].end, batch.indexCount);
    for (uint32_t i = batch.firstIndex + ranges[b].begin; i + 3 <= end; i += 3) {
      Rect uv{Vec2(INFINITY), Vec2(-INFINITY)};
      for (uint32_t corner = i; corner < i + 3; ++corner) {
        const Vec2 at = list.Vertices()[list.Indices()[corner]].uv;
        uv = {glm::min(uv.min, at), glm::max(uv.max, at)};
      }
      sampled.push_back({batch.texture, uv});
    }
  }
}

}  // namespace

std::unique_ptr<GlDevice> GlDevice::OpenWindow(const std::string& title, glm::ivec2 size) {
  std::unique_ptr<GlDevice> device(new GlDevice);
  device->Open(title, size, true);
  return device;
}

std::unique_ptr<GlDevice> GlDevice::OpenOffscreen(glm::ivec2 size) {
  std::unique_ptr<GlDevice> device(new GlDevice);
  device->Open("", size, false);
  return device;
}

void GlDevice::Open(const std::string& title, glm::ivec2 size, bool visible) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) StartVideo(visible);
  // SDL falls back to drawing off screen by itself, which would leave the player with nothing.
  if (visible && !SDL_GetHint(SDL_HINT_VIDEODRIVER) &&
      std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen") {
    throw std::runtime_error("cannot open a window: there is no display");
  }

  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) {
    SDL_GL_SetAttribute(channel, 8);
  }
  const Uint32 flags =
      visible ? SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI : SDL_WINDOW_HIDDEN;
  m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                              size.y, SDL_WINDOW_OPENGL | flags);
  if (!m_window) Fail("cannot open a window");
  m_context = SDL_GL_CreateContext(m_window);
  if (!m_context) Fail("cannot start OpenGL");
  if (visible) SDL_GL_SetSwapInterval(1);
  m_state = std::make_unique<State>();
  SpreadRasterThreads();
  Prepare(Size());
}

GlDevice::~GlDevice() {
  if (m_context) SDL_GL_DeleteContext(m_context);
  if (m_window) SDL_DestroyWindow(m_window);
}

glm::ivec2 GlDevice::Size() const {
  glm::ivec2 size(0);
  SDL_GL_GetDrawableSize(m_window, &size.x, &size.y);
  return size;
}

void GlDevice::Apply(const Atlas::Changes& changes) {
  const Functions& gl = m_state->gl;
  std::vector<GLuint>& textures = m_state->textures;
  // The layer is drawn afresh when the pixels under it change.
  const auto dropLayer = [this] { m_state->keeper.DropLayer(); };
  if (changes.dropTextures) {
    gl.DeleteTextures(static_cast<GLsizei>(textures.size()), textures.data());
    textures.clear();
    m_state->textureSizes.clear();
    dropLayer();
  }
  for (const int released : changes.releasedTextures) {
    gl.DeleteTextures(1, &textures.at(released));
    textures[released] = 0;
  }
  for (const glm::ivec2 size : changes.newTextures) {
    m_state->textureSizes.push_back(size);
    gl.GenTextures(1, &textures.emplace_back());
    gl.BindTexture(GL_TEXTURE_2D, textures.back());
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                  nullptr);
  }
  for (const auto& [texture, position, bitmap] : changes.uploads) {
    if (m_state->keeper.HasLayer()) {
      const Vec2 size(m_state->textureSizes.at(texture));
      // Filtering reads a pixel beyond the edge of what it samples.
      const Rect changed{(Vec2(position) - 1.0f) / size,
                         (Vec2(position + glm::ivec2(bitmap.width, bitmap.height)) + 1.0f) / size};
      if (std::ranges::any_of(m_state->layerSamples, [&](const Sampled& sampled) {
            return sampled.texture == texture && changed.Overlaps(sampled.uv);
          })) {
        dropLayer();
      }
    }
    gl.BindTexture(GL_TEXTURE_2D, textures.at(texture));
    gl.TexSubImage2D(GL_TEXTURE_2D, 0, position.x, position.y, bitmap.width, bitmap.height, GL_RGBA,
                     GL_UNSIGNED_BYTE, bitmap.pixels.data());
  }
}

void GlDevice::Draw(const DrawList& list, const Atlas::Changes& changes) {
  SDL_GL_MakeCurrent(m_window, m_context);
  Apply(changes);

  const Functions& gl = m_state->gl;
  const glm::ivec2 size(list.ScreenSize());
  gl.Viewport(0, 0, size.x, size.y);
  const auto upload = [&gl](GLenum target, const auto& items) {
    gl.BufferData(target, std::span(items).size_bytes(), items.data(), GL_STREAM_DRAW);
  };
  upload(GL_ARRAY_BUFFER, list.Vertices());
  upload(GL_ELEMENT_ARRAY_BUFFER, list.Indices());

  DrawLayered(list);
}

size_t GlDevice::KeptTriangles() const { return m_state->keeper.HeldTriangles(); }

double GlDevice::FilledPixels(const DrawList& list) const {
  const State& state = *m_state;
  const FrameView frame = FrameView::Of(list);
  if (state.drawnWhole) return list.FilledPixels();
  const LayerKeeper::Plan& plan = state.keeper.LastPlan();
  const Vec2 size = list.ScreenSize();
  return LayerKeeper::FilledPixels(frame, plan.intoLayer) + (plan.copyLayer ? size.x * size.y : 0) +
         LayerKeeper::FilledPixels(frame, plan.onScreen);
}

void GlDevice::ClearScreen(const Color& background) {
  const Functions& gl = m_state->gl;
  gl.Disable(GL_SCISSOR_TEST);
  gl.ClearColor(background.r, background.g, background.b, 1);
  gl.Clear(GL_COLOR_BUFFER_BIT);
}

// The keeper decides what the layer holds; a frame is drawn whole where there can be none.
void GlDevice::DrawLayered(const DrawList& list) {
  State& state = *m_state;
  const glm::ivec2 size(list.ScreenSize());
  const auto drawWhole = [&] {
    state.drawnWhole = true;
    ClearScreen(list.Background());
    DrawBatches(list, {});
  };
  if (!state.hasLayers) return drawWhole();
  if (state.keeper.HasLayer() && state.layerSize != size) state.keeper.DropLayer();
  const LayerKeeper::Plan& plan = state.keeper.PlanFrame(FrameView::Of(list));
  state.drawnWhole = false;
  const LayerFunctions& layerGl = state.layerGl;
  if (!plan.intoLayer.empty()) {
    if (state.layerSize != size && !OpenLayer(size)) {
      state.keeper.DropLayer();
      return drawWhole();
    }
    layerGl.BindFramebuffer(GL_FRAMEBUFFER, state.layerFramebuffer);
    if (plan.beginLayer) {
      ClearScreen(list.Background());
      state.layerSamples.clear();
    }
    DrawBatches(list, plan.intoLayer);
    layerGl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    AddSampled(list, plan.intoLayer, state.layerSamples);
  }
  if (plan.copyLayer) {
    state.gl.Disable(GL_SCISSOR_TEST);
    layerGl.BindFramebuffer(GL_READ_FRAMEBUFFER, state.layerFramebuffer);
    layerGl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    layerGl.BlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT,
                            GL_NEAREST);
    layerGl.BindFramebuffer(GL_FRAMEBUFFER, 0);
  } else {
    ClearScreen(list.Background());
  }
  DrawBatches(list, plan.onScreen);
}

// A driver readies its pipeline for each way of drawing when that is first used, and again for
// the first frame drawn into a new texture as large as the screen. Done in a frame, that takes
// several frames' time (with software OpenGL on two cores, the first frame drawn and the first
// that fills the layer each took some 15 and 35 ms more than the next). So the layer is opened
// here, and each way of drawing onto the screen and into the layer is used once, on a triangle too
// small to cover a pixel; the copy of the layer goes to a corner that the first frame covers.
void GlDevice::Prepare(glm::ivec2 size) {
  State& state = *m_state;
  const Functions& gl = state.gl;
  const LayerFunctions& layerGl = state.layerGl;
  GLuint texture = 0;
  gl.GenTextures(1, &texture);
  gl.BindTexture(GL_TEXTURE_2D, texture);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Of a side that is a power of two, as the atlas's pages are.
  constexpr int kSide = 4;
  const std::vector<Pixel> clear(kSide * kSide);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSide, kSide, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                clear.data());
  const DrawList::Vertex corner[3] = {{.position = {-1, -1, 0, 1}},
                                      {.position = {-0.999F, -1, 0, 1}},
                                      {.position = {-1, -0.999F, 0, 1}}};
  const uint32_t indices[3] = {0, 1, 2};
  gl.BufferData(GL_ARRAY_BUFFER, sizeof(corner), corner, GL_STREAM_DRAW);
  gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(indices), indices, GL_STREAM_DRAW);
  gl.Viewport(0, 0, size.x, size.y);
  gl.Enable(GL_SCISSOR_TEST);
  gl.Scissor(0, 0, size.x, size.y);
  const auto drawEachWay = [&] {
    for (const bool blending : {true, false}) {
      blending ? gl.Enable(GL_BLEND) : gl.Disable(GL_BLEND);
      for (const GLuint program : {state.plainProgram, state.colorProgram, state.effectProgram}) {
        gl.UseProgram(program);
        gl.DrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_INT, BufferOffset(0));
      }
    }
  };
  drawEachWay();
  if (state.hasLayers && OpenLayer(size)) {
    layerGl.BindFramebuffer(GL_FRAMEBUFFER, state.layerFramebuffer);
    gl.BindTexture(GL_TEXTURE_2D, texture);
    drawEachWay();
    gl.Disable(GL_SCISSOR_TEST);
    layerGl.BindFramebuffer(GL_READ_FRAMEBUFFER, state.layerFramebuffer);
    layerGl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    layerGl.BlitFramebuffer(0, 0, kSide, kSide, 0, 0, kSide, kSide, GL_COLOR_BUFFER_BIT,
                            GL_NEAREST);
    layerGl.BindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  gl.Enable(GL_BLEND);
  gl.Finish();
  gl.DeleteTextures(1, &texture);
}

bool GlDevice::OpenLayer(glm::ivec2 size) {
  State& state = *m_state;
  const Functions& gl = state.gl;
  const LayerFunctions& layerGl = state.layerGl;
  if (state.layerFramebuffer == 0) {
    layerGl.GenFramebuffers(1, &state.layerFramebuffer);
    gl.GenTextures(1, &state.layerTexture);
  }
  gl.BindTexture(GL_TEXTURE_2D, state.layerTexture);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  layerGl.BindFramebuffer(GL_FRAMEBUFFER, state.layerFramebuffer);
  layerGl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                               state.layerTexture, 0);
  const bool complete = layerGl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  layerGl.BindFramebuffer(GL_FRAMEBUFFER, 0);
  // Without a layer that can be drawn to, every frame is drawn whole.
  state.hasLayers = complete;
  state.layerSize = complete ? size : glm::ivec2(0);
  return complete;
}

// Of each batch, the indices of `ranges`; each batch whole where `ranges` is empty.
void GlDevice::DrawBatches(const DrawList& list, std::span<const IndexRange> ranges) {
  const Functions& gl = m_state->gl;
  gl.Enable(GL_SCISSOR_TEST);
  // What covers all below it is written without blending, which a software rasteriser also takes
  // as leave to drop what it hides.
  bool blending = true;
  gl.Enable(GL_BLEND);
  for (size_t b = 0; b < list.Batches().size(); ++b) {
    const auto& [texture, clip, effect, firstIndex, indexCount, opaque] = list.Batches()[b];
    const uint32_t begin = ranges.empty() ? 0 : std::min(ranges[b].begin, indexCount);
    const uint32_t end = ranges.empty() ? indexCount : std::min(ranges[b].end, indexCount);
    if (end <= begin) continue;
    if (opaque == blending) {
      blending = !opaque;
      blending ? gl.Enable(GL_BLEND) : gl.Disable(GL_BLEND);
    }
    if (texture == DrawList::kNoTexture) {
      gl.UseProgram(m_state->colorProgram);
    } else if (effect == ColorEffect{}) {
      gl.UseProgram(m_state->plainProgram);
    } else {
      gl.UseProgram(m_state->effectProgram);
      gl.Uniform4f(m_state->effectUniform, glm::radians(effect.hue), effect.saturation,
                   effect.value, effect.flash);
    }
    if (texture != DrawList::kNoTexture) {
      gl.BindTexture(GL_TEXTURE_2D, m_state->textures.at(texture));
    }
    gl.Scissor(clip.x, clip.y, clip.z - clip.x, clip.w - clip.y);
    gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(end - begin), GL_UNSIGNED_INT,
                    BufferOffset((firstIndex + begin) * sizeof(uint32_t)));
  }
}

void GlDevice::Present() { SDL_GL_SwapWindow(m_window); }

void GlDevice::Finish() { m_state->gl.Finish(); }

Bitmap GlDevice::ReadPixels() {
  const glm::ivec2 size = Size();
  // OpenGL gives the bottom row first. Copying the rows over once is about twice as fast as
  // swapping them in place, and the buffer read into stays for the next time.
  std::vector<Pixel>& rows = m_state->readBack;
  rows.resize(static_cast<size_t>(size.x) * size.y);
  m_state->gl.ReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  Bitmap bitmap(size.x, size.y);
  for (int y = 0; y < size.y; ++y) {
    std::copy_n(&rows[static_cast<size_t>(size.y - 1 - y) * size.x], size.x, &bitmap.At(0, y));
  }
  return bitmap;
}

}  // namespace lumora
