#include "platform/render/layer_keeper.h"

#include <gtest/gtest.h>

#include <functional>

namespace lumora {
namespace {

constexpr int kSteadyFrames = LayerKeeper::kSteadyFrames;

// A frame of 100 x 100 pixels made of upright quads, each a batch of its own unless it joins the
// last.
struct Frame {
  // From the left and bottom to the right and top, in pixels; `shade` tells quads apart.
  Frame& Quad(glm::ivec4 rect, uint8_t shade = 255, bool joinsLast = false,
              glm::ivec4 clip = {0, 0, 100, 100}) {
    if (!joinsLast || batches.empty()) {
      batches.push_back({.clip = clip, .firstIndex = static_cast<uint32_t>(indices.size())});
    }
    const auto first = static_cast<uint32_t>(vertices.size());
    for (const glm::ivec2 corner : {glm::ivec2(rect.x, rect.y), glm::ivec2(rect.z, rect.y),
                                    glm::ivec2(rect.z, rect.w), glm::ivec2(rect.x, rect.w)}) {
      vertices.push_back(
          {Vec4(Vec2(corner) / 50.0f - 1.0f, 0, 1), Vec2(0), Pixel{shade, 0, 0, 255}});
    }
    for (const uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(first + corner);
    batches.back().indexCount += 6;
    return *this;
  }

  FrameView View() const { return {Vec2(100), Color{0, 0, 0, 1}, batches, indices, vertices}; }

  std::vector<DrawList::Batch> batches;
  std::vector<uint32_t> indices;
  std::vector<DrawList::Vertex> vertices;
};

constexpr glm::ivec4 kScreen{0, 0, 100, 100};
constexpr glm::ivec4 kMoving{10, 10, 30, 30};

// Two screens at the back, which are worth a layer, then the quad that moves, then `after`.
Frame WithMoving(int frame, const std::function<void(Frame&)>& after = {}) {
  Frame f;
  f.Quad(kScreen, 1).Quad(kScreen, 2).Quad(kMoving, static_cast<uint8_t>(frame % 2));
  if (after) after(f);
  return f;
}

// Plans `count` frames; returns whether each had a layer.
std::vector<bool> Plan(LayerKeeper& keeper, int count, const std::function<Frame(int)>& frame) {
  std::vector<bool> copied;
  for (int i = 0; i < count; ++i) copied.push_back(keeper.PlanFrame(frame(i).View()).copyLayer);
  return copied;
}

std::vector<bool> Waited(int waiting, int count) {
  std::vector<bool> copied(count, true);
  std::fill_n(copied.begin(), waiting, false);
  return copied;
}

// What moves, and every later batch that may touch its pixels, is drawn over the copy; everything
// else is held, also after what moves.
TEST(LayerKeeperTest, HoldsAllButWhatMovesAndWhatComesAfterItOnItsPixels) {
  LayerKeeper keeper;
  const auto frame = [](int i) {
    return WithMoving(i, [](Frame& f) {
      f.Quad({70, 10, 90, 30}, 0, true)     // Moves with it.
          .Quad({20, 20, 40, 40})           // Over the moving one.
          .Quad({35, 35, 50, 50})           // Over that one only.
          .Quad({60, 60, 90, 90})           // Apart.
          .Quad({80, 0, 95, 5}, 255, true)  // Joins the last batch.
          .Quad({45, 10, 62, 18});          // Between the two that move.
    });
  };
  // The first frame has none before it to be the same as.
  EXPECT_EQ(Plan(keeper, kSteadyFrames + 3, frame), Waited(kSteadyFrames, kSteadyFrames + 3));
  const std::vector<uint32_t> held{6, 6, 0, 0, 0, 12, 6};
  EXPECT_EQ(keeper.Held(), held);
  const LayerKeeper::Plan& plan = keeper.LastPlan();
  const std::vector<IndexRange> onScreen{{6, 6}, {6, 6}, {0, 12}, {0, 6}, {0, 6}, {12, 12}, {6, 6}};
  EXPECT_EQ(plan.onScreen, onScreen);
  EXPECT_TRUE(plan.intoLayer.empty()) << "drawn into the layer once";
  EXPECT_EQ(keeper.HeldTriangles(), 10u);
}

// A later quad, steady, against the moving one from 10 to 30: what lies within a pixel or two of
// it, after rounding, is taken as touching it.
TEST(LayerKeeperTest, WhatMayTouchTheSamePixelsIsTakenAsTouching) {
  struct Case {
    const char* name;
    glm::ivec4 rect;
    bool isHeld;
    glm::ivec4 clip = {0, 0, 100, 100};
  };
  for (const Case& c : std::initializer_list<Case>{
           {"sharing a column", {29, 10, 50, 30}, false},
           {"sharing a corner", {29, 29, 50, 50}, false},
           {"at the edge", {30, 10, 50, 30}, false},
           {"within a pixel of the edge", {31, 10, 50, 30}, false},
           {"three pixels off", {33, 10, 50, 30}, true},
           {"above, three pixels off", {10, 33, 30, 50}, true},
           {"over it, but clipped off", {0, 0, 100, 100}, true, {33, 0, 100, 100}},
           {"over it, clipped to its edge", {0, 0, 100, 100}, false, {0, 0, 30, 100}},
       }) {
    LayerKeeper keeper;
    Plan(keeper, kSteadyFrames + 1, [&](int i) {
      return WithMoving(i, [&](Frame& f) { f.Quad(c.rect, 255, false, c.clip); });
    });
    ASSERT_TRUE(keeper.HasLayer()) << c.name;
    EXPECT_EQ(keeper.Held()[3] != 0, c.isHeld) << c.name;
  }
}

// A text that gains or loses letters moves what follows it in the buffers: that is still the same.
// What is not the same is never taken for it.
TEST(LayerKeeperTest, MatchesBatchesThatMovedInTheBuffers) {
  // The text at the back alternates between one letter and two; then one quad apart.
  const auto frame = [](int i, uint8_t shade) {
    Frame f;
    f.Quad(kScreen, 1).Quad(kScreen, 2).Quad({0, 0, 10, 10});
    if (i % 2 == 1) f.Quad({10, 0, 20, 10}, 255, true);
    f.Quad({60, 60, 90, 90}, shade);
    return f;
  };
  LayerKeeper keeper;
  Plan(keeper, kSteadyFrames + 2, [&](int i) { return frame(i, 255); });
  EXPECT_EQ(keeper.Held()[3], 6u) << "after the text";
  EXPECT_EQ(keeper.Held()[2], 6u) << "the text's first letter";

  // The quad after it changes in a frame in which the text shrinks back.
  const Frame changed = frame(kSteadyFrames + 2, 254);
  EXPECT_EQ(keeper.PlanFrame(changed.View()).onScreen[3], (IndexRange{0, 6}));
  EXPECT_EQ(keeper.Held()[3], 0u);

  // A batch more in the middle leaves those after it matched; the one put in is drawn over.
  Frame more;
  more.Quad(kScreen, 1)
      .Quad(kScreen, 2)
      .Quad({0, 0, 10, 10})
      .Quad({0, 90, 10, 100})
      .Quad({60, 60, 90, 90}, 254);
  LayerKeeper another;
  Plan(another, kSteadyFrames + 1, [&](int) { return changed; });
  ASSERT_EQ(another.Held(), (std::vector<uint32_t>{6, 6, 6, 6}));
  another.PlanFrame(more.View());
  EXPECT_EQ(another.Held(), (std::vector<uint32_t>{6, 6, 6, 0, 6}));
}

// A layer is begun on what has drawn the same for a while and fills enough. When what it holds
// changes it is dropped, and begun again with all that is steady once as long has passed; when it
// is dropped from outside, all wait again.
TEST(LayerKeeperTest, BeginsTheLayerAgainWhenWhatItHoldsChanges) {
  LayerKeeper keeper;
  // One screen is not worth it.
  const auto one = [](int i) { return Frame().Quad(kScreen).Quad(kMoving, i % 2); };
  EXPECT_EQ(Plan(keeper, kSteadyFrames + 5, one), Waited(kSteadyFrames + 5, kSteadyFrames + 5));

  uint8_t shade = 0;
  const auto frame = [&](int i) {
    return WithMoving(i, [&](Frame& f) { f.Quad({60, 60, 90, 90}, shade); });
  };
  keeper = LayerKeeper();
  Plan(keeper, kSteadyFrames + 1, frame);
  EXPECT_TRUE(keeper.LastPlan().beginLayer);
  EXPECT_EQ(keeper.Held(), (std::vector<uint32_t>{6, 6, 0, 6}));

  shade = 1;
  const LayerKeeper::Plan& plan = keeper.PlanFrame(frame(0).View());
  EXPECT_FALSE(plan.beginLayer);
  EXPECT_FALSE(plan.copyLayer);
  EXPECT_EQ(plan.onScreen, (std::vector<IndexRange>{{0, 6}, {0, 6}, {0, 6}, {0, 6}}));
  // The frame of the change was the first of the wait. The changed quad is steady from the frame
  // after it, so it is taken in a frame after the layer is begun again.
  EXPECT_EQ(Plan(keeper, kSteadyFrames, frame), Waited(kSteadyFrames - 2, kSteadyFrames));
  EXPECT_EQ(keeper.LastPlan().intoLayer, (std::vector<IndexRange>{{6, 6}, {6, 6}, {0, 0}, {0, 6}}));
  EXPECT_EQ(keeper.Held(), (std::vector<uint32_t>{6, 6, 0, 6}));

  keeper.DropLayer();
  EXPECT_EQ(Plan(keeper, kSteadyFrames + 1, frame), Waited(kSteadyFrames - 1, kSteadyFrames + 1));
  EXPECT_FALSE(keeper.PlanFrame(frame(0).View(), false).copyLayer) << "where none may be kept";
  EXPECT_FALSE(keeper.HasLayer());
}

}  // namespace
}  // namespace lumora
