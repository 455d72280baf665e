#pragma once

#include <cstdint>
#include <glm/common.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/geometry.h"
#include "platform/scene/component.h"
#include "platform/scene/fault.h"
#include "platform/scene/layer.h"

namespace lumora {

struct Argument;

enum class Inactive { Skip, Include };
enum class Placement { KeepLocal, KeepWorld };

// An object of the scene: a named place in the tree that carries components.
//
// Every node is also a rectangle, anchored in its parent's. By default that is a point at the
// parent's centre, so that a node of the world need not know.
//
// A template is a tree of nodes that is in no scene: it is never active, and `Instantiate` copies
// it.
class Node final : public Object {
 public:
  // An active node at the end of `parent`'s children, or a root of the active scene.
  static Node& Create(std::string name, const Ref<Node>& parent = nullptr);
  // Destroys the node and all below it at the end of the frame.
  void Destroy();
  bool IsBeingDestroyed() const { return m_doomed; }
  ~Node() override;

  const std::string& Name() const { return m_name; }
  void SetName(std::string name) { m_name = std::move(name); }
  std::string Path() const;  // The names from the root down, joined by "/".
  int InstanceId() const { return m_instanceId; }
  const std::string& Tag() const { return m_tag; }
  void SetTag(std::string tag) { m_tag = std::move(tag); }
  Layer GetLayer() const { return m_layer; }
  void SetLayer(Layer layer) { m_layer = layer; }
  void SetLayerRecursively(Layer layer);

  bool IsActiveSelf() const { return m_activeSelf; }
  bool IsActiveInScene() const { return m_activeInScene; }
  void SetActive(bool active);

  // The tree.
  Ref<Node> Parent() const { return m_parent; }
  Node* ParentOrNull() const { return m_parent; }
  Node& Root();
  void SetParent(const Ref<Node>& parent, Placement placement = Placement::KeepLocal);
  bool IsWithin(const Node& ancestor) const;  // Also true of the node itself.
  int ChildCount() const { return static_cast<int>(m_children.size()); }
  Node& Child(int index) const;  // A fault when there is none.
  // Copy this before a loop that adds, moves or reorders children.
  const std::vector<Node*>& Children() const { return m_children; }
  // Follows names joined by "/", inactive nodes included; ".." is the parent.
  Ref<Node> Find(std::string_view path) const;
  int SiblingIndex() const;
  void SetSiblingIndex(int index);  // Clamped.
  void MoveToFront();               // Last among its siblings: drawn over them.
  void MoveToBack();
  // A child that no list of children shows and no camera sees.
  Node& AddStandIn(std::string name);

  // The scene of the node's root; empty for one that is kept across scenes.
  const std::string& SceneName() const;
  void MoveToScene(std::string scene);  // Acts on the root.
  void KeepAcrossScenes() { MoveToScene(""); }

  // Components. T may be a base class or an interface. Searches begin with the node itself and go
  // depth first; the node itself is searched even when it is inactive.
  template <class T, class... Args>
  T& Add(Args&&... args) {
    return static_cast<T&>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  Component& Attach(std::unique_ptr<Component> component);
  const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }

  template <class T>
  Ref<T> Get() const {
    return Cast<T>(First(Scope::Self, Inactive::Include, &Is<T>));
  }
  template <class T>
  T& GetOrAdd() {
    const Ref<T> found = Get<T>();
    return found ? *found : Add<T>();
  }
  template <class T>
  Ref<T> GetInChildren(Inactive inactive = Inactive::Skip) const {
    return Cast<T>(First(Scope::Children, inactive, &Is<T>));
  }
  template <class T>
  Ref<T> GetInParents(Inactive inactive = Inactive::Include) const {
    return Cast<T>(First(Scope::Parents, inactive, &Is<T>));
  }
  template <class T>
  std::vector<Ref<T>> GetAll() const {
    return Cast<T>(All(Scope::Self, Inactive::Include, &Is<T>));
  }
  template <class T>
  std::vector<Ref<T>> GetAllInChildren(Inactive inactive = Inactive::Skip) const {
    return Cast<T>(All(Scope::Children, inactive, &Is<T>));
  }

  // Calls the handler of that name (see `Binder::Handler`) on each component that has one, when the
  // node is active. False when nobody received it. `Broadcast` goes on to the active descendants.
  bool Send(std::string_view handler);
  bool Send(std::string_view handler, const Argument& argument);
  bool Broadcast(std::string_view handler);
  bool Broadcast(std::string_view handler, const Argument& argument);

  // Placement, relative to the parent's pivot. A rotation turns about z, then x, then y.
  Vec3 LocalPosition() const { return m_position + Vec3(AnchorPoint(), 0); }
  void SetLocalPosition(Vec3 position) {
    m_position = position - Vec3(AnchorPoint(), 0);
    ++m_placementChanges;
    Invalidate();
  }
  Vec3 LocalRotation() const { return m_rotation; }
  void SetLocalRotation(Vec3 degrees) {
    m_rotation = degrees;
    ++m_placementChanges;
    Invalidate();
  }
  Vec3 LocalScale() const { return m_scale; }
  void SetLocalScale(Vec3 scale) {
    m_scale = scale;
    ++m_placementChanges;
    Invalidate();
  }
  void SetLocalScale(float scale) { SetLocalScale(Vec3(scale)); }

  Vec3 WorldPosition() const;
  void SetWorldPosition(Vec3 position);
  Vec3 WorldRotation() const;  // The sum of the angles from the root down.
  void SetWorldRotation(Vec3 degrees);
  Vec3 WorldScale() const;  // The product of the scales from the root down.
  const Mat4& WorldMatrix() const;
  // Changes each time the world matrix is worked out anew, and no two matrices share it: while it
  // stays, neither the world matrix nor the world rotation can have changed.
  uint64_t WorldVersion() const {
    if (m_worldMatrixStale) WorldMatrix();
    return m_worldVersion;
  }
  Vec3 ToWorld(Vec3 localPoint) const;
  Vec3 ToLocal(Vec3 worldPoint) const;

  // The rectangle. Anchors are fractions of the parent's rectangle and the pivot is a fraction of
  // this one, both from the bottom left.
  Vec2 AnchorMin() const { return m_anchorMin; }
  Vec2 AnchorMax() const { return m_anchorMax; }
  void SetAnchors(Vec2 min, Vec2 max);
  Vec2 Pivot() const { return m_pivot; }
  void SetPivot(Vec2 pivot);
  // Where the pivot is, measured from the anchors.
  Vec2 AnchoredPosition() const { return Vec2(m_position); }
  void SetAnchoredPosition(Vec2 position) {
    m_position = Vec3(position, m_position.z);
    ++m_placementChanges;
    Invalidate();
  }
  // Counts the calls of the setters of the position, rotation and scale, so that one who keeps
  // the count knows whether they were called since, without comparing what they hold.
  uint32_t PlacementChanges() const { return m_placementChanges; }
  // What the size exceeds the span of the anchors by: the size itself where the anchors are a
  // point.
  Vec2 ExtraSize() const { return m_extraSize; }
  void SetExtraSize(Vec2 size);
  Vec2 Size() const {
    if (!m_parent || m_anchorMin == m_anchorMax) return m_extraSize;
    return StretchedSize();
  }
  void SetSize(Vec2 size);
  // The corners, measured from the anchors of the same corner.
  Vec2 OffsetMin() const;
  Vec2 OffsetMax() const;
  void SetOffsets(Vec2 min, Vec2 max);
  Rect LocalRect() const;  // Around the pivot.
  Rect WorldBounds() const;

 private:
  friend class LifeCycle;
  friend class NodeCopier;
  friend class SceneGraph;
  friend class TemplateNodes;

  enum class Scope { Self, Children, Parents };
  using Match = bool (*)(Component*);

  explicit Node(std::string name);

  template <class T>
  static bool Is(Component* component) {
    return detail::IsOfKind<T>(*component);
  }
  template <class T>
  static T* Cast(Component* component) {
    return component ? As<T>(*component) : nullptr;
  }
  template <class T>
  static std::vector<Ref<T>> Cast(const std::vector<Component*>& components) {
    std::vector<Ref<T>> cast;
    for (Component* component : components) cast.push_back(As<T>(*component));
    return cast;
  }
  Component* First(Scope scope, Inactive inactive, Match match) const;
  std::vector<Component*> All(Scope scope, Inactive inactive, Match match) const;
  bool Search(Scope scope, Inactive inactive, Match match, bool all,
              std::vector<Component*>& found) const;

  void Link(Node* parent);
  void Unlink();
  Vec2 AnchorPoint() const {
    if (!m_parent) return {0, 0};
    return (glm::mix(m_anchorMin, m_anchorMax, m_pivot) - m_parent->m_pivot) * m_parent->Size();
  }
  // Sizes are kept while no node's anchors, extra size or parent change: such a change, or a new
  // node, makes every kept size stale.
  Vec2 StretchedSize() const;
  static void SizesChanged() { ++s_sizesVersion; }
  // A stale node has only stale descendants, so the walk can stop at one.
  void Invalidate() {
    if (!m_worldMatrixStale) InvalidateBelow();
  }
  void InvalidateBelow();
  void Reshape(Vec2 oldSize);

  static inline uint64_t s_sizesVersion = 1;
  static inline uint64_t s_worldVersions = 0;

  std::string m_name;
  std::string m_tag;
  std::string m_scene;
  int m_instanceId;
  Layer m_layer = Layer::Default;
  bool m_activeSelf = true;
  bool m_activeInScene = false;
  bool m_isSceneRoot = false;
  bool m_doomed = false;
  uint32_t m_placementChanges = 0;

  Node* m_parent = nullptr;
  std::vector<Node*> m_children;  // Owned, as are the stand-ins.
  std::vector<Node*> m_standIns;
  std::vector<std::unique_ptr<Component>> m_components;

  Vec3 m_position{0, 0, 0};
  Vec3 m_rotation{0, 0, 0};
  Vec3 m_scale{1, 1, 1};
  Vec2 m_anchorMin{0.5f, 0.5f};
  Vec2 m_anchorMax{0.5f, 0.5f};
  Vec2 m_pivot{0.5f, 0.5f};
  Vec2 m_extraSize{0, 0};
  mutable Mat4 m_worldMatrix{1};
  mutable bool m_worldMatrixStale = true;
  mutable uint64_t m_worldVersion = 0;
  mutable Vec2 m_stretchedSize{0, 0};
  mutable uint64_t m_stretchedSizeVersion = 0;  // Of `s_sizesVersion` when it was worked out.
};

// Copies a template or a live node, with its bound fields, under `parent` or as a root. References
// into the copied tree lead into the copy. `OnCreate` runs once the whole copy is in place.
Node& Instantiate(const Node& original, const Ref<Node>& parent = nullptr);

// Copies the node that carries `original`, and gives the same component of the copy.
Component& InstantiateComponent(const Component& original, const Ref<Node>& parent);
template <std::derived_from<Component> T>
T& Instantiate(const T& original, const Ref<Node>& parent = nullptr) {
  return static_cast<T&>(InstantiateComponent(original, parent));
}

}  // namespace lumora
