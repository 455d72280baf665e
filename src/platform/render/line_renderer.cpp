/*
 * Turns a list of points into a soft-edged band of triangles. Draw makes joints in design pixels,
 * Mitre gives each one the direction in which its edges move, and DrawBand strings quads between
 * parallel rails along the joints. The glow, if there is one, is drawn first, so the line itself
 * lies over it. Everything is laid flat at the depth of the sorting point.
 */
#include "platform/render/line_renderer.h"

#include <algorithm>
#include <glm/ext/matrix_transform.hpp>

#include "platform/render/draw_list.h"
#include "platform/render/picture.h"
#include "platform/templates/binder.h"

namespace lumora {
namespace {

// A point of the line, in design pixels.
struct Joint {
  Vec2 position;
  Vec2 outward{0};  // Moves the band's edge by one pixel; longer at a bend.
  float halfWidth = 0;
  Color color;
};

// One of the parallel lines between which a band is shaded.
struct Rail {
  float side;    // -1 for one edge, 1 for the other.
  float beyond;  // Pixels outside that edge.
  float alpha;
};

// The unit vector to the left of the way from `from` to `to`. The two must differ, or normalizing
// divides by zero; Draw drops points that nearly coincide.
Vec2 Normal(Vec2 from, Vec2 to) { return glm::normalize(Vec2(from.y - to.y, to.x - from.x)); }

// Needs at least two joints. With `closed`, the last joint repeats the first, so both ends take
// the segment across the seam as their neighbour.
void Mitre(std::vector<Joint>& joints, bool closed) {
  constexpr float kSharpestBend = 0.25f;
  const size_t last = joints.size() - 1;
  const auto normalOf = [&](size_t i) {
    return Normal(joints[i].position, joints[i + 1].position);
  };
  for (size_t i = 0; i <= last; ++i) {
    const Vec2 before = normalOf(i > 0 ? i - 1 : closed ? last - 1 : 0);
    const Vec2 after = normalOf(i < last ? i : closed ? 0 : last - 1);
    // Dividing by 1 + cos of the bend keeps the width of both segments: at a right angle the
    // vector is 1.41 long. The floor caps it at about 2.83, so a hairpin throws out no long spike.
    joints[i].outward = (before + after) / std::max(1 + glm::dot(before, after), kSharpestBend);
  }
}

void DrawBand(DrawList& list, const std::vector<Joint>& joints, std::initializer_list<Rail> rails,
              bool additive) {
  std::vector<DrawList::MeshVertex> vertices;
  std::vector<uint32_t> indices;
  const auto railCount = static_cast<uint32_t>(rails.size());
  for (const Joint& joint : joints) {
    for (const Rail& rail : rails) {
      const auto i = static_cast<uint32_t>(vertices.size());
      // Never below zero, so on a line thinner than the feather the inner rails meet in the middle
      // and don't cross.
      const float offset = rail.side * std::max(joint.halfWidth + rail.beyond, 0.0f);
      vertices.push_back({joint.position + joint.outward * offset, Vec2(0.5f),
                          joint.color.WithAlpha(joint.color.a * rail.alpha)});
      // A quad needs a joint behind and a rail before it. With four rails, vertex 5 joins 4, 1 and
      // 0.
      if (i < railCount || i % railCount == 0) continue;
      const uint32_t behind = i - railCount;
      indices.insert(indices.end(), {i, i - 1, behind, i - 1, behind - 1, behind});
    }
  }
  list.DrawMesh(Picture::White(), vertices, indices, {.additive = additive});
}

}  // namespace

void LineRenderer::Bind(Binder& b) {
  Renderer::Bind(b);
  b.Field("points", points);
  b.Field("useWorldSpace", useWorldSpace);
  b.Field("loop", loop);
  b.Field("startWidth", startWidth);
  b.Field("endWidth", endWidth);
  b.Field("startColor", startColor);
  b.Field("endColor", endColor);
  b.Field("glow", glow);
  b.Field("additive", additive);
}

Vec3 LineRenderer::SortingPoint() const {
  return useWorldSpace && !points.empty() ? points.front() : Renderer::SortingPoint();
}

void LineRenderer::Draw(DrawList& list) {
  constexpr float kFeather = 0.6f, kGlowAlpha = 0.55f, kShortestStep = 0.01f;
  if (points.empty()) return;
  std::vector<Joint> joints;
  // A loop visits its first point again, with the end's width and colour.
  const size_t count = points.size() + (loop ? 1 : 0);
  for (size_t i = 0; i < count; ++i) {
    const Vec3 point = points[i % points.size()];
    const Vec2 position = Vec2(useWorldSpace ? point : GetNode().ToWorld(point)) * kPixelsPerUnit;
    if (i > 0 && glm::distance(position, joints.back().position) < kShortestStep) continue;
    const float along = i > 0 ? static_cast<float>(i) / (count - 1) : 0;
    joints.push_back({.position = position,
                      .halfWidth = Lerp(startWidth, endWidth, along) * kPixelsPerUnit / 2,
                      .color = Lerp(startColor, endColor, along)});
  }
  if (joints.size() < 2) return;
  Mitre(joints, loop);

  // Joints are in pixels, so this scales them back to world units.
  list.SetTransform(
      glm::scale(glm::translate(Mat4(1), {0, 0, SortingPoint().z}), Vec3(1 / kPixelsPerUnit)));
  if (const float reach = glow * kPixelsPerUnit; reach > 0) {
    DrawBand(list, joints,
             {{-1, reach, 0},
              {-1, reach / 2, kGlowAlpha / 4},
              {-1, 0, kGlowAlpha},
              {1, 0, kGlowAlpha},
              {1, reach / 2, kGlowAlpha / 4},
              {1, reach, 0}},
             true);
  }
  // Alpha falls from 1 to 0 over 1.2 pixels centred on the true edge.
  DrawBand(list, joints,
           {{-1, kFeather, 0}, {-1, -kFeather, 1}, {1, -kFeather, 1}, {1, kFeather, 0}}, additive);
}

LUMORA_COMPONENT(LineRenderer);

}  // namespace lumora
