#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

// What would otherwise be a global lives for one `Runtime`, so that a client can be started again
// in the same process. Services end in the reverse order of their making, after all nodes.
namespace lumora {
namespace detail {

// Where this run's T is, so that the lookup that every frame makes many times over is one read.
struct ServiceCell {
  void* object = nullptr;
  size_t slot = SIZE_MAX;  // Given when a T is first stored.
};

template <class T>
inline constinit ServiceCell g_serviceCell{};

void StoreService(ServiceCell& cell, std::shared_ptr<void> service);
[[noreturn]] void ThrowMissingService(const std::type_info& type);

}  // namespace detail

// Makes `service` this run's T, in place of any earlier one. This is how a back end is chosen.
template <class T, class Implementation>
Implementation& Provide(std::unique_ptr<Implementation> service) {
  Implementation& provided = *service;
  detail::StoreService(detail::g_serviceCell<T>, std::shared_ptr<T>(std::move(service)));
  return provided;
}

// This run's T, or null when there is none yet.
template <class T>
T* FindService() {
  return static_cast<T*>(detail::g_serviceCell<T>.object);
}

namespace detail {

// Apart from `Service`, so that finding one, which a frame does many times, stays a few steps.
template <class T>
[[gnu::noinline]] T& MakeService() {
  if constexpr (std::is_default_constructible_v<T>) {
    return Provide<T>(std::make_unique<T>());
  } else {
    ThrowMissingService(typeid(T));
  }
}

}  // namespace detail

// This run's T. One that was not provided is made on first use; for an interface that is a fault.
template <class T>
T& Service() {
  T* const service = FindService<T>();
  return service ? *service : detail::MakeService<T>();
}

}  // namespace lumora
