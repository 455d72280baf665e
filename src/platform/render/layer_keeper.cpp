#include "platform/render/layer_keeper.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace lumora {
namespace {

using PixelRect = glm::ivec4;  // Left, bottom, right and top; the right and top not included.

bool Overlap(const PixelRect& a, const PixelRect& b) {
  return a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w;
}

bool Alike(const DrawList::Batch& a, const DrawList::Batch& b) {
  return a.texture == b.texture && a.clip == b.clip && a.effect == b.effect && a.opaque == b.opaque;
}

Vec2 OnScreen(const Vec4& position, Vec2 size) {
  return (Vec2(position) / std::max(position.w, 1e-4f) + 1.0f) * size / 2.0f;
}

// Every pixel that the triangles of `range` may touch lies within, and a pixel more all round.
// Where a corner lies behind the eye or off all measure, that is the whole clip.
PixelRect Bounds(const FrameView& frame, size_t b, IndexRange range) {
  const DrawList::Batch& batch = frame.batches[b];
  const PixelRect& clip = batch.clip;
  if (range.end <= range.begin) return PixelRect(0);
  Vec2 low(INFINITY), high(-INFINITY);
  for (uint32_t at = batch.firstIndex + range.begin; at < batch.firstIndex + range.end; ++at) {
    const Vec4& position = frame.vertices[frame.indices[at]].position;
    const Vec2 point = OnScreen(position, frame.size);
    if (!(position.w > 1e-4f) || !std::isfinite(point.x) || !std::isfinite(point.y)) return clip;
    low = glm::min(low, point);
    high = glm::max(high, point);
  }
  const Vec2 from = glm::max(glm::floor(low) - 1.0f, Vec2(clip.x, clip.y));
  const Vec2 to = glm::min(glm::ceil(high) + 1.0f, Vec2(clip.z, clip.w));
  if (from.x >= to.x || from.y >= to.y) return PixelRect(0);
  return PixelRect(from.x, from.y, to.x, to.y);
}

}  // namespace

FrameView FrameView::Of(const DrawList& list) {
  return {list.ScreenSize(), list.Background(), list.Batches(), list.Indices(), list.Vertices()};
}

double LayerKeeper::FilledPixels(const FrameView& frame, std::span<const BatchRange> ranges) {
  double filled = 0;
  for (const auto& [b, range] : ranges) {
    if (b >= frame.batches.size()) continue;
    const DrawList::Batch& batch = frame.batches[b];
    const Rect clip{Vec2(batch.clip.x, batch.clip.y), Vec2(batch.clip.z, batch.clip.w)};
    const uint32_t end = std::min(range.end, batch.indexCount);
    for (uint32_t at = batch.firstIndex + range.begin; at + 3 <= batch.firstIndex + end; at += 3) {
      std::array<Vec2, 3> corners;
      for (uint32_t i = 0; i < 3; ++i) {
        corners[i] = OnScreen(frame.vertices[frame.indices[at + i]].position, frame.size);
      }
      filled += AreaWithin(corners, clip);
    }
  }
  return filled;
}

size_t LayerKeeper::HeldTriangles() const {
  size_t indices = 0;
  for (const uint32_t held : m_held) indices += held;
  return indices / 3;
}

void LayerKeeper::DropLayer() {
  m_hasLayer = false;
  std::ranges::fill(m_held, 0);
  std::ranges::fill(m_heldTriangles, 0);
  std::ranges::fill(m_steadyFor, 0);
  m_unworthy.clear();
}

bool LayerKeeper::SameTriangle(const FrameView& frame, size_t b, size_t then, uint32_t at) const {
  const DrawList::Batch &now = frame.batches[b], &before = m_batches[then];
  if (!Alike(now, before) || at + 3 > now.indexCount || at + 3 > before.indexCount) return false;
  return std::ranges::all_of(std::array{0u, 1u, 2u}, [&](uint32_t corner) {
    const uint32_t i = frame.indices[now.firstIndex + at + corner];
    const uint32_t j = m_indices[before.firstIndex + at + corner];
    return i < frame.vertices.size() && j < m_vertices.size() &&
           std::memcmp(&frame.vertices[i], &m_vertices[j], sizeof(DrawList::Vertex)) == 0;
  });
}

uint32_t LayerKeeper::SameIndices(const FrameView& frame, size_t b, size_t then) const {
  uint32_t same = 0;
  while (SameTriangle(frame, b, then, same)) same += 3;
  return same;
}

// Batches are matched in their order, each drawn as before or changed in its place; where one
// is not, the nearest batch a few further on either side that draws just as before is looked for,
// and those passed over are new or gone. So a batch more or less leaves the rest matched. A
// matched batch draws the same as far as its corners are the same to the bit, wherever they lie in
// the buffers: a batch after a text that grew is found the same.
void LayerKeeper::MatchLast(const FrameView& frame) {
  constexpr size_t kLookAhead = 8;
  const size_t count = frame.batches.size();
  m_before.assign(count, -1);
  if (frame.size != m_size || frame.background != m_background) return;
  const size_t last = m_batches.size();
  const auto isWhole = [&](size_t b, size_t then) {
    const uint32_t same = SameIndices(frame, b, then);
    return same == frame.batches[b].indexCount && same == m_batches[then].indexCount;
  };
  size_t b = 0, then = 0;
  while (b < count && then < last) {
    if (!isWhole(b, then)) {
      size_t skip = 1;
      for (; skip <= kLookAhead; ++skip) {
        if (b + skip < count && isWhole(b + skip, then)) {
          b += skip;
          break;
        }
        if (then + skip < last && isWhole(b, then + skip)) {
          then += skip;
          break;
        }
      }
      if (skip <= kLookAhead) continue;
    }
    m_before[b] = static_cast<int>(then);
    ++b;
    ++then;
  }
}

// What is drawn over the copy is taken a triangle at a time, so that a frame of lights about a
// picture does not take in the picture.
bool LayerKeeper::Moves(const FrameView& frame, size_t batch, IndexRange range) const {
  const auto touches = [&](const PixelRect& bounds) {
    return std::ranges::any_of(m_moved,
                               [&](const PixelRect& moved) { return Overlap(moved, bounds); });
  };
  if (!touches(Bounds(frame, batch, range))) return false;
  for (uint32_t at = range.begin; at + 3 <= range.end; at += 3) {
    if (touches(Bounds(frame, batch, {at, at + 3}))) return true;
  }
  return false;
}

void LayerKeeper::Move(const FrameView& frame, size_t batch, IndexRange range) {
  for (uint32_t at = range.begin; at + 3 <= range.end; at += 3) {
    const PixelRect bounds = Bounds(frame, batch, {at, at + 3});
    if (bounds.x >= bounds.z || bounds.y >= bounds.w) continue;
    // The two triangles of a quad share their bounds.
    if (!m_moved.empty()) {
      const PixelRect& last = m_moved.back();
      if (last.x <= bounds.x && last.y <= bounds.y && last.z >= bounds.z && last.w >= bounds.w) {
        continue;
      }
    }
    m_moved.push_back(bounds);
  }
}

// Walks the frame in its order, a run of marked or unmarked triangles at a time: a run that
// touches nothing drawn over the copy so far is taken whole.
bool LayerKeeper::KeepApart(const FrameView& frame, std::vector<uint8_t>& marks) {
  m_moved.clear();
  bool kept = true;
  size_t first = 0;
  for (size_t b = 0; b < frame.batches.size(); ++b) {
    const uint32_t triangles = frame.batches[b].indexCount / 3;
    for (uint32_t t = 0; t < triangles;) {
      const bool marked = marks[first + t] != 0;
      uint32_t end = t;
      while (end < triangles && (marks[first + end] != 0) == marked) ++end;
      if (!marked) {
        Move(frame, b, {t * 3, end * 3});
      } else if (Moves(frame, b, {t * 3, end * 3})) {
        for (uint32_t at = t; at < end; ++at) {
          if (!Moves(frame, b, {at * 3, at * 3 + 3})) continue;
          marks[first + at] = 0;
          kept = false;
          Move(frame, b, {at * 3, at * 3 + 3});
        }
      }
      t = end;
    }
    first += triangles;
  }
  return kept;
}

namespace {

// The runs of the triangles for which `isIn` holds, batch by batch; a run that ends a batch takes
// in all its indices.
template <typename IsIn>
void RangesOf(const FrameView& frame, std::span<const size_t> firstTriangle, IsIn isIn,
              std::vector<BatchRange>& ranges) {
  ranges.clear();
  for (size_t b = 0; b < frame.batches.size(); ++b) {
    const uint32_t indices = frame.batches[b].indexCount;
    const auto triangles = static_cast<uint32_t>(firstTriangle[b + 1] - firstTriangle[b]);
    for (uint32_t t = 0; t < triangles;) {
      const bool in = isIn(firstTriangle[b] + t);
      uint32_t end = t;
      while (end < triangles && isIn(firstTriangle[b] + end) == in) ++end;
      if (in) {
        ranges.push_back({static_cast<uint32_t>(b), {t * 3, end == triangles ? indices : end * 3}});
      }
      t = end;
    }
  }
}

}  // namespace

const LayerKeeper::Plan& LayerKeeper::PlanFrame(const FrameView& frame, bool mayKeep) {
  const size_t count = frame.batches.size();
  MatchLast(frame);
  std::vector<size_t> firstTriangle(count + 1, 0);
  for (size_t b = 0; b < count; ++b) {
    firstTriangle[b + 1] = firstTriangle[b] + frame.batches[b].indexCount / 3;
  }
  const size_t triangles = firstTriangle[count];

  // How long each triangle has drawn the same in its place in its batch. What the layer holds must
  // still be drawn just so, and nothing drawn over the copy may come before it where it touches the
  // same pixels.
  std::vector<int> steadyFor(triangles, 0);
  std::vector<uint8_t> held(triangles, 0);
  bool isWhole = m_hasLayer && mayKeep;
  size_t found = 0;
  for (size_t b = 0; b < count; ++b) {
    if (m_before[b] < 0) continue;
    const auto then = static_cast<size_t>(m_before[b]);
    const uint32_t thenTriangles = m_batches[then].indexCount / 3;
    for (uint32_t t = 0; t < frame.batches[b].indexCount / 3 && t < thenTriangles; ++t) {
      const size_t was = m_firstTriangle[then] + t;
      const bool same = SameTriangle(frame, b, then, t * 3);
      if (same) steadyFor[firstTriangle[b] + t] = m_steadyFor[was] + 1;
      if (m_heldTriangles[was] == 0) continue;
      held[firstTriangle[b] + t] = 1;
      isWhole = isWhole && same;
      ++found;
    }
  }
  isWhole = isWhole && found == static_cast<size_t>(std::ranges::count(m_heldTriangles, 1));
  if (isWhole) isWhole = KeepApart(frame, held);
  if (!isWhole) {
    m_hasLayer = false;
    std::ranges::fill(held, 0);
  }

  // What has drawn the same for long enough may be held as well, unless it comes after something
  // drawn over the copy that may touch its pixels. Nothing held is let go so: all that is drawn
  // over the copy before it was drawn over it just above as well.
  std::vector<uint8_t> wanted = held;
  if (mayKeep) {
    for (size_t i = 0; i < triangles; ++i) {
      if (steadyFor[i] >= kSteadyFrames) wanted[i] = 1;
    }
    KeepApart(frame, wanted);
  }

  m_plan.beginLayer = false;
  m_plan.intoLayer.clear();
  if (wanted != held) {
    if (m_hasLayer) {
      // What is added is drawn into the layer after all it holds, which is as good as in its place:
      // it was drawn over the copy until now, so nothing after it that the layer holds touches its
      // pixels.
      RangesOf(
          frame, firstTriangle, [&](size_t i) { return wanted[i] != 0 && held[i] == 0; },
          m_plan.intoLayer);
      held = wanted;
    } else if (wanted != m_unworthy) {
      std::vector<BatchRange> ranges;
      RangesOf(frame, firstTriangle, [&](size_t i) { return wanted[i] != 0; }, ranges);
      if (FilledPixels(frame, ranges) >= kLeastScreens * frame.size.x * frame.size.y) {
        m_plan.beginLayer = true;
        m_plan.intoLayer = std::move(ranges);
        m_hasLayer = true;
        held = wanted;
      } else {
        m_unworthy = wanted;
      }
    }
  }
  m_plan.copyLayer = m_hasLayer;
  RangesOf(frame, firstTriangle, [&](size_t i) { return held[i] == 0; }, m_plan.onScreen);
  m_held.assign(count, 0);
  for (size_t b = 0; b < count; ++b) {
    m_held[b] = 3 * static_cast<uint32_t>(std::count(held.begin() + firstTriangle[b],
                                                     held.begin() + firstTriangle[b + 1], 1));
  }
  m_heldTriangles = std::move(held);
  m_steadyFor = std::move(steadyFor);
  m_firstTriangle = std::move(firstTriangle);
  m_size = frame.size;
  m_background = frame.background;
  m_batches.assign(frame.batches.begin(), frame.batches.end());
  m_indices.assign(frame.indices.begin(), frame.indices.end());
  m_vertices.assign(frame.vertices.begin(), frame.vertices.end());
  return m_plan;
}

}  // namespace lumora
