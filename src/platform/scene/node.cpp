#include "platform/scene/node.h"

#include <fmt/core.h>

#include <algorithm>

#include "platform/scene/life_cycle.h"
#include "platform/scene/scene_graph.h"
#include "platform/scene/service.h"
#include "platform/templates/binder.h"

namespace lumora {
namespace {

// A node is listed once, so the search ends where it is found: a pool hands out its oldest
// first, which is its first child.
bool EraseOne(std::vector<Node*>& nodes, const Node* node) {
  const auto found = std::ranges::find(nodes, node);
  if (found == nodes.end()) return false;
  nodes.erase(found);
  return true;
}

}  // namespace

Node::Node(std::string name)
    : m_name(std::move(name)), m_instanceId(++SceneGraph::Get().m_lastInstanceId) {
  ++SceneGraph::Get().m_nodeCount;
  // Those who make nodes may set their rectangles and parents directly.
  SizesChanged();
}

// The destructor leaves the parent's list and the roots alone, so a listed node must be unlinked
// before it is deleted. References to the node and all its components end before anything is
// destroyed, so no component's destructor can reach a sibling through a `Ref`.
Node::~Node() {
  Expire();
  for (const auto& component : m_components) component->Expire();
  for (Node* child : std::exchange(m_children, {})) delete child;
  for (Node* standIn : std::exchange(m_standIns, {})) delete standIn;
  std::exchange(m_components, {});
  // A library may keep its templates beyond the run.
  if (SceneGraph* graph = FindService<SceneGraph>()) --graph->m_nodeCount;
}

Node& Node::Create(std::string name, const Ref<Node>& parent) {
  Node& node = *new Node(std::move(name));
  if (parent) node.m_layer = parent->m_layer;
  node.m_scene = SceneGraph::Get().ActiveScene();
  node.Link(parent.Get());
  LifeCycle::Refresh(node);
  LifeCycle::SendChildrenChanged(node.m_parent);
  return node;
}

Node& Node::AddStandIn(std::string name) {
  Node& standIn = *m_standIns.emplace_back(new Node(std::move(name)));
  standIn.m_parent = this;
  SizesChanged();
  standIn.m_layer = Layer::Hidden;
  standIn.m_activeInScene = m_activeInScene;
  return standIn;
}

// A template's root is told by having neither a parent nor the mark of a scene root. Only the
// first call queues the node; `m_doomed` makes later ones do nothing.
void Node::Destroy() {
  if (!m_parent && !m_isSceneRoot) throw Fault("the template " + m_name + " cannot be destroyed");
  if (!std::exchange(m_doomed, true)) Service<LifeCycle>().DestroyLater(*this);
}

std::string Node::Path() const { return m_parent ? m_parent->Path() + "/" + m_name : m_name; }

void Node::SetLayerRecursively(Layer layer) {
  m_layer = layer;
  for (Node* child : m_children) child->SetLayerRecursively(layer);
}

void Node::SetActive(bool active) {
  if (std::exchange(m_activeSelf, active) == active) return;
  LifeCycle::Refresh(*this);
  LifeCycle::SendChildrenChanged(m_parent);
}

Node& Node::Root() { return m_parent ? m_parent->Root() : *this; }

const std::string& Node::SceneName() const { return m_parent ? m_parent->SceneName() : m_scene; }

void Node::MoveToScene(std::string scene) { Root().m_scene = std::move(scene); }

// Leaves the old list alone, so a node that is already listed goes through `Unlink` first. Both
// the stretched size and the world matrix depend on the parent, so both become stale.
void Node::Link(Node* parent) {
  m_parent = parent;
  m_isSceneRoot = !parent;
  SizesChanged();
  (parent ? parent->m_children : SceneGraph::Get().m_roots).push_back(this);
  Invalidate();
}

void Node::Unlink() {
  if (m_parent) {
    // A node is either a child or a stand-in.
    if (!EraseOne(m_parent->m_children, this)) EraseOne(m_parent->m_standIns, this);
  } else {
    EraseOne(SceneGraph::Get().m_roots, this);
  }
}

void Node::SetParent(const Ref<Node>& parent, Placement placement) {
  Node* const oldParent = m_parent;
  if (parent.Get() == oldParent) return;
  if (parent && parent->IsWithin(*this)) throw Fault(Path() + " cannot be put below itself");
  if (!oldParent && !m_isSceneRoot) throw Fault("the template " + m_name + " cannot be moved");

  // Only a node that keeps its place in the world needs where that was.
  const bool keepWorld = placement == Placement::KeepWorld;
  const Vec3 position = keepWorld ? WorldPosition() : Vec3();
  const Vec3 rotation = keepWorld ? WorldRotation() : Vec3();
  const Vec3 scale = keepWorld ? WorldScale() : Vec3();
  const Vec2 size = Size();
  // A node reads its own scene only while it is a root.
  if (!parent) m_scene = SceneName();
  Unlink();
  Link(parent.Get());
  if (keepWorld) {
    // A world scale of 6 below a parent of 2 becomes a local 3. Where the parent's scale is 0
    // there is nothing to divide by, and the local scale stays.
    const Vec3 parentScale = parent ? parent->WorldScale() : Vec3(1);
    for (int axis = 0; axis < 3; ++axis) {
      if (parentScale[axis] != 0) m_scale[axis] = scale[axis] / parentScale[axis];
    }
    ++m_placementChanges;
    // Stretched anchors follow the new parent, so the extra size takes up the difference: with
    // anchors 0 and 1, a node 100 wide put below a parent 150 wide gets -50.
    SetSize(size);
    SetWorldRotation(rotation);
    SetWorldPosition(position);
  }

  LifeCycle::Refresh(*this);
  LifeCycle::SendReparented(*this);
  // `Link` can change the size of a stretched node without a message, so a difference that is left
  // is reported here.
  if (Size() != size) LifeCycle::SendResized(*this);
  LifeCycle::SendChildrenChanged(oldParent);
  LifeCycle::SendChildrenChanged(m_parent);
}

bool Node::IsWithin(const Node& ancestor) const {
  return this == &ancestor || (m_parent && m_parent->IsWithin(ancestor));
}

Node& Node::Child(int index) const {
  if (index < 0 || index >= ChildCount())
    throw Fault(fmt::format("{} has no child {}", Path(), index));
  return *m_children[index];
}

// Each step takes the first child of that name and never goes back to try another. "Arm/../Leg"
// enters Arm, returns and enters Leg. An empty path gives the node itself; a step that fails, such
// as ".." at a root, gives none.
Ref<Node> Node::Find(std::string_view path) const {
  Node* node = const_cast<Node*>(this);
  while (node && !path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (name == "..") {
      node = node->m_parent;
    } else if (name != ".") {
      const auto child = std::find_if(node->m_children.begin(), node->m_children.end(),
                                      [name](const Node* each) { return each->m_name == name; });
      node = child == node->m_children.end() ? nullptr : *child;
    }
  }
  return node;
}

int Node::SiblingIndex() const {
  const std::vector<Node*>& siblings = m_parent ? m_parent->m_children : SceneGraph::Get().m_roots;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Node::SetSiblingIndex(int index) {
  std::vector<Node*>& siblings = m_parent ? m_parent->m_children : SceneGraph::Get().m_roots;
  if (std::erase(siblings, this) == 0) return;
  siblings.insert(siblings.begin() + std::clamp(index, 0, static_cast<int>(siblings.size())), this);
  LifeCycle::SendChildrenChanged(m_parent);
}

void Node::MoveToFront() { SetSiblingIndex(std::numeric_limits<int>::max()); }
void Node::MoveToBack() { SetSiblingIndex(0); }

Component& Node::Attach(std::unique_ptr<Component> component) {
  // Refers to the component and not to its slot, so it holds even if `Refresh` leads to further
  // components and the list moves.
  Component& attached = *m_components.emplace_back(std::move(component));
  attached.m_node = this;
  LifeCycle::Refresh(attached);
  return attached;
}

// As `Search` for one, without a list to put it in.
Component* Node::First(Scope scope, Inactive inactive, Match match) const {
  for (const auto& component : m_components) {
    if (match(component.get())) return component.get();
  }
  const auto visit = [&](const Node* next) -> Component* {
    // Tests the node's own switch, not whether it is active in the scene, so searches also work
    // inside templates. When inactive nodes are skipped, all that lies beyond one is skipped too.
    const bool isSearched = next && (next->m_activeSelf || inactive == Inactive::Include);
    return isSearched ? next->First(scope, inactive, match) : nullptr;
  };
  if (scope == Scope::Parents) return visit(m_parent);
  if (scope != Scope::Children) return nullptr;
  for (const Node* child : m_children) {
    if (Component* found = visit(child)) return found;
  }
  return nullptr;
}

std::vector<Component*> Node::All(Scope scope, Inactive inactive, Match match) const {
  std::vector<Component*> found;
  Search(scope, inactive, match, true, found);
  return found;
}

// True when the search is over.
bool Node::Search(Scope scope, Inactive inactive, Match match, bool all,
                  std::vector<Component*>& found) const {
  for (const auto& component : m_components) {
    if (!match(component.get())) continue;
    found.push_back(component.get());
    if (!all) return true;
  }
  const auto visit = [&](const Node* next) {
    return next && (next->m_activeSelf || inactive == Inactive::Include) &&
           next->Search(scope, inactive, match, all, found);
  };
  if (scope == Scope::Parents) return visit(m_parent);
  // With `all` set, `Search` never returns true, so `any_of` visits every child; otherwise it
  // stops at the first match.
  return scope == Scope::Children && std::any_of(m_children.begin(), m_children.end(), visit);
}

namespace {

// Looks up each handler only when its receiver's turn comes, as an earlier call may have destroyed
// the receiver or switched its node off. The result says that a handler was found on an active
// node, not how its call ended.
bool Deliver(const std::vector<Ref<Component>>& receivers, std::string_view handler,
             const Argument& argument) {
  bool received = false;
  for (const Ref<Component>& receiver : receivers) {
    if (!receiver || !receiver->GetNode().IsActiveInScene()) continue;
    if (const HandlerCall call = Binder::HandlerOf(*receiver, handler)) {
      received = true;
      ContainFaults([&] { call(argument); });
    }
  }
  return received;
}

}  // namespace

bool Node::Send(std::string_view handler) { return Send(handler, {}); }

// Most messages find no handler on the node: only those that have one are held by reference, and
// each is still looked at just before its call, as an earlier one may switch the node off.
bool Node::Send(std::string_view handler, const Argument& argument) {
  // Filled before the first call, because a handler may add components and so move the list being
  // walked. A component added on the way does not get this message.
  std::vector<std::pair<Ref<Component>, HandlerCall>> receivers;
  for (const auto& component : m_components) {
    if (HandlerCall call = Binder::HandlerOf(*component, handler)) {
      receivers.emplace_back(*component, std::move(call));
    }
  }
  bool received = false;
  for (const auto& [receiver, call] : receivers) {
    if (!receiver || !receiver->GetNode().IsActiveInScene()) continue;
    received = true;
    ContainFaults([&] { call(argument); });
  }
  return received;
}

bool Node::Broadcast(std::string_view handler) { return Broadcast(handler, {}); }

bool Node::Broadcast(std::string_view handler, const Argument& argument) {
  return Deliver(GetAllInChildren<Component>(), handler, argument);
}

}  // namespace lumora
