#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

// What would otherwise be a global lives for one `Runtime`, so that a client can be started again
// in the same process. Services end in the reverse order of their making, after all nodes.
namespace lumora {
namespace detail {

// The services by slot, for the lookup that every frame makes many times over.
extern std::vector<void*> g_serviceObjects;

size_t NewServiceSlot();
inline void* FindService(size_t slot) {
  return slot < g_serviceObjects.size() ? g_serviceObjects[slot] : nullptr;
}
void StoreService(size_t slot, std::shared_ptr<void> service);
[[noreturn]] void ThrowMissingService(const std::type_info& type);

template <class T>
size_t ServiceSlot() {
  static const size_t slot = NewServiceSlot();
  return slot;
}

}  // namespace detail

// Makes `service` this run's T, in place of any earlier one. This is how a back end is chosen.
template <class T, class Implementation>
Implementation& Provide(std::unique_ptr<Implementation> service) {
  Implementation& provided = *service;
  detail::StoreService(detail::ServiceSlot<T>(), std::shared_ptr<T>(std::move(service)));
  return provided;
}

// This run's T, or null when there is none yet.
template <class T>
T* FindService() {
  return static_cast<T*>(detail::FindService(detail::ServiceSlot<T>()));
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
