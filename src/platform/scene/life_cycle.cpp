/*
 * Turns changes of activity, frames and destruction into calls on components. A refresh works out
 * who is active, creates and activates them, and enlists them for `RunStarts`, which passes them
 * on to the frame lists. Destruction is queued and done in `RunDestruction`, so that no object
 * vanishes under the handler that asked for it. Handlers may change the tree or these lists while
 * they run, so flags are set before the call they guard, and queues are emptied before they are
 * walked.
 */
#include "platform/scene/life_cycle.h"

#include <fmt/core.h>

#include <algorithm>

#include "platform/scene/scene_graph.h"
#include "platform/scene/service.h"
#include "platform/scene/type_name.h"

namespace lumora {
namespace {

// Adds the component's type and its node's path to the report, and returns normally, so the
// caller's loop goes on to the next component.
template <class Method, class... Args>
void Invoke(Component& component, Method method, Args... args) {
  try {
    (component.*method)(args...);
  } catch (const std::exception& exception) {
    ReportFault(fmt::format("{} on {}: {}", TypeName(typeid(component)), component.GetNode().Path(),
                            exception.what()));
  }
}

template <class Method, class... Args>
void InvokeOnAllActive(Method method, Args... args) {
  // The references are tested one by one because an earlier handler may have ended a later
  // component.
  for (const Ref<Component>& component : SceneGraph::Get().FindAll<Component>()) {
    if (component) Invoke(*component, method, args...);
  }
}

}  // namespace

// Works in passes: the flags of the whole tree first, then the handlers, so that each handler
// finds the tree in its new state. A node without a parent can be active only as a scene root.
void LifeCycle::Refresh(Node& node) {
  const bool wasActive = node.m_activeInScene;
  const bool parentActive = node.m_parent ? node.m_parent->m_activeInScene : node.m_isSceneRoot;
  if ((parentActive && node.m_activeSelf) == wasActive) return;
  const ChangeList lease;
  Components& changed = lease.list;
  Propagate(node, parentActive, changed);
  // Routines end before the first `OnDeactivate`, so none is still waiting when the handlers run.
  if (wasActive && !node.m_activeInScene) {
    for (const auto& component : changed) {
      if (Component& each = *component; each.m_routineCount > 0) each.StopAllRoutines();
    }
  }
  // Every `OnCreate` comes before the first `OnActivate`, which may lean on its neighbours.
  for (const auto& component : changed) Create(*component);
  LifeCycle* cycle = nullptr;
  for (const auto& component : changed) Refresh(*component, cycle);
}

// A change of activity happens many times a frame, and most of them reach a few components: the
// lists are kept, one for each depth of changes made while another runs, so that a change seldom
// has to allocate one.
LifeCycle::ChangeList::ChangeList() : list(Take()) {}

// Clearing keeps the capacity for the next change. Leases are locals and end in reverse order, so
// the list given back is the one taken last.
LifeCycle::ChangeList::~ChangeList() {
  list.clear();
  --Kept().inUse;
}

LifeCycle::Components& LifeCycle::ChangeList::Take() {
  // Enough for most: a list that grows step by step costs more than all the rest.
  constexpr size_t kUsualChanges = 32;
  Lists& kept = Kept();
  // The lists are held by pointer, so adding one for a nested change does not move those that
  // outer changes still refer to. An outer change holds list 0 and one made by its handler takes
  // list 1.
  if (kept.inUse == kept.lists.size()) {
    kept.lists.push_back(std::make_unique<Components>());
    kept.lists.back()->reserve(kUsualChanges);
  }
  return *kept.lists[kept.inUse++];
}

LifeCycle::ChangeList::Lists& LifeCycle::ChangeList::Kept() {
  static Lists kept;
  return kept;
}

void LifeCycle::Refresh(Component& component) {
  LifeCycle* cycle = nullptr;
  Refresh(component, cycle);
}

inline void LifeCycle::Refresh(Component& component, LifeCycle*& cycle) {
  Create(component);
  const bool active =
      component.m_enabled && component.m_node->m_activeInScene && !component.m_destroyed;
  if (active == component.m_activated) return;
  // Set before the handler is called: a refresh from inside it then compares with the new state
  // and does not repeat the call.
  component.m_activated = active;
  if (active) {
    // Looked up once for all the components of a change, and only when one is enlisted.
    if (!cycle) cycle = &Service<LifeCycle>();
    cycle->Enlist(component);
  }
  Invoke(component, active ? &Component::OnActivate : &Component::OnDeactivate);
}

// Only sets flags and collects, parents before children, and calls no handler, so the lists it
// walks stay as they are. A child that is switched off itself was inactive and stays so, which
// ends the descent there.
void LifeCycle::Propagate(Node& node, bool parentActive, Components& changed) {
  const bool active = parentActive && node.m_activeSelf;
  if (active == node.m_activeInScene) return;
  node.m_activeInScene = active;
  for (const auto& component : node.m_components) changed.emplace_back(*component);
  for (Node* standIn : node.m_standIns) Propagate(*standIn, active, changed);
  for (Node* child : node.m_children) Propagate(*child, active, changed);
}

void LifeCycle::Collect(const Node& node, Components& components) {
  for (const auto& component : node.m_components) components.emplace_back(*component);
  for (const Node* standIn : node.m_standIns) Collect(*standIn, components);
  for (const Node* child : node.m_children) Collect(*child, components);
}

// Waits until the node is active, but does not ask whether the component is enabled. The flag goes
// up first, so `OnCreate` is called once even if it throws or causes another refresh.
void LifeCycle::Create(Component& component) {
  if (component.m_created || !component.m_node->m_activeInScene) return;
  component.m_created = true;
  Invoke(component, &Component::OnCreate);
}

// A component that has not started goes only to `m_unstarted`, perhaps twice if it is switched off
// and on again; `RunStarts` skips the second entry. The listed flags keep it to one entry in each
// frame list.
void LifeCycle::Enlist(Component& component) {
  if (!component.m_started) {
    m_unstarted.emplace_back(component);
    return;
  }
  if (component.m_wantsFrame && !std::exchange(component.m_inFrameList, true)) {
    m_frame.emplace_back(component);
  }
  if (component.m_wantsLateFrame && !std::exchange(component.m_inLateFrameList, true)) {
    m_lateFrame.emplace_back(component);
  }
}

void LifeCycle::RunStarts() {
  while (!m_unstarted.empty()) {
    // What an `OnStart` activates lands in the emptied member and gets its start in the next
    // round, within the same call.
    for (const Ref<Component>& component : std::exchange(m_unstarted, {})) {
      if (!component || !component->m_activated || component->m_started) continue;
      // Must come before `Enlist`, which would otherwise put the component back among the
      // unstarted.
      component->m_started = true;
      Enlist(*component);
      Invoke(*component, &Component::OnStart);
    }
  }
}

void LifeCycle::RunFrame() {
  Run(m_frame, &Component::OnFrame, &Component::m_wantsFrame, &Component::m_inFrameList);
}

void LifeCycle::RunLateFrame() {
  Run(m_lateFrame, &Component::OnLateFrame, &Component::m_wantsLateFrame,
      &Component::m_inLateFrameList);
}

void LifeCycle::Run(Components& list, Call call, Flag wanted, Flag listed) {
  // The list may grow meanwhile; the newcomers wait for the next frame.
  for (size_t i = 0, count = list.size(); i < count; ++i) {
    // Looked up by index each time, as a handler that enlists others may make the vector
    // reallocate.
    if (Component* component = list[i].Get(); component && component->m_activated) {
      Invoke(*component, call);
    }
  }
  // Entries leave only here, after the calls. One that was switched off and on again during the
  // pass still has its flag set, so it was not added twice.
  std::erase_if(list, [&](const Ref<Component>& entry) {
    Component* component = entry.Get();
    if (!component) return true;
    component->*listed = component->m_activated && component->*wanted;
    return !(component->*listed);
  });
}

// An `OnDestroy` may doom more objects, so this goes on until both queues are empty. An object
// queued twice is gone by its second turn, and its reference is then null.
void LifeCycle::RunDestruction() {
  while (!m_doomedComponents.empty() || !m_doomedNodes.empty()) {
    for (const Ref<Component>& component : std::exchange(m_doomedComponents, {})) {
      if (component) Destroy(*component);
    }
    for (const Ref<Node>& node : std::exchange(m_doomedNodes, {})) {
      if (node) Destroy(*node);
    }
  }
}

// Raising `m_destroyed` first bars a second run and makes `Refresh` see the component as inactive,
// so `OnDeactivate` comes before `OnDestroy`. Routines are stopped last, which also ends those
// that `OnDestroy` started.
void LifeCycle::Finish(Component& component) {
  if (std::exchange(component.m_destroyed, true)) return;
  Refresh(component);
  if (component.m_created) Invoke(component, &Component::OnDestroy);
  component.StopAllRoutines();
}

void LifeCycle::Destroy(Component& component) {
  Finish(component);
  // Searched for only after `Finish`, whose handlers may have changed the list. The component is
  // out of the list before it is destroyed at the end of this function.
  auto& siblings = component.m_node->m_components;
  const auto place = std::find_if(siblings.begin(), siblings.end(),
                                  [&](const auto& each) { return each.get() == &component; });
  const std::unique_ptr<Component> ending = std::move(*place);
  siblings.erase(place);
  ending->Expire();
}

void LifeCycle::Destroy(Node& node) {
  node.SetActive(false);
  Components components;
  Collect(node, components);
  for (const Ref<Component>& component : components) {
    // An earlier `OnDestroy` may have moved it to safety, as a pool does with its objects.
    if (component && component->m_node->IsWithin(node)) Finish(*component);
  }
  // Read while the node still exists and is linked; the parent hears of the loss once the child is
  // gone.
  Node* const parent = node.m_parent;
  node.Unlink();
  delete &node;
  SendChildrenChanged(parent);
}

void LifeCycle::Quit() {
  InvokeOnAllActive(&Component::OnAppQuit);
  const std::vector<Node*>& roots = SceneGraph::Get().Roots();
  // `roots` refers to the graph's own list, so the loop also catches roots that handlers add
  // during the destruction.
  while (!roots.empty()) {
    // Scenes go before what is kept across them, as they do while the client runs.
    for (const bool kept : {false, true}) {
      for (Node* root : roots) {
        if (root->SceneName().empty() == kept) DestroyLater(*root);
      }
    }
    RunDestruction();
  }
}

// The size is read anew each time, since a handler may add components. Without `hears`, every
// active component gets the call.
void LifeCycle::Send(Node& node, Call call, bool Component::* hears) {
  for (size_t i = 0; i < node.m_components.size(); ++i) {
    Component& component = *node.m_components[i];
    if (component.m_activated && (!hears || component.*hears)) Invoke(component, call);
  }
}

void LifeCycle::SendResized(Node& node) {
  if (!node.m_activeInScene) return;
  Send(node, &Component::OnResized);
  for (size_t i = 0; i < node.m_children.size(); ++i) {
    Node& child = *node.m_children[i];
    // A child whose anchors coincide is passed over with all below it: anchors at 0 and 1 are
    // reached, both at 0.5 are not.
    if (child.m_anchorMin != child.m_anchorMax) SendResized(child);
  }
}

void LifeCycle::SendChildrenChanged(Node* node) {
  if (node) Send(*node, &Component::OnChildrenChanged, &Component::m_hearsChildren);
}

void LifeCycle::SendReparented(Node& node) {
  if (!node.m_activeInScene) return;
  Send(node, &Component::OnReparented, &Component::m_hearsReparented);
  // Descends even where a component does not listen, because those further down may.
  for (size_t i = 0; i < node.m_children.size(); ++i) SendReparented(*node.m_children[i]);
}

void LifeCycle::SendPause(bool paused) { InvokeOnAllActive(&Component::OnAppPause, paused); }
void LifeCycle::SendFocus(bool focused) { InvokeOnAllActive(&Component::OnAppFocus, focused); }

}  // namespace lumora
