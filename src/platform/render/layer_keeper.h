#pragma once

#include <cstdint>
#include <glm/ext/vector_int4.hpp>
#include <span>
#include <vector>

#include "platform/render/draw_list.h"

namespace lumora {

// A frame's triangles as the device is given them.
struct FrameView {
  Vec2 size{0};
  Color background;
  std::span<const DrawList::Batch> batches;
  std::span<const uint32_t> indices;
  std::span<const DrawList::Vertex> vertices;

  static FrameView Of(const DrawList& list);
};

// Of a batch, its indices from `begin` up to `end`.
struct IndexRange {
  uint32_t begin = 0, end = 0;

  bool operator==(const IndexRange&) const = default;
};

// Decides what of each frame the device keeps in a layer, a texture the size of the screen, and
// what it draws over the copy of it.
//
// A batch, or the front of one, that has drawn the same for a while is held in the layer. The rest
// is drawn over the copy, and with it every batch that comes later and may touch a pixel that one
// of those touches: all others touch no pixel in common with what is drawn over the copy, so
// drawing them first, in their order, into the layer gives the same pixels to the bit.
class LayerKeeper {
 public:
  // How long a batch must draw the same before it is held.
  static constexpr int kSteadyFrames = 60;
  // A layer that would hold less than this many screens' worth is not begun: copying it fills one.
  static constexpr double kLeastScreens = 1.5;

  struct Plan {
    // The layer is cleared to the background before `intoLayer` is drawn into it.
    bool beginLayer = false;
    // Of each batch, what is drawn into the layer, in the batches' order; empty for none.
    std::vector<IndexRange> intoLayer;
    // The layer is copied to the screen; otherwise the screen is cleared to the background.
    bool copyLayer = false;
    // Of each batch, what is drawn on the screen after that, in the batches' order.
    std::vector<IndexRange> onScreen;
  };

  // Plans how to draw `frame` and takes it as the last frame. Without `mayKeep`, nothing is held.
  const Plan& PlanFrame(const FrameView& frame, bool mayKeep = true);
  const Plan& LastPlan() const { return m_plan; }

  // What the layer holds is no longer what it shows, as when the atlas writes over pixels that it
  // sampled. The wait begins again for all.
  void DropLayer();

  bool HasLayer() const { return m_hasLayer; }
  // Of each batch of the last frame, how many of its first indices the layer holds.
  const std::vector<uint32_t>& Held() const { return m_held; }
  size_t HeldTriangles() const;

  // The pixels the batches' `ranges` fill, each counted as often as it is filled.
  static double FilledPixels(const FrameView& frame, std::span<const IndexRange> ranges);

 private:
  void MatchLast(const FrameView& frame);
  // How many of the first indices of batch `b` draw just what those of `then`, of the last frame,
  // did.
  uint32_t SameIndices(const FrameView& frame, size_t b, size_t then) const;
  bool Moves(const FrameView& frame, size_t batch, IndexRange range) const;
  void Move(const FrameView& frame, size_t batch, IndexRange range);
  // The last frame.
  Vec2 m_size{0};
  Color m_background;
  std::vector<DrawList::Batch> m_batches;
  std::vector<uint32_t> m_indices;
  std::vector<DrawList::Vertex> m_vertices;
  // Of each batch of the last frame: how many of its first indices have drawn the same, and for how
  // many frames before it.
  std::vector<uint32_t> m_steadyLength;
  std::vector<int> m_steadyFor;

  bool m_hasLayer = false;
  // Frames since a change of what the layer held dropped it, this one the first: a layer is begun
  // again only once that is as long as a batch must stay the same, since a frame that begins one
  // fills the layer, its copy and the rest.
  int m_sinceDropped = kSteadyFrames;
  std::vector<uint32_t> m_held;
  // Of the last set of batches that was not worth a layer.
  std::vector<uint32_t> m_unworthy;
  Plan m_plan;

  // Of the frame being planned: of each batch, the batch of the last frame it draws as, and how
  // many of its first indices draw just what that one's did.
  std::vector<int> m_before;
  std::vector<uint32_t> m_same;
  // What is drawn over the copy so far, as rectangles that hold every pixel it may touch.
  std::vector<glm::ivec4> m_moved;
};

}  // namespace lumora
