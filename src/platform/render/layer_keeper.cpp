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

// Every pixel that the triangles of `range` may touch lies within, and a pixel more all round.
// Where a corner lies behind the eye or off all measure, that is the whole clip.
PixelRect Bounds(const FrameView& frame, size_t b, IndexRange range) {
  const DrawList::Batch& batch = frame.batches[b];
  const PixelRect& clip = batch.clip;
  if (range.end <= range.begin) return PixelRect(0);
  Vec2 low(INFINITY), high(-INFINITY);
  for (uint32_t at = batch.firstIndex + range.begin; at < batch.firstIndex + range.end; ++at) {
    const Vec4& position = frame.vertices[frame.indices[at]].position;
    const Vec2 point = DrawList::OnScreen(position, frame.size);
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

double LayerKeeper::FilledPixels(const FrameView& frame, std::span<const IndexRange> ranges) {
  double filled = 0;
  for (size_t b = 0; b < ranges.size() && b < frame.batches.size(); ++b) {
    filled += DrawList::FilledPixels(frame.vertices, frame.indices, frame.batches[b],
                                     ranges[b].begin, ranges[b].end, frame.size);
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
  std::ranges::fill(m_steadyFor, 0);
  m_unworthy.clear();
}

uint32_t LayerKeeper::SameIndices(const FrameView& frame, size_t b, size_t then) const {
  using Vertex = DrawList::Vertex;
  const DrawList::Batch &now = frame.batches[b], &before = m_batches[then];
  if (!Alike(now, before)) return 0;
  const uint32_t both = std::min(now.indexCount, before.indexCount);
  uint32_t same = 0;
  for (; same + 3 <= both; same += 3) {
    const bool isSame = std::ranges::all_of(std::array{0u, 1u, 2u}, [&](uint32_t corner) {
      const uint32_t i = frame.indices[now.firstIndex + same + corner];
      const uint32_t j = m_indices[before.firstIndex + same + corner];
      return i < frame.vertices.size() && j < m_vertices.size() &&
             std::memcmp(&frame.vertices[i], &m_vertices[j], sizeof(Vertex)) == 0;
    });
    if (!isSame) break;
  }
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
  m_same.assign(count, 0);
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
    m_same[b] = SameIndices(frame, b, then);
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

const LayerKeeper::Plan& LayerKeeper::PlanFrame(const FrameView& frame, bool mayKeep) {
  const size_t count = frame.batches.size();
  MatchLast(frame);

  // How long the front of each batch has drawn the same. A front that shrank has been the same as
  // long as the longer one was.
  std::vector<uint32_t> length(count, 0);
  std::vector<int> steadyFor(count, 0);
  for (size_t b = 0; b < count; ++b) {
    if (m_before[b] < 0 || m_same[b] == 0) continue;
    const auto then = static_cast<size_t>(m_before[b]);
    length[b] = m_same[b];
    steadyFor[b] = m_same[b] <= m_steadyLength[then] ? m_steadyFor[then] + 1 : 1;
  }

  // What the layer holds must still be drawn just so, and nothing drawn over the copy may come
  // before it where it touches the same pixels.
  std::vector<uint32_t> held(count, 0);
  m_sinceDropped = std::min(m_sinceDropped + 1, kSteadyFrames);
  if (m_hasLayer) {
    bool isWhole = mayKeep;
    size_t found = 0;
    for (size_t b = 0; b < count && isWhole; ++b) {
      if (m_before[b] < 0) continue;
      const uint32_t then = m_held[m_before[b]];
      if (then == 0) continue;
      isWhole = m_same[b] >= then;
      held[b] = then;
      ++found;
    }
    isWhole = isWhole && found == static_cast<size_t>(std::ranges::count_if(
                                      m_held, [](uint32_t then) { return then > 0; }));
    m_moved.clear();
    for (size_t b = 0; b < count && isWhole; ++b) {
      if (held[b] > 0 && Moves(frame, b, {0, held[b]})) isWhole = false;
      Move(frame, b, {held[b], frame.batches[b].indexCount});
    }
    if (!isWhole) {
      m_hasLayer = false;
      m_sinceDropped = 1;
      std::ranges::fill(held, 0);
    }
  }

  // What has drawn the same for long enough may be held as well, unless it comes after something
  // drawn over the copy that may touch its pixels.
  std::vector<uint32_t> wanted = held;
  if (mayKeep) {
    m_moved.clear();
    for (size_t b = 0; b < count; ++b) {
      const uint32_t steady = steadyFor[b] >= kSteadyFrames ? length[b] : 0;
      if (steady > held[b] && !Moves(frame, b, {held[b], steady})) wanted[b] = steady;
      Move(frame, b, {wanted[b], frame.batches[b].indexCount});
    }
  }

  m_plan.beginLayer = false;
  m_plan.intoLayer.clear();
  if (wanted != held) {
    if (m_hasLayer) {
      // What is added is drawn into the layer after all it holds, which is as good as in its place:
      // it was drawn over the copy until now, so no later batch that the layer holds touches its
      // pixels.
      m_plan.intoLayer.resize(count);
      for (size_t b = 0; b < count; ++b) m_plan.intoLayer[b] = {held[b], wanted[b]};
      held = wanted;
    } else if (m_sinceDropped >= kSteadyFrames && wanted != m_unworthy) {
      std::vector<IndexRange> ranges(count);
      for (size_t b = 0; b < count; ++b) ranges[b] = {0, wanted[b]};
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
  m_plan.onScreen.resize(count);
  for (size_t b = 0; b < count; ++b) m_plan.onScreen[b] = {held[b], frame.batches[b].indexCount};

  m_held = std::move(held);
  m_steadyLength = std::move(length);
  m_steadyFor = std::move(steadyFor);
  m_size = frame.size;
  m_background = frame.background;
  m_batches.assign(frame.batches.begin(), frame.batches.end());
  m_indices.assign(frame.indices.begin(), frame.indices.end());
  m_vertices.assign(frame.vertices.begin(), frame.vertices.end());
  return m_plan;
}

}  // namespace lumora
