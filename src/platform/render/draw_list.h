#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <glm/ext/vector_int4.hpp>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/base/geometry.h"
#include "platform/render/paint.h"
#include "platform/render/raster/bitmap.h"

namespace lumora {

class Atlas;
class Picture;
class TextLayout;
struct AtlasRegion;
struct PlacedGlyph;
struct TextPass;

// The area of the part of a triangle that lies within `rect`.
double AreaWithin(const std::array<Vec2, 3>& triangle, const Rect& rect);

// One frame as triangles, in the order in which they cover each other. Neighbours that share a
// texture, clip and effect become one batch.
//
// Positions are in the space of the last `SetTransform`, whose unit should be the design pixel:
// the corners of panels, shadows and type are measured in it.
class DrawList {
 public:
  struct Vertex {
    Vec4 position;  // After projection.
    Vec2 uv;
    Pixel color;
  };

  // The texture of a batch of plain colours, which samples none.
  static constexpr int kNoTexture = -1;

  struct Batch {
    int texture = 0;
    glm::ivec4 clip{0};  // Left, bottom, right and top in screen pixels.
    ColorEffect effect;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    bool opaque = false;  // Covers all below it, so it needs no blending.

    bool operator==(const Batch&) const = default;
  };

  // A place in the batches: after all those before `batch`, and the first `indices` of it.
  struct Place {
    size_t batch = 0;
    uint32_t indices = 0;

    auto operator<=>(const Place&) const = default;
  };

  struct MeshVertex {
    Vec2 position;
    Vec2 uv;  // From (0, 0) at the picture's bottom left to (1, 1).
    Color color{1, 1, 1, 1};
  };

  explicit DrawList(Atlas& atlas) : m_atlas(atlas) {}

  void SetTransform(const Mat4& localToWorld);

  // Multiplies the colour of all that follows.
  void SetTint(const Color& tint) { m_tint = tint; }
  const Color& GetTint() const { return m_tint; }

  // Stretches all that follows away from the screen's middle line, more towards the sides. Clips
  // stay straight. `x` runs from -1 at the left edge to 1 at the right.
  void SetBend(float amount) { m_bend = amount; }
  static constexpr float BendStretch(float x, float amount) { return 1 + amount * Clamp01(x * x); }

  // Until the matching `PopClip`, nothing is drawn outside the upright screen rectangle around
  // `rect`, nor outside the clips pushed before.
  void PushClip(const Rect& rect);
  void PopClip();

  // Fills `rect`. Panels and sliced pictures keep their corners; shadow and glow lie outside it.
  void DrawPicture(const Picture& picture, const Rect& rect, const Paint& paint = {});

  // Draws only the part within a fan of triangles about `fan[0]`, given from (0, 0) at the bottom
  // left of `rect` to (1, 1). This is how pictures are filled by an amount.
  void DrawPicturePart(const Picture& picture, const Rect& rect, std::span<const Vec2> fan,
                       const Paint& paint = {});

  // Three indices make a triangle. The picture has the detail of its natural size.
  void DrawMesh(const Picture& picture, std::span<const MeshVertex> vertices,
                std::span<const uint32_t> indices, const Paint& paint = {});

  void DrawText(const TextLayout& text, const Paint& paint = {});

  // For whoever puts a frame together.
  void BeginFrame(Vec2 screenSize);
  void SetView(const Mat4& worldToClip);
  void Clear(const Color& color);
  // Leaves out what opaque quads drawn later hide: a triangle that lies wholly under one is
  // dropped, and a batch of which large parts are hidden is drawn only within the rectangles that
  // show, each with only the triangles that meet it. What reaches the screen stays the same to
  // the pixel. Done once the frame is complete.
  void HideCovered();
  // The pixels that the batches fill from `from` up to `to`, counted once for each time they are
  // filled.
  double FilledPixels(Place from = {0, 0}, Place to = {SIZE_MAX, 0}) const;
  // The pixels that the triangles of `batch` from its index `begin` up to `end` fill, each within
  // the batch's clip, on a screen of `screenSize`.
  static double FilledPixels(std::span<const Vertex> vertices, std::span<const uint32_t> indices,
                             const Batch& batch, uint32_t begin, uint32_t end, Vec2 screenSize);
  // Where a projected position lies on a screen of `screenSize`, in pixels.
  static Vec2 OnScreen(const Vec4& position, Vec2 screenSize) {
    return (Vec2(position) / std::max(position.w, 1e-4f) + 1.0f) * screenSize / 2.0f;
  }
  Place End() const { return {m_batches.size(), 0}; }
  Vec2 ScreenSize() const { return m_screenSize; }
  const Color& Background() const { return m_background; }
  const std::vector<Vertex>& Vertices() const { return m_vertices; }
  const std::vector<uint32_t>& Indices() const { return m_indices; }
  const std::vector<Batch>& Batches() const { return m_batches; }

 private:
  struct Cell;

  Vec2 ToScreen(Vec2 local) const;
  Rect ScreenBounds(const Rect& rect) const;
  Vec2 SnappedToPixel(Vec2 local) const;
  bool IsVisible(const Rect& rect) const;
  Vec2 Magnification() const;
  Vec4 Ink(const Paint& paint) const;
  void ForEachCell(const Picture& picture, const Rect& rect, const Paint& paint, Vec4 ink,
                   auto draw);
  void DrawShaded(const Cell& cell, const AtlasRegion& region, const Paint& paint, bool opaque,
                  auto draw);
  // False when it drew nothing, and took no batch.
  bool DrawLetter(const PlacedGlyph& glyph, const TextPass& pass, const Paint& paint,
                  float magnification);

  void Use(int texture, const Paint& paint, bool opaque = false);
  void SetOpaque(bool opaque);
  // `texelUv` is the size of one texel in texture coordinates.
  bool HidesBelow(const Cell& cell, const Rect& opaqueUv, Vec2 texelUv) const;
  void AddVertex(Vec2 position, Vec2 uv, Vec4 color);
  void AddQuad(const Cell& cell, Vec4 bottomColor, Vec4 topColor);
  void AddStrip(const Cell& cell, Vec4 bottomColor, Vec4 topColor);
  void CloseFan(size_t vertexCount);
  Vec2 ScreenPoint(const Vertex& vertex) const;
  glm::ivec4 BatchFootprint(const Batch& batch) const;

  Atlas& m_atlas;
  Vec2 m_screenSize{0};
  Mat4 m_worldToClip{1};
  Mat4 m_localToClip{1};
  Color m_tint{1, 1, 1, 1};
  Color m_background{0, 0, 0, 1};
  float m_bend = 0;
  bool m_additive = false;
  // While a picture of one colour is drawn: that colour, which the vertices take in place of the
  // texture's.
  std::optional<Pixel> m_plain;
  // While the middle of a picture is drawn from its vertices' colours: what sampling would give,
  // from the bottom of a band to its top, which the vertices take in between by their height.
  struct Shade {
    float bottomY = 0, topY = 0;  // Local.
    Vec4 bottom{0}, top{0};
  };
  std::optional<Shade> m_shade;
  std::vector<glm::ivec4> m_clips;
  std::vector<Vertex> m_vertices;
  std::vector<uint32_t> m_indices;
  std::vector<Batch> m_batches;

  // What `HideCovered` works with, kept from frame to frame for its room.
  struct Hiding {
    struct Shown {
      bool whole = false;                             // The batch as it is.
      uint32_t begin = 0, end = 0;                    // Or the triangles of `kept` from here.
      std::optional<std::vector<glm::ivec4>> pieces;  // The clips it is drawn in, if not its own.
    };
    std::vector<Vec2> points;         // Of each vertex on the screen.
    std::vector<uint32_t> kept;       // Front to back.
    std::vector<uint32_t> triangles;  // The kept of the batch at hand, back to front.
    // At most as many as a cell has bits, each marked in the cells of the screen it overlaps.
    static constexpr int kCells = 16;
    void ClearCovers(Vec2 screenSize);
    glm::ivec2 CellOf(glm::ivec2 pixel) const;
    void AddCover(const glm::ivec4& cover, const Rect& quad);
    // Whether `quad` continues the quad of the last cover above or below, which then takes it in.
    bool JoinLast(const Rect& quad, const glm::ivec4& clip);
    void Mark(const glm::ivec4& cover, uint64_t bit);
    bool HeldByCover(const glm::ivec4& footprint) const;
    bool MeetsCover(const glm::ivec4& area) const;
    std::vector<glm::ivec4> covers;
    std::vector<Rect> coverQuads;  // Of each cover: the quad on the screen that fills it.
    std::array<uint64_t, kCells * kCells> coversByCell{};
    int cellShift = 0;         // A cell's side is 2 to this power, in pixels.
    std::vector<Shown> shown;  // Of each batch.
    std::vector<uint32_t> indices;
    std::vector<Batch> batches;
  };
  Hiding m_hiding;

  // The letters of a text as they were last drawn. Drawn again under the same transform, clip,
  // tint, bend and paint, while the atlas gives the same regions, they come out the same to the
  // bit, and are copied instead.
  struct DrawnText {
    // All that drawing a letter reads besides the layout and the atlas, bit for bit.
    using State = std::array<uint32_t, 36>;
    // Letters of one texture in a row, four vertices each.
    struct Run {
      int texture = 0;
      uint32_t vertexCount = 0;
    };
    State state{};
    uint64_t atlasGeneration = 0;
    int64_t frame = 0;    // Last drawn.
    bool isKept = false;  // False for a text with pictures in it, which draws them afresh.
    std::vector<Run> runs;
    std::vector<Vertex> vertices;
  };
  DrawnText::State TextState(const Paint& paint) const;
  void DrawAgain(const DrawnText& drawn, const Paint& paint);
  std::unordered_map<uint64_t, DrawnText> m_drawnTexts;  // By the layout's id.
  int64_t m_frame = 0;
};

}  // namespace lumora
