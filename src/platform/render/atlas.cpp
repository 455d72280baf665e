#include "platform/render/atlas.h"

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_set>
#include <utility>

#include "platform/render/picture.h"
#include "platform/render/raster/bands.h"

namespace lumora {
namespace {

constexpr int kPageSide = 2048;
constexpr int kLargestSharedHeight = kPageSide / 3;
constexpr int64_t kLeastBudget = int64_t{8} * kPageSide * kPageSide;
constexpr float kLargestRasterSide = 2560;
constexpr int kLargestLetter = 400;
// A texture not drawn from in this many frames may be given up.
constexpr int64_t kUnusedFrames = 30;
// How far from the wanted size a stand-in may be: three octaves either way.
constexpr int kFarthestLevels = 6;
constexpr int kFarthestLetterSteps = 12;
// The painter pauses while this many pixels it has finished wait to be packed, so that a long frame
// (a game being loaded) never has every raster of a screen in memory at once.
constexpr int64_t kMostPixelsWaiting = int64_t{2} << 20;
// Once it has painted this many pixels and has nothing left to paint, the painter hands the pages
// that the heaps keep free back to the system.
constexpr int64_t kPixelsBeforeGivingBack = int64_t{4} << 20;
// What grows on screen (a symbol on a win) is small; a backdrop a step larger would take some
// 15 MB, and several times that while its layers are painted.
constexpr float kLargestPaintedAhead = 1024 * 1024;

// Rasters asked for and not yet painted, by all atlases.
std::atomic<int> g_painting = 0;
std::atomic<bool> g_preparingAhead = false;

// Rasters come in steps of the square root of two, so that what grows or shrinks on screen needs
// only a few. A little enlargement does not show.
int LevelOf(float scale) {
  constexpr float kTolerance = 0.3f, kSmallest = 0.25f, kLargest = 16;
  return static_cast<int>(
      std::ceil(2 * std::log2(std::clamp(scale, kSmallest, kLargest)) - kTolerance));
}

float ScaleOf(int level) { return std::exp2(level / 2.0f); }

int LevelIn(const std::array<uint64_t, 3>& key) {
  return static_cast<int>(static_cast<int64_t>(key[2]));
}

// What `std::lround` gives for a size, which is never negative, without a call into the maths
// library for every letter of every frame: a float plus a half is exact as a double.
int RoundedSize(float size) { return static_cast<int>(static_cast<double>(size) + 0.5); }

// Letters are sharpest at their exact size, which matters only while they are small.
int LetterSize(float pixelSize) {
  constexpr float kExactUpTo = 32;
  const float size = std::clamp<float>(pixelSize, 4, kLargestLetter);
  if (size <= kExactUpTo) return RoundedSize(size);
  return RoundedSize(std::exp2(std::ceil(4 * std::log2(size) - 0.1f) / 4));
}

// Two numbers in one part of a key.
uint64_t Paired(int high, int low) {
  return uint64_t{static_cast<uint32_t>(high)} << 32 | static_cast<uint32_t>(low);
}

int GrownBy(float outline, int size) {
  return outline > 0 ? std::max(1, RoundedSize(std::min(outline, 1.0f) * size)) : 0;
}

const AtlasRegion kNothingYet;

// Repeats the edge pixels outwards, so that filtering never reaches a neighbour.
Bitmap WithGutter(const Bitmap& bitmap) {
  Bitmap padded(bitmap.width + 2, bitmap.height + 2);
  for (int y = 0; y < padded.height; ++y) {
    const Pixel* row = &bitmap.At(0, std::clamp(y - 1, 0, bitmap.height - 1));
    padded.At(0, y) = row[0];
    std::copy_n(row, bitmap.width, &padded.At(1, y));
    padded.At(padded.width - 1, y) = row[bitmap.width - 1];
  }
  return padded;
}

// Plain rectangles and files may be laid side by side, and must leave no seam.
bool HasHardEdges(const Art& art) {
  return art.kind == Art::Kind::Image || (art.kind == Art::Kind::Panel && art.radius == 0);
}

// An empty pixel all round lets the edge be filtered when it is turned or lies between pixels.
void Soften(Raster& raster) {
  Bitmap padded(raster.bitmap.width + 2, raster.bitmap.height + 2);
  Composite(padded, raster.bitmap, 1, 1);
  raster = {std::move(padded), raster.margin + 1};
}

// Files and emoji have no more detail than their own pixels, and a halo has none to speak of.
float MostUsefulScale(const Art& art, Vec2 size) {
  constexpr float kEmojiSide = 384, kHaloSide = 256;
  const float longest = std::max(size.x, size.y);
  if (art.kind == Art::Kind::Halo) return kHaloSide / longest;
  if (art.kind == Art::Kind::Emoji) return kEmojiSide / longest;
  const float limit = kLargestRasterSide / (longest + 2 * art.Margin());
  return art.kind == Art::Kind::Image ? std::min(limit, 1.0f) : limit;
}

Raster RasterOf(const Art& art, Vec2 size, float scale, Fonts& fonts) {
  Raster raster = Rasterize(art, size, scale, fonts);
  if (!HasHardEdges(art)) Soften(raster);
  return raster;
}

// How far in from each side of a padded bitmap all pixels are opaque, -1 where that leaves nothing.
// Counted from the outer edge of the gutter, it is also how far in from the inner edge a filtered
// part must lie, as filtering reaches a pixel further.
int OpaqueInset(const Bitmap& padded) {
  const int width = padded.width, height = padded.height;
  int inset = 0;
  for (int y = 0; y < height; ++y) {
    const Pixel* row = &padded.At(0, y);
    const int fromEdgeY = std::min(y, height - 1 - y);
    if (fromEdgeY < inset) continue;  // Already outside the part that must be opaque.
    for (int x = 0; x < width; ++x) {
      if (row[x].a == 255) continue;
      inset = std::max(inset, std::min({fromEdgeY, x, width - 1 - x}) + 1);
    }
  }
  return 2 * inset >= std::min(width, height) ? -1 : inset;
}

// The colour of a padded bitmap whose pixels are all the same, which filtering leaves as it is.
std::optional<Pixel> PlainColor(const Bitmap& padded) {
  if (padded.IsEmpty()) return std::nullopt;
  const Pixel first = padded.pixels.front();
  if (!std::ranges::all_of(padded.pixels, [&](const Pixel& pixel) { return pixel == first; }))
    return std::nullopt;
  return first;
}

// How far the middle of a picture's raster lies in from each side, in its pixels, as a draw list
// slices it: a picture stretched whole is all middle.
Vec2 MiddleBorder(const Art& art, Vec2 size, float scale, const Raster& raster) {
  const Vec2 border = art.SlicedBorder(size);
  return border == Vec2(0) ? Vec2(0) : border * scale + static_cast<float>(raster.margin);
}

// The bands of the middle of a picture's padded raster, which lies `border` pixels in from each
// side of the raster within its gutter; none unless its rows are opaque, of one colour each, and
// vary evenly in at most a few bands. Filtering reaches half a pixel beyond the middle, so the rows
// and columns it reaches count too.
std::vector<AtlasRegion::Band> MiddleBands(const Bitmap& padded, Vec2 border) {
  constexpr size_t kMostBands = 16;
  constexpr float kStep = 0.501f;  // Of 255, with room for rounding.
  const int width = padded.width - 2, height = padded.height - 2;
  if (!(2 * border.x < static_cast<float>(width) && 2 * border.y < static_cast<float>(height)))
    return {};
  // The first and the last pixel reached, counted in the padded raster.
  const auto reached = [](float from, float to, int size) {
    const auto at = [&](float edge) {
      return std::clamp(static_cast<int>(std::floor(edge - 0.5f)), -1, size) + 1;
    };
    return std::pair(at(from), std::min(at(to) + 1, size + 1));
  };
  const auto [left, right] = reached(border.x, static_cast<float>(width) - border.x, width);
  const auto [top, bottom] = reached(border.y, static_cast<float>(height) - border.y, height);
  std::vector<Vec4> rows;
  for (int y = top; y <= bottom; ++y) {
    const Pixel* row = &padded.At(0, y);
    const Pixel first = row[left];
    // Blending would make more of a step in what lies below a translucent one.
    if (first.a != 255 ||
        !std::all_of(row + left + 1, row + right + 1, [&](Pixel p) { return p == first; }))
      return {};
    rows.emplace_back(first.r, first.g, first.b, first.a);
  }
  // Each band runs from a row to the furthest later one such that the line through their colours
  // lies within a step of every row between them.
  std::vector<AtlasRegion::Band> bands;
  const auto middleOf = [&](size_t row) { return static_cast<float>(top + row) - 0.5f; };
  for (size_t start = 0; start + 1 < rows.size();) {
    Vec4 low(-INFINITY), high(INFINITY);  // Of the slope, that the rows between allow.
    size_t end = start + 1;
    for (size_t next = start + 1; next < rows.size(); ++next) {
      const auto rise = static_cast<float>(next - start);
      const Vec4 slope = (rows[next] - rows[start]) / rise;
      if (glm::all(glm::greaterThanEqual(slope, low) && glm::lessThanEqual(slope, high)))
        end = next;
      low = glm::max(low, (rows[next] - kStep - rows[start]) / rise);
      high = glm::min(high, (rows[next] + kStep - rows[start]) / rise);
      if (glm::any(glm::greaterThan(low, high))) break;
    }
    if (bands.size() == kMostBands) return {};
    bands.push_back({middleOf(start), middleOf(end), rows[start] / 255.0f, rows[end] / 255.0f});
    start = end;
  }
  return bands;
}

}  // namespace

// Paints the rasters that were asked for, one after another, on a thread of its own. It hands each
// back whole; only the atlas packs them.
class Atlas::Painter {
 public:
  struct Job {
    Key key{};
    bool isLetter = false;
    Picture picture;  // A picture's: over `size` design pixels at `scale`.
    Vec2 size{0};
    float scale = 1;
    char32_t letter = 0;  // A letter's.
    FontWeight weight{};
    int letterSize = 0;
    int grown = 0;
  };

  // Padded with their gutters here, so that the main thread only packs them.
  struct Finished {
    Job job;
    Raster raster;
    int opaqueInset = -1;
    std::vector<AtlasRegion::Band> middleBands;
    Fonts::Glyph glyph;
  };

  Painter() : m_thread([this] { Run(); }) {}

  Painter(const Painter&) = delete;

  ~Painter() {
    {
      const std::scoped_lock lock(m_mutex);
      m_stopping = true;
      g_painting -= static_cast<int>(m_todo.size());
      m_todo.clear();
    }
    m_wake.notify_all();
    m_thread.join();
  }

  // Only the atlas's own thread asks, and takes.
  bool IsAsked(const Key& key, bool isLetter) const {
    return (isLetter ? m_askedLetters : m_askedPictures).contains(key);
  }

  void Ask(Job job) {
    (job.isLetter ? m_askedLetters : m_askedPictures).insert(job.key);
    ++g_painting;
    {
      const std::scoped_lock lock(m_mutex);
      m_todo.push_back(std::move(job));
    }
    m_wake.notify_one();
  }

  std::vector<Finished> TakeFinished() {
    std::vector<Finished> finished;
    {
      const std::scoped_lock lock(m_mutex);
      finished = std::exchange(m_finished, {});
      m_pixelsWaiting = 0;
    }
    m_wake.notify_one();
    for (const Finished& each : finished) {
      (each.job.isLetter ? m_askedLetters : m_askedPictures).erase(each.job.key);
    }
    return finished;
  }

  // Takes in what is finished meanwhile, as the painter may be waiting for that.
  void WaitUntilIdle(const std::function<void()>& takeFinished) {
    std::unique_lock lock(m_mutex);
    while (!m_idle.wait_for(lock, std::chrono::milliseconds(1),
                            [&] { return m_todo.empty() && !m_isBusy; })) {
      lock.unlock();
      takeFinished();
      lock.lock();
    }
  }

 private:
  void Run() {
    RunBelowTheMainThread();
    while (true) {
      Job job;
      {
        std::unique_lock lock(m_mutex);
        m_wake.wait(lock, [&] {
          return m_stopping || (!m_todo.empty() && m_pixelsWaiting < kMostPixelsWaiting);
        });
        if (m_stopping) return;
        job = std::move(m_todo.front());
        m_todo.pop_front();
        m_isBusy = true;
      }
      Finished finished = Paint(std::move(job));
      const int64_t pixels = PixelsOf(finished);
      bool isLast = false;
      {
        const std::scoped_lock lock(m_mutex);
        m_pixelsWaiting += pixels;
        m_finished.push_back(std::move(finished));
        isLast = m_todo.empty();
      }
      // A screen's rasters and what painting them took are mostly freed by now, in small blocks
      // that the heaps would keep.
      m_paintedSinceGivingBack += pixels;
      if (isLast && m_paintedSinceGivingBack >= kPixelsBeforeGivingBack) {
        m_paintedSinceGivingBack = 0;
        malloc_trim(0);
      }
      {
        const std::scoped_lock lock(m_mutex);
        m_isBusy = false;
      }
      --g_painting;
      m_idle.notify_all();
    }
  }

  static int64_t PixelsOf(const Finished& finished) {
    const Bitmap& bitmap = finished.job.isLetter ? finished.glyph.coverage : finished.raster.bitmap;
    return int64_t{bitmap.width} * bitmap.height;
  }

  Finished Paint(Job job) {
    Finished finished{.job = std::move(job)};
    const Job& asked = finished.job;
    if (asked.isLetter) {
      finished.glyph =
          m_fonts.RenderLetter(asked.letter, asked.weight, asked.letterSize, asked.grown);
      finished.glyph.coverage = WithGutter(finished.glyph.coverage);
    } else {
      const Art& art = asked.picture.GetArt();
      finished.raster = RasterOf(art, asked.size, asked.scale, m_fonts);
      finished.raster.bitmap = WithGutter(finished.raster.bitmap);
      finished.opaqueInset = OpaqueInset(finished.raster.bitmap);
      finished.middleBands = MiddleBands(
          finished.raster.bitmap, MiddleBorder(art, asked.size, asked.scale, finished.raster));
    }
    return finished;
  }

  Fonts m_fonts;  // Its own, so that measuring on the main thread never waits for it.
  std::unordered_set<Key, KeyHash> m_askedPictures;
  std::unordered_set<Key, KeyHash> m_askedLetters;
  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::condition_variable m_idle;
  std::deque<Job> m_todo;
  std::vector<Finished> m_finished;
  int64_t m_pixelsWaiting = 0;           // In `m_finished`.
  int64_t m_paintedSinceGivingBack = 0;  // Only the painting thread's.
  bool m_isBusy = false;
  bool m_stopping = false;
  std::thread m_thread;  // Last, so that it starts once all the rest is there.
};

Atlas::Atlas(Fonts& fonts, Rasterizing rasterizing) : m_fonts(fonts), m_rasterizing(rasterizing) {
  if (rasterizing == Rasterizing::InBackground) m_painter = std::make_unique<Painter>();
}

Atlas::~Atlas() = default;

void Atlas::SetRasterizing(Rasterizing rasterizing) {
  if (rasterizing == m_rasterizing) return;
  m_rasterizing = rasterizing;
  if (rasterizing == Rasterizing::InBackground) {
    m_painter = std::make_unique<Painter>();
    return;
  }
  m_painter->WaitUntilIdle([this] { TakeFinished(); });
  TakeFinished();
  m_painter.reset();
  // The stand-ins stood for rasters that this painter was asked for.
  ++m_generation;
  m_nearestPictures.clear();
  m_nearestLetters.clear();
}

bool Atlas::IsAnyRasterizing() { return g_painting > 0; }

void Atlas::SetPreparingAhead(bool ahead) { g_preparingAhead = ahead; }

const AtlasRegion& Atlas::PictureRegion(const Picture& picture, Vec2 size, float scale) {
  const Art& art = picture.GetArt();
  const float mostUseful = MostUsefulScale(art, size);
  const int level = LevelOf(std::min(scale, mostUseful));
  const auto keyOf = [&](int level) {
    return Key{picture.Id(), Paired(static_cast<int>(size.x), static_cast<int>(size.y)),
               static_cast<uint64_t>(level)};
  };
  const auto find = [&](int level) -> const AtlasRegion* {
    for (const int usable : {level, level + 1}) {
      if (const auto found = m_pictures.find(keyOf(usable)); found != m_pictures.end()) {
        return &found->second;
      }
    }
    return nullptr;
  };
  if (const AtlasRegion* found = find(level)) return Used(*found);
  const auto rasterScaleOf = [&](int level) { return std::min(ScaleOf(level), mostUseful); };

  if (!m_painter) {
    Raster raster = RasterOf(art, size, rasterScaleOf(level), m_fonts);
    raster.bitmap = WithGutter(raster.bitmap);
    const int inset = OpaqueInset(raster.bitmap);
    std::vector<AtlasRegion::Band> bands =
        MiddleBands(raster.bitmap, MiddleBorder(art, size, rasterScaleOf(level), raster));
    return Used(m_pictures[keyOf(level)] =
                    AddPicture(std::move(raster), rasterScaleOf(level), inset, std::move(bands)));
  }
  // Asked for already and still being painted: the stand-in found then is drawn again.
  if (const auto known = m_nearestPictures.find(keyOf(level));
      known != m_nearestPictures.end() && !g_preparingAhead) {
    return known->second ? Used(*known->second) : kNothingYet;
  }
  const auto ask = [&](int level) {
    if (m_painter->IsAsked(keyOf(level), false)) return;
    m_painter->Ask(
        {.key = keyOf(level), .picture = picture, .size = size, .scale = rasterScaleOf(level)});
  };
  ask(level);
  // A step larger is worth having only where it holds more detail, and for what may grow.
  const auto pixelsAt = [&](int level) {
    const Vec2 side = (size + 2 * art.Margin()) * rasterScaleOf(level);
    return side.x * side.y;
  };
  if (g_preparingAhead && ScaleOf(level) < mostUseful && !find(level + 1) &&
      pixelsAt(level + 1) <= kLargestPaintedAhead) {
    ask(level + 1);
  }
  return NearestPicture(keyOf(level));
}

const AtlasRegion& Atlas::LetterRegion(char32_t letter, FontWeight weight, float pixelSize,
                                       float outline) {
  const int size = LetterSize(pixelSize);
  const int grown = GrownBy(outline, size);
  const Key key{letter, static_cast<uint64_t>(weight), Paired(size, grown)};
  if (const auto found = m_letters.find(key); found != m_letters.end()) {
    return Used(found->second);
  }
  if (!m_painter) {
    Fonts::Glyph glyph = m_fonts.RenderLetter(letter, weight, size, grown);
    glyph.coverage = WithGutter(glyph.coverage);
    return Used(m_letters[key] = AddLetter(std::move(glyph), size));
  }
  if (const auto known = m_nearestLetters.find(key); known != m_nearestLetters.end()) {
    return known->second ? Used(*known->second) : kNothingYet;
  }
  if (!m_painter->IsAsked(key, true)) {
    m_painter->Ask({.key = key,
                    .isLetter = true,
                    .letter = letter,
                    .weight = weight,
                    .letterSize = size,
                    .grown = grown});
  }
  return NearestLetter(key, outline);
}

AtlasRegion Atlas::AddPicture(Raster raster, float rasterScale, int opaqueInset,
                              std::vector<AtlasRegion::Band> middleBands) {
  ++m_generation;
  const std::optional<Pixel> plain = PlainColor(raster.bitmap);
  AtlasRegion region = Add(std::move(raster.bitmap));
  if (region.pixels.x > 0) {
    region.opaqueInset = opaqueInset;
    region.plain = plain;
    if (!plain) region.middleBands = std::move(middleBands);
  }
  region.scale = rasterScale;
  region.margin = raster.margin;
  return region;
}

AtlasRegion Atlas::AddLetter(Fonts::Glyph glyph, int size) {
  ++m_generation;
  AtlasRegion region = Add(std::move(glyph.coverage));
  region.scale = static_cast<float>(size);
  region.topLeft = glyph.topLeft;
  return region;
}

void Atlas::TakeFinished() {
  if (!m_painter) return;
  std::vector<Painter::Finished> done = m_painter->TakeFinished();
  if (done.empty()) return;
  ++m_generation;
  m_nearestPictures.clear();
  m_nearestLetters.clear();
  for (Painter::Finished& finished : done) {
    const Painter::Job& job = finished.job;
    if (job.isLetter) {
      m_letters[job.key] = AddLetter(std::move(finished.glyph), job.letterSize);
    } else {
      m_pictures[job.key] = AddPicture(std::move(finished.raster), job.scale, finished.opaqueInset,
                                       std::move(finished.middleBands));
    }
  }
}

// The closest size there is, by level; the larger one when two are as close.
const AtlasRegion& Atlas::NearestPicture(const Key& wanted) {
  const auto [known, isNew] = m_nearestPictures.try_emplace(wanted, nullptr);
  if (!isNew) return known->second ? Used(*known->second) : kNothingYet;
  const int level = LevelIn(wanted);
  for (int distance = 1; distance <= kFarthestLevels; ++distance) {
    for (const int other : {level + distance, level - distance}) {
      const auto found = m_pictures.find({wanted[0], wanted[1], static_cast<uint64_t>(other)});
      if (found != m_pictures.end()) return Used(*(known->second = &found->second));
    }
  }
  return kNothingYet;
}

const AtlasRegion& Atlas::NearestLetter(const Key& wanted, float outline) {
  const auto [known, isNew] = m_nearestLetters.try_emplace(wanted, nullptr);
  if (!isNew) return known->second ? Used(*known->second) : kNothingYet;
  const auto size = static_cast<int>(wanted[2] >> 32);
  int lastUp = size, lastDown = size;
  for (int step = 1; step <= kFarthestLetterSteps; ++step) {
    const float factor = std::exp2(static_cast<float>(step) / 8);
    for (int* last : {&lastUp, &lastDown}) {
      const int other = LetterSize(last == &lastUp ? static_cast<float>(size) * factor
                                                   : static_cast<float>(size) / factor);
      if (other == *last) continue;
      *last = other;
      const auto found =
          m_letters.find({wanted[0], wanted[1], Paired(other, GrownBy(outline, other))});
      if (found != m_letters.end()) return Used(*(known->second = &found->second));
    }
  }
  return kNothingYet;
}

void Atlas::Trim() {
  ++m_frame;
  KeepToBudget();
  TakeFinished();
}

void Atlas::KeepToBudget() {
  // A screen that needs more than the budget by itself must not start afresh every frame.
  if (std::exchange(m_justTrimmed, false)) m_budget = 2 * m_texturePixels;
  const int64_t budget = std::max(m_budget, kLeastBudget);
  if (m_texturePixels > 2 * budget) return StartAfresh();
  if (PixelsInUse() > budget) {
    // Rasterising what is on screen all over again would take one long frame.
    if (!FreeUnused() || PixelsInUse() > budget) m_budget = 2 * PixelsInUse();
  }
  ReleaseBeyond(std::max(m_budget, kLeastBudget));
}

// Those given up longest ago go first.
void Atlas::ReleaseBeyond(int64_t budget) {
  while (m_texturePixels > budget) {
    Texture* oldest = nullptr;
    for (Texture& texture : m_textures) {
      if (texture.isFree && !texture.isReleased && (!oldest || texture.lastUsed < oldest->lastUsed))
        oldest = &texture;
    }
    if (!oldest) return;
    m_texturePixels -= int64_t{oldest->size.x} * oldest->size.y;
    *oldest = {.isFree = true, .isReleased = true};
    m_changes.releasedTextures.push_back(static_cast<int>(oldest - m_textures.data()));
  }
}

const AtlasRegion& Atlas::Used(const AtlasRegion& region) {
  if (region.pixels.x > 0) m_textures[region.texture].lastUsed = m_frame;
  return region;
}

int64_t Atlas::PixelsInUse() const {
  int64_t pixels = 0;
  for (const Texture& texture : m_textures) {
    if (!texture.isFree) pixels += int64_t{texture.size.x} * texture.size.y;
  }
  return pixels;
}

// Their regions are forgotten, and their pixels stay until they are written over.
bool Atlas::FreeUnused() {
  bool freed = false;
  for (Texture& texture : m_textures) {
    if (!texture.isFree && texture.lastUsed + kUnusedFrames <= m_frame)
      freed = texture.isFree = true;
  }
  if (!freed) return false;
  ++m_generation;
  m_nearestPictures.clear();
  m_nearestLetters.clear();
  const auto isFreed = [&](const auto& entry) { return m_textures[entry.second.texture].isFree; };
  std::erase_if(m_pictures, isFreed);
  std::erase_if(m_letters, isFreed);
  std::erase_if(m_shelves, [&](const Shelf& shelf) { return m_textures[shelf.texture].isFree; });
  return true;
}

void Atlas::StartAfresh() {
  ++m_generation;
  m_pictures.clear();
  m_letters.clear();
  m_nearestPictures.clear();
  m_nearestLetters.clear();
  m_shelves.clear();
  m_textures.clear();
  m_texturePixels = 0;
  m_justTrimmed = true;
  m_changes = {.dropTextures = true};
}

Atlas::Changes Atlas::TakeChanges() { return std::exchange(m_changes, {}); }

AtlasRegion Atlas::Add(Bitmap padded) {
  // An empty bitmap has only its gutter.
  if (padded.width <= 2 || padded.height <= 2) return {};
  const glm::ivec2 inner(padded.width - 2, padded.height - 2);
  Upload upload{.bitmap = std::move(padded)};
  const glm::ivec2 size(upload.bitmap.width, upload.bitmap.height);
  if (size.y > kLargestSharedHeight || size.x > kPageSide) {
    upload.texture = AddTexture(size);
  } else {
    Shelf& shelf = ShelfFor(size);
    upload.texture = shelf.texture;
    upload.position = shelf.next;
    shelf.next.x += size.x;
  }
  const Vec2 textureSize(m_textures[upload.texture].size);
  const Vec2 topLeft(upload.position + 1);
  const AtlasRegion region{.texture = upload.texture,
                           .uvBottomLeft = (topLeft + Vec2(0, inner.y)) / textureSize,
                           .uvTopRight = (topLeft + Vec2(inner.x, 0)) / textureSize,
                           .pixels = Vec2(inner)};
  m_changes.uploads.push_back(std::move(upload));
  return region;
}

Atlas::Shelf& Atlas::ShelfFor(glm::ivec2 size) {
  constexpr int kHeightStep = 16;
  const int height = (size.y + kHeightStep - 1) / kHeightStep * kHeightStep;
  for (Shelf& shelf : m_shelves) {
    const bool suits = shelf.height >= height && shelf.height <= height * 3 / 2;
    if (suits && shelf.next.x + size.x <= kPageSide) return shelf;
  }
  if (!m_shelves.empty()) {
    const Shelf last = m_shelves.back();
    const int top = last.next.y + last.height;
    if (top + height <= kPageSide) {
      return m_shelves.emplace_back(last.texture, glm::ivec2(0, top), height);
    }
  }
  return m_shelves.emplace_back(AddTexture(glm::ivec2(kPageSide)), glm::ivec2(0), height);
}

// A free texture is taken again when it is large enough, and not more than twice as large.
int Atlas::AddTexture(glm::ivec2 size) {
  const int64_t pixels = int64_t{size.x} * size.y;
  for (size_t index = 0; index < m_textures.size(); ++index) {
    Texture& texture = m_textures[index];
    const bool fits = texture.size.x >= size.x && texture.size.y >= size.y;
    if (texture.isFree && !texture.isReleased && fits &&
        int64_t{texture.size.x} * texture.size.y <= 2 * pixels) {
      texture = {.size = texture.size, .lastUsed = m_frame};
      return static_cast<int>(index);
    }
  }
  m_changes.newTextures.push_back(size);
  m_texturePixels += pixels;
  m_textures.push_back({.size = size, .lastUsed = m_frame});
  return static_cast<int>(m_textures.size()) - 1;
}

}  // namespace lumora
