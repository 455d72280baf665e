#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace lumora {

class Object;

namespace detail {
struct Life {
  Object* object;
  uint32_t watchers;
};
inline void Release(Life* life) {
  if (life && --life->watchers == 0) delete life;
}
[[noreturn]] void ThrowDeadReference(const char* accessor);
}  // namespace detail

// Anything that can be referred to by `Ref` and can own callbacks, subscriptions and tweens: nodes,
// components, and plain classes (models, services) that derive from it.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

 protected:
  // Makes every reference read as none, ahead of the destructor.
  void Expire() { m_life->object = nullptr; }

 private:
  friend class Lifetime;
  detail::Life* m_life;
};

// Tells whether an object still exists.
class Lifetime {
 public:
  Lifetime() = default;
  // Inline: routines, subscriptions and references make and drop these millions of times a run.
  explicit Lifetime(const Object* object) : m_life(object ? object->m_life : nullptr) {
    if (m_life) ++m_life->watchers;
  }
  Lifetime(const Lifetime& other) : m_life(other.m_life) {
    if (m_life) ++m_life->watchers;
  }
  Lifetime(Lifetime&& other) noexcept : m_life(other.m_life) { other.m_life = nullptr; }
  Lifetime& operator=(Lifetime other) noexcept {
    std::swap(m_life, other.m_life);
    return *this;
  }
  ~Lifetime() { detail::Release(m_life); }

  Object* Get() const { return m_life ? m_life->object : nullptr; }
  // It was given an object, and that object is gone.
  bool HasEnded() const { return m_life && !m_life->object; }

 private:
  detail::Life* m_life = nullptr;
};

// A reference that reads as none once its target is destroyed, and throws a `Fault` when used then.
// T is an `Object`, or an interface that objects implement.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  template <class U>
    requires std::convertible_to<U*, T*>
  Ref(U* target) : m_target(target), m_lifetime(AsObject(target)) {}
  template <class U>
    requires std::convertible_to<U*, T*>
  Ref(U& target) : Ref(&target) {}
  template <class U>
    requires(!std::same_as<U, T> && std::convertible_to<U*, T*>)
  Ref(const Ref<U>& other) : m_target(other.Get()), m_lifetime(other.m_lifetime) {}

  T* Get() const { return m_lifetime.Get() ? m_target : nullptr; }
  explicit operator bool() const { return m_lifetime.Get() != nullptr; }
  T& operator*() const { return *operator->(); }
  T* operator->() const {
    if (!m_lifetime.Get()) detail::ThrowDeadReference(__PRETTY_FUNCTION__);
    return m_target;
  }

  Object* AsObject() const { return m_lifetime.Get(); }
  // None when the target is not a U.
  template <class U>
  Ref<U> As() const {
    return Ref<U>(dynamic_cast<U*>(AsObject()));
  }

  template <class U>
  bool operator==(const Ref<U>& other) const {
    return AsObject() == other.AsObject();
  }
  bool operator==(const T* other) const { return Get() == other; }

 private:
  template <class U>
  friend class Ref;

  template <class U>
  static const Object* AsObject(U* target) {
    if constexpr (std::derived_from<U, Object>) {
      return target;
    } else {
      return dynamic_cast<const Object*>(target);
    }
  }

  T* m_target = nullptr;
  Lifetime m_lifetime;
};

}  // namespace lumora
