/*
 * Keeps idle components in a queue beneath a root node and hands them out oldest first. The
 * constructor fills the queue through Grow, which passes each new object to Put, so that new and
 * returned objects become idle in the same way. Take drops entries whose object is gone before it
 * looks for one to activate.
 */
#include "framework/pools/object_pool.h"

#include <algorithm>

#include "platform/scene/scene_graph.h"

namespace lumora {
namespace {

constexpr char kSharedRootName[] = "ObjectPool";
constexpr char kOwnRootName[] = "InstObjectPool";

Ref<Node> FindOrCreateRoot(const Ref<Node>& parent) {
  const char* name = parent ? kOwnRootName : kSharedRootName;
  const Ref<Node> found = parent ? parent->Find(name) : SceneGraph::Get().Find(name);
  // A root on its way out is passed over, as it could not hold the idle objects for long.
  if (found && !found->IsBeingDestroyed()) return found;

  Node& root = Node::Create(name);
  if (parent) root.SetParent(parent, Placement::KeepWorld);
  return root;
}

}  // namespace

ObjectPoolBase::ObjectPoolBase(int size, Create create, const Ref<Node>& parent, bool autoPooling)
    : m_CreateFunc(std::move(create)),
      m_AutoPooling(autoPooling),
      m_Root(FindOrCreateRoot(parent)) {
  for (int i = 0; i < size; ++i) Grow();
}

void ObjectPoolBase::Release() {
  // The queue is emptied before the first object is destroyed, so code that runs meanwhile finds
  // no idle object here.
  for (const Ref<Component>& object : std::exchange(m_ObjectStack, {})) {
    if (object) object->GetNode().Destroy();
  }
}

Ref<Component> ObjectPoolBase::Take() {
  while (!m_ObjectStack.empty() && !m_ObjectStack.front()) m_ObjectStack.pop_front();
  if (m_ObjectStack.empty() && m_AutoPooling) Grow();
  // Tested again because Put ignores a null from the create function, which leaves the queue empty
  // even after Grow.
  if (m_ObjectStack.empty()) return nullptr;

  const Ref<Component> object = m_ObjectStack.front();
  m_ObjectStack.pop_front();
  object->SetNodeActive(true);
  return object;
}

void ObjectPoolBase::Put(const Ref<Component>& object) {
  // An object queued twice would be handed to two callers at once.
  if (!object || std::ranges::find(m_ObjectStack, object) != m_ObjectStack.end()) return;
  // Queued first, so that an object which returns itself on deactivation counts as idle.
  m_ObjectStack.push_back(object);
  object->GetNode().SetParent(m_Root);
  object->SetNodeActive(false);
}

void ObjectPoolBase::Grow() {
  ++m_Size;
  Put(m_CreateFunc());
}

}  // namespace lumora
