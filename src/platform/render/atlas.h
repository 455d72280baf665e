#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <glm/ext/vector_int2.hpp>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/render/raster/bitmap.h"
#include "platform/render/raster/fonts.h"
#include "platform/render/raster/rasterize.h"
#include "platform/render/text_style.h"

namespace lumora {

struct AtlasRegion {
  int texture = 0;
  Vec2 uvBottomLeft{0};
  Vec2 uvTopRight{0};
  Vec2 pixels{0};   // Its size; zero when there is nothing to draw.
  float scale = 1;  // Pixels to a design pixel, or to an em.
  int margin = 0;   // Of a picture: the pixels on each side that hold only shadow and glow.
  Vec2 topLeft{0};  // Of a letter: in pixels from the pen.
  // Of a picture: how far in from each side a part must lie to be opaque when filtered, in pixels;
  // -1 when no part is. Such a part hides whatever lies below it.
  int opaqueInset = -1;
  // Of a picture all of one colour, gutter included: that colour, which it shows wherever it is
  // sampled.
  std::optional<Pixel> plain;

  // A stretch of rows, in pixels from the top of a picture's raster, over which what sampling gives
  // varies evenly from `topColor` to `bottomColor`, premultiplied.
  struct Band {
    float top = 0, bottom = 0;
    Vec4 topColor{0}, bottomColor{0};
  };
  // Of a picture whose middle, the part of its raster that the middle of its slices samples, has
  // opaque rows of one colour each that vary evenly from the top down, within a step of 1, in a
  // few bands:
  // those bands, from the top. Such a middle is drawn from its vertices' colours.
  std::vector<Band> middleBands;
};

// Rasterises pictures and letters when they are first drawn, about as large as they appear, and
// packs them into a few large textures. It only lists the pixels to upload, and needs no GPU.
//
// A display's atlas rasterises on a thread of its own, so that no frame waits for it: until a
// raster is ready, the nearest size of the same picture or letter that is ready is drawn, or
// nothing. What is asked for while `SetPreparingAhead` holds (behind the loading screen) also gets
// the next size up, through which a symbol that grows passes. A picture that is looked at waits for
// its rasters.
class Atlas {
 public:
  enum class Rasterizing { InBackground, BeforeDrawing };

  struct Upload {
    int texture = 0;
    glm::ivec2 position{0};
    Bitmap bitmap;
  };

  struct Changes {
    bool dropTextures = false;  // Comes first.
    // Given up for good: the device may free them. Their numbers are not given again until the
    // textures are dropped.
    std::vector<int> releasedTextures;
    std::vector<glm::ivec2> newTextures;  // Their sizes. Textures are numbered from 0.
    std::vector<Upload> uploads;
  };

  explicit Atlas(Fonts& fonts, Rasterizing rasterizing = Rasterizing::BeforeDrawing);
  ~Atlas();
  Atlas(const Atlas&) = delete;

  // From now on. What is being rasterised in the background is waited for before the next frame.
  void SetRasterizing(Rasterizing rasterizing);
  // Whether rasters that some atlas was asked for are still being painted.
  static bool IsAnyRasterizing();
  static void SetPreparingAhead(bool ahead);

  // `picture` over `size` design pixels, with about `scale` pixels to each.
  const AtlasRegion& PictureRegion(const Picture& picture, Vec2 size, float scale);

  // A letter of about `pixelSize` pixels an em, grown by `outline` ems.
  const AtlasRegion& LetterRegion(char32_t letter, FontWeight weight, float pixelSize,
                                  float outline);

  // Call between frames. When the textures have outgrown their budget, those that have not been
  // drawn from for a while are given up, and what comes next is packed into them again; when all
  // are in use, the budget grows instead. Textures given up are released once the atlas would
  // otherwise hold more than its budget, so it never holds more than the budget or what is in
  // use. Holding twice the budget, it starts afresh. What is still in use then comes back as it is
  // drawn.
  void Trim();

  // Changes whenever what `PictureRegion` or `LetterRegion` give may have changed: while it stays
  // the same, the same questions get the same answers.
  uint64_t Generation() const { return m_generation; }
  // What a region of `texture` being drawn marks, for one drawn without being asked for again.
  void MarkUsed(int texture) { m_textures[texture].lastUsed = m_frame; }

  // The pixels of the textures it holds, given up or not, and of those in use.
  int64_t TexturePixels() const { return m_texturePixels; }
  int64_t PixelsInUse() const;

  Changes TakeChanges();

 private:
  class Painter;

  // A row of regions of about one height, filled from the left.
  struct Shelf {
    int texture = 0;
    glm::ivec2 next{0};
    int height = 0;
  };

  struct Texture {
    glm::ivec2 size{0};
    int64_t lastUsed = 0;  // The frame.
    bool isFree = false;
    bool isReleased = false;  // Also free, and of no size.
  };

  using Key = std::array<uint64_t, 3>;

  const AtlasRegion& Used(const AtlasRegion& region);
  // These take bitmaps already padded with their gutters.
  AtlasRegion AddPicture(Raster raster, float rasterScale, int opaqueInset,
                         std::vector<AtlasRegion::Band> middleBands);
  AtlasRegion AddLetter(Fonts::Glyph glyph, int size);
  void KeepToBudget();
  // Packs what the painter has finished.
  void TakeFinished();
  const AtlasRegion& NearestPicture(const Key& wanted);
  const AtlasRegion& NearestLetter(const Key& wanted, float outline);
  AtlasRegion Add(Bitmap padded);
  Shelf& ShelfFor(glm::ivec2 size);
  int AddTexture(glm::ivec2 size);
  bool FreeUnused();
  void ReleaseBeyond(int64_t budget);
  void StartAfresh();

  Fonts& m_fonts;
  // Looked up for every picture and letter of every frame.
  struct KeyHash {
    size_t operator()(const Key& key) const {
      constexpr uint64_t kOdd = 0x9e3779b97f4a7c15;
      return std::hash<uint64_t>()((key[0] * kOdd ^ key[1]) * kOdd ^ key[2]);
    }
  };
  using Regions = std::unordered_map<Key, AtlasRegion, KeyHash>;

  Regions m_pictures;  // Id, size, level.
  Regions m_letters;   // Letter, weight, size and outline.
  // What stands in for a raster still being painted, until anything is packed or given up: the
  // search, and asking the painter again, would otherwise run for it every frame. Null for nothing
  // yet.
  using Nearest = std::unordered_map<Key, const AtlasRegion*, KeyHash>;
  Nearest m_nearestPictures;
  Nearest m_nearestLetters;
  std::vector<Shelf> m_shelves;
  std::vector<Texture> m_textures;
  int64_t m_frame = 0;
  uint64_t m_generation = 0;
  int64_t m_texturePixels = 0;  // Free ones included.
  int64_t m_budget = 0;
  bool m_justTrimmed = false;
  Changes m_changes;
  Rasterizing m_rasterizing;
  std::unique_ptr<Painter> m_painter;  // Only while rasterising in the background.
};

}  // namespace lumora
