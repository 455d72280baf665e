#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <new>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>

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
  // Like the next, most components leave it alone: reaching the empty default means that the
  // component is not sent it again, so an override does not call it.
  virtual void OnChildrenChanged() { m_hearsChildren = false; }
  // The node or one of its ancestors has a new parent.
  virtual void OnReparented() { m_hearsReparented = false; }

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
  bool m_hearsChildren = true;
  bool m_hearsReparented = true;
};

namespace detail {

// Where a component's `T` lies, remembered for the classes and kinds asked about lately, so that
// what drawing asks of every component in every frame costs no dynamic_cast, which compares type
// names up the classes. The class and where its `Component` lies in the whole object fix where the
// `T` lies, or that there is none. Each thread has its own.
struct KindMemo {
  static constexpr int32_t kNotOfKind = INT32_MIN;
  const std::type_info* type = nullptr;
  const void* kind = nullptr;
  int32_t top = 0;              // From the whole object to the `Component`.
  int32_t offset = kNotOfKind;  // From the `Component` to its `T`.
};
inline constexpr int kKindMemoBits = 10;
// Two ways to a set, the newer first, so that two classes that meet in a set do not take turns.
inline thread_local std::array<std::array<KindMemo, 2>, size_t{1} << kKindMemoBits> t_kindMemos;

// Its address stands for `T` among the kinds. Not a constant, which a linker may merge with
// another.
template <class T>
inline char g_kind = 0;

template <class T>
const void* CastTo(Component& component) {
  return dynamic_cast<T*>(&component);
}

inline int32_t KindOffset(Component& component, const void* kind, const void* (*cast)(Component&)) {
  const std::type_info* type = &typeid(component);
  const char* self = reinterpret_cast<const char*>(&component);
  const auto top =
      static_cast<int32_t>(self - static_cast<const char*>(dynamic_cast<const void*>(&component)));
  // The type_info lie a few words apart: multipliers spread them over the sets.
  const uint64_t hash = (reinterpret_cast<uintptr_t>(type) * uint64_t{0x9E3779B97F4A7C15u} +
                         reinterpret_cast<uintptr_t>(kind)) *
                        uint64_t{0xC2B2AE3D27D4EB4Fu};
  std::array<KindMemo, 2>& set = t_kindMemos[hash >> (64 - kKindMemoBits)];
  for (const KindMemo& memo : set) {
    if (memo.type == type && memo.kind == kind && memo.top == top) return memo.offset;
  }
  const void* found = cast(component);
  set[1] = set[0];
  set[0] = {
      type, kind, top,
      found ? static_cast<int32_t>(static_cast<const char*>(found) - self) : KindMemo::kNotOfKind};
  return set[0].offset;
}

// Where several kinds lie in one class, which `AsEach` finds in one look-up where `As` would take
// one for each.
template <class... T>
struct KindsMemo {
  static constexpr int kBits = 8;
  const std::type_info* type = nullptr;
  int32_t top = 0;
  std::array<int32_t, sizeof...(T)> offsets{};
};
template <class... T>
inline thread_local std::array<KindsMemo<T...>, size_t{1} << KindsMemo<T...>::kBits> t_kindsMemos;

template <class T>
T* AtOffset(Component& component, int32_t offset) {
  if (offset == KindMemo::kNotOfKind) return nullptr;
  return std::launder(reinterpret_cast<T*>(reinterpret_cast<char*>(&component) + offset));
}

template <class T>
bool IsOfKind(Component& component) {
  if constexpr (std::is_base_of_v<T, Component>) {
    return true;
  } else {
    return KindOffset(component, &g_kind<T>, &CastTo<T>) != KindMemo::kNotOfKind;
  }
}

}  // namespace detail

// `component` as a `T`, or null: what a dynamic_cast gives.
template <class T>
T* As(Component& component) {
  if constexpr (std::is_base_of_v<T, Component>) {
    return &component;
  } else {
    return detail::AtOffset<T>(
        component, detail::KindOffset(component, &detail::g_kind<T>, &detail::CastTo<T>));
  }
}

namespace detail {

// Fills a memo. Kept out of `AsEach`, whose look-up is then small enough to be inlined.
template <class... T>
[[gnu::noinline]] void Remember(KindsMemo<T...>& memo, Component& component,
                                const std::type_info* type, int32_t top) {
  const char* self = reinterpret_cast<const char*>(&component);
  const auto offsetOf = [self](const void* found) {
    return found ? static_cast<int32_t>(static_cast<const char*>(found) - self)
                 : KindMemo::kNotOfKind;
  };
  memo = {.type = type, .top = top, .offsets = {offsetOf(As<T>(component))...}};
}

}  // namespace detail

// `component` as each of `T...`, or null for each that it is not: what `As` gives for each, in
// one look-up for all of them.
template <class... T>
std::tuple<T*...> AsEach(Component& component) {
  using Memo = detail::KindsMemo<T...>;
  const std::type_info* type = &typeid(component);
  const char* self = reinterpret_cast<const char*>(&component);
  const auto top =
      static_cast<int32_t>(self - static_cast<const char*>(dynamic_cast<const void*>(&component)));
  const uint64_t hash = (reinterpret_cast<uintptr_t>(type) + static_cast<uint32_t>(top)) *
                        uint64_t{0x9E3779B97F4A7C15u};
  Memo& memo = detail::t_kindsMemos<T...>[hash >> (64 - Memo::kBits)];
  if (memo.type != type || memo.top != top) detail::Remember(memo, component, type, top);
  return [&]<size_t... I>(std::index_sequence<I...>) {
    return std::tuple<T*...>{detail::AtOffset<T>(component, memo.offsets[I])...};
  }(std::index_sequence_for<T...>{});
}

}  // namespace lumora
