/*
 * Works out where a node is and how large, and does so only when asked. Setters mark world
 * matrices stale from the node downwards, and `WorldMatrix` builds them anew, parents first.
 * Stretched sizes are kept against one counter that all nodes share.
 */
#include <glm/common.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/matrix.hpp>
#include <glm/trigonometric.hpp>

#include "platform/scene/life_cycle.h"
#include "platform/scene/node.h"

namespace lumora {

// A node's matrix is fresh only while its parent's is, since `WorldMatrix` asks the parent before
// it clears its own mark. That is why `Invalidate` may stop at a stale node.
void Node::InvalidateBelow() {
  m_worldMatrixStale = true;
  for (Node* child : m_children) child->Invalidate();
  for (Node* standIn : m_standIns) standIn->Invalidate();
}

void Node::Reshape(Vec2 oldSize) {
  Invalidate();
  if (Size() == oldSize) return;
  LifeCycle::SendResized(*this);
  LifeCycle::SendChildrenChanged(m_parent);
}

const Mat4& Node::WorldMatrix() const {
  if (!m_worldMatrixStale) return m_worldMatrix;
  // The factor multiplied last acts on a point first: scale, then the turns about z, x and y, then
  // the move.
  Mat4 matrix = glm::translate(m_parent ? m_parent->WorldMatrix() : Mat4(1), LocalPosition());
  if (m_rotation.y != 0) matrix = glm::rotate(matrix, glm::radians(m_rotation.y), Vec3(0, 1, 0));
  if (m_rotation.x != 0) matrix = glm::rotate(matrix, glm::radians(m_rotation.x), Vec3(1, 0, 0));
  if (m_rotation.z != 0) matrix = glm::rotate(matrix, glm::radians(m_rotation.z), Vec3(0, 0, 1));
  m_worldMatrix = m_scale == Vec3(1) ? matrix : glm::scale(matrix, m_scale);
  m_worldMatrixStale = false;
  m_worldVersion = ++s_worldVersions;
  return m_worldMatrix;
}

Vec3 Node::ToWorld(Vec3 localPoint) const { return Vec3(WorldMatrix() * Vec4(localPoint, 1)); }

Vec3 Node::ToLocal(Vec3 worldPoint) const {
  // A node that is scaled to nothing holds the whole world at its origin.
  if (glm::determinant(WorldMatrix()) == 0) return {0, 0, 0};
  return Vec3(glm::inverse(WorldMatrix()) * Vec4(worldPoint, 1));
}

Vec3 Node::WorldPosition() const { return Vec3(WorldMatrix()[3]); }

void Node::SetWorldPosition(Vec3 position) {
  SetLocalPosition(m_parent ? m_parent->ToLocal(position) : position);
}

Vec3 Node::WorldRotation() const {
  return m_parent ? m_parent->WorldRotation() + m_rotation : m_rotation;
}

void Node::SetWorldRotation(Vec3 degrees) {
  SetLocalRotation(m_parent ? degrees - m_parent->WorldRotation() : degrees);
}

Vec3 Node::WorldScale() const { return m_parent ? m_parent->WorldScale() * m_scale : m_scale; }

void Node::SetAnchors(Vec2 min, Vec2 max) {
  // Read before the anchors change, as `Reshape` compares it with the new size. Below a parent 100
  // wide, an extra size of 20 means 20 with the anchors at a point, but 120 with anchors 0 and 1.
  const Vec2 oldSize = Size();
  m_anchorMin = min;
  m_anchorMax = max;
  SizesChanged();
  Reshape(oldSize);
}

void Node::SetPivot(Vec2 pivot) {
  m_pivot = pivot;
  Invalidate();
}

void Node::SetExtraSize(Vec2 size) {
  if (size == m_extraSize) return;
  const Vec2 oldSize = Size();
  m_extraSize = size;
  SizesChanged();
  Reshape(oldSize);
}

Vec2 Node::StretchedSize() const {
  if (m_stretchedSizeVersion != s_sizesVersion) {
    m_stretchedSize = m_parent->Size() * (m_anchorMax - m_anchorMin) + m_extraSize;
    m_stretchedSizeVersion = s_sizesVersion;
  }
  return m_stretchedSize;
}

void Node::SetSize(Vec2 size) {
  SetExtraSize(m_parent ? size - m_parent->Size() * (m_anchorMax - m_anchorMin) : size);
}

Vec2 Node::OffsetMin() const { return AnchoredPosition() - m_extraSize * m_pivot; }
Vec2 Node::OffsetMax() const { return OffsetMin() + m_extraSize; }

void Node::SetOffsets(Vec2 min, Vec2 max) {
  // With a pivot of 0.5, offsets 10 and 30 give position 20 and extra size 20, from which
  // `OffsetMin` gets 20 - 20 * 0.5 = 10 again.
  SetAnchoredPosition(glm::mix(min, max, m_pivot));
  SetExtraSize(max - min);
}

Rect Node::LocalRect() const {
  const Vec2 size = Size();
  return {-m_pivot * size, (1.0f - m_pivot) * size};
}

Rect Node::WorldBounds() const {
  const Rect local = LocalRect();
  // A turned rectangle can have any corner outermost, so the box starts with no size at the first
  // and grows to take in the other three.
  const Vec2 first = ToWorld(Vec3(local.min, 0));
  Rect bounds{first, first};
  for (const Vec2 corner :
       {local.max, Vec2(local.min.x, local.max.y), Vec2(local.max.x, local.min.y)}) {
    const Vec2 point = ToWorld(Vec3(corner, 0));
    bounds = {glm::min(bounds.min, point), glm::max(bounds.max, point)};
  }
  return bounds;
}

}  // namespace lumora
