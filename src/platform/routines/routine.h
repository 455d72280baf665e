#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/scene/object.h"

// A routine is a coroutine that the frame loop steps; docs/platform.md has the rules. It can wait
//
//   co_await NextFrame();  EndOfFrame();  PhysicsStep();  Seconds(1);  RealSeconds(1);
//   co_await Until([this] { return m_done; });
//   co_await Child();                // Ends with its parent. Takes a frame if it never waits.
//   co_await Inline(Child());        // The same, but costs no frame of its own.
//   co_await handle;                 // A routine that was started separately.
//   auto request = co_await Send();  // Anything with `bool keepWaiting() const`, or a
//                                    // shared_ptr to it: a request, a tween, a `Signal`.
namespace lumora {

struct [[nodiscard]] Wait {
  enum class Kind { Frame, EndOfFrame, PhysicsStep, GameTime, RealTime, Condition };
  Kind kind = Kind::Frame;
  float seconds = 0;
  std::function<bool()> condition;
};

Wait NextFrame();
Wait EndOfFrame();
Wait PhysicsStep();
Wait Seconds(float seconds);
Wait RealSeconds(float seconds);
Wait Until(std::function<bool()> condition);
Wait While(std::function<bool()> condition);

template <class T>
class Task;
using Routine = Task<void>;

namespace detail {
struct Fiber;
class Promise;
}  // namespace detail

// A started routine. An empty handle counts as one that has ended.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<detail::Fiber> fiber) : m_fiber(std::move(fiber)) {}

  bool IsRunning() const;
  void Stop();

 private:
  friend class detail::Promise;
  std::shared_ptr<detail::Fiber> m_fiber;
};

// Runs `routine` up to its first wait. It does not run at all for an inactive component.
RoutineHandle StartRoutine(Object& owner, Routine routine, std::string_view name = {});
void StopRoutines(const Object& owner, std::string_view name);
void StopRoutines(const Object& owner);

namespace detail {

template <class T>
concept Waitable = requires(const T& waitable) { waitable.keepWaiting(); };

[[noreturn]] void ThrowMissingResult();

class Promise {
 public:
  Promise() = default;
  // A member routine also ends with the object it belongs to, whoever owns or awaits it.
  template <std::derived_from<Object> Self>
  Promise(Self& self, auto&...) : m_self(&self) {}

  std::suspend_always initial_suspend() const noexcept { return {}; }
  std::suspend_always final_suspend() const noexcept { return {}; }
  void unhandled_exception() { m_exception = std::current_exception(); }

  struct WaitAwaiter {
    Promise& waiter;
    Wait wait;
    bool await_ready() const;
    void await_suspend(std::coroutine_handle<>);
    void await_resume() const;
  };
  template <class Result>
  struct ResultAwaiter : WaitAwaiter {
    Result result;
    Result await_resume() {
      WaitAwaiter::await_resume();
      return std::move(result);
    }
  };
  template <class T>
  struct ChildAwaiter {
    Promise& parent;
    Task<T> child;
    bool await_ready() const { return false; }
    void await_suspend(std::coroutine_handle<>) { parent.Call(*child.m_promise); }
    T await_resume() { return child.TakeResult(); }
  };

  WaitAwaiter await_transform(Wait wait) { return {*this, std::move(wait)}; }
  WaitAwaiter await_transform(const RoutineHandle& routine);
  template <class T>
  ChildAwaiter<T> await_transform(Task<T> child) {
    return {*this, std::move(child)};
  }
  template <Waitable T>
  WaitAwaiter await_transform(T waitable) {
    return {*this, Until([waitable] { return !waitable.keepWaiting(); })};
  }
  template <Waitable T>
  ResultAwaiter<std::shared_ptr<T>> await_transform(std::shared_ptr<T> waitable) {
    return {{*this, Until([waitable] { return !waitable || !waitable->keepWaiting(); })}, waitable};
  }

 protected:
  std::coroutine_handle<> m_handle;

 private:
  template <class T>
  friend class lumora::Task;
  friend struct Fiber;

  void Call(Promise& child);
  void RethrowIfFailed() const;

  Lifetime m_self;
  Fiber* m_fiber = nullptr;
  Promise* m_parent = nullptr;
  std::exception_ptr m_exception;
  bool m_hasWaited = false;
  bool m_inline = false;
};

template <class T>
struct ValuePromise : Promise {
  using Promise::Promise;
  void return_value(T value) { result = std::move(value); }
  std::optional<T> result;
};

template <>
struct ValuePromise<void> : Promise {
  using Promise::Promise;
  void return_void() {}
};

}  // namespace detail

// A routine that gives its parent a value. It does nothing until it is started or awaited.
template <class T>
class [[nodiscard]] Task {
 public:
  struct promise_type : detail::ValuePromise<T> {
    using detail::ValuePromise<T>::ValuePromise;
    Task get_return_object() {
      this->m_handle = std::coroutine_handle<promise_type>::from_promise(*this);
      return Task(this);
    }
  };

  Task(Task&& other) noexcept : m_promise(std::exchange(other.m_promise, nullptr)) {}
  ~Task() {
    if (m_promise) m_promise->m_handle.destroy();
  }

  friend Task Inline(Task child) {
    child.MarkInline();
    return child;
  }

 private:
  friend class detail::Promise;
  friend struct detail::Fiber;

  explicit Task(promise_type* promise) : m_promise(promise) {}
  void MarkInline() { m_promise->m_inline = true; }

  T TakeResult() {
    m_promise->RethrowIfFailed();
    if constexpr (!std::is_void_v<T>) {
      if (!m_promise->result) detail::ThrowMissingResult();
      return std::move(*m_promise->result);
    }
  }

  promise_type* m_promise;
};

}  // namespace lumora
