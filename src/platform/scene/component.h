#pragma once

#include <array>
#include <functional>
#include <string_view>
#include <typeinfo>

#include "platform/routines/routine.h"
#include "platform/scene/object.h"

namespace lumora {

class Binder;
class Node;

// Behaviour or data on a node. Its constructor only gives defaults: the node and the template's
// fields are there from `OnCreate` on.
class Component : public Object {
 public:
  Node& GetNode() const { return *m_node; }
  void SetNodeActive(bool active) const;

  // A disabled component gets no `OnStart` and no frames. Its routines go on.
  bool IsEnabled() const { return m_enabled; }
  void SetEnabled(bool enabled);
  // True between `OnActivate` and `OnDeactivate`.
  bool IsActiveAndEnabled() const { return m_activated; }

  // Destroys this component alone, at the end of the frame.
  void DestroyComponent();

  // Routines end when the node is deactivated or the component destroyed.
  RoutineHandle StartRoutine(Routine routine, std::string_view name = {});
  void StopRoutine(std::string_view name);
  void StopAllRoutines();

  // Declares the fields that a template may set and the handlers that bindings, animation events
  // and messages may call. An override calls its base first.
  virtual void Bind(Binder& b);

 protected:
  virtual void OnCreate() {}
  virtual void OnActivate() {}
  virtual void OnStart() {}
  virtual void OnDeactivate() {}
  virtual void OnDestroy() {}  // Only after an `OnCreate`.
  virtual void OnAppPause(bool /*paused*/) {}
  virtual void OnAppFocus(bool /*focused*/) {}
  virtual void OnAppQuit() {}

  // For layout, sent while the component is active and enabled.
  virtual void OnResized() {}
  // A child came, went, changed its place in the order, was switched on or off, or was resized.
  virtual void OnChildrenChanged() {}
  // The node or one of its ancestors has a new parent.
  virtual void OnReparented() {}

 private:
  friend class LifeCycle;
  friend class Node;
  friend struct detail::Fiber;

  // Override these, but do not call them: reaching one takes the component off that frame list.
  virtual void OnFrame() { m_wantsFrame = false; }
  virtual void OnLateFrame() { m_wantsLateFrame = false; }

  Node* m_node = nullptr;
  int m_routineCount = 0;
  bool m_enabled = true;
  bool m_created = false;
  bool m_activated = false;
  bool m_started = false;
  bool m_destroyed = false;
  bool m_wantsFrame = true;
  bool m_wantsLateFrame = true;
  bool m_inFrameList = false;
  bool m_inLateFrameList = false;
};

namespace detail {

// Whether components of the class of `component` are a `T`, remembered for the last classes asked
// about. A dynamic_cast that fails compares type names all the way up the classes, and drawing asks
// this of every component in every frame.
template <class T>
bool IsOfKind(Component& component) {
  struct Memo {
    const std::type_info* type = nullptr;
    bool is = false;
  };
  constexpr size_t kMemos = 64;
  thread_local std::array<Memo, kMemos> memos;
  const std::type_info* type = &typeid(component);
  Memo& memo = memos[std::hash<const void*>()(type) / alignof(std::type_info) % kMemos];
  if (memo.type != type) memo = {type, dynamic_cast<T*>(&component) != nullptr};
  return memo.is;
}

}  // namespace detail

// `component` as a `T`, or null.
template <class T>
T* As(Component& component) {
  return detail::IsOfKind<T>(component) ? dynamic_cast<T*>(&component) : nullptr;
}

}  // namespace lumora
