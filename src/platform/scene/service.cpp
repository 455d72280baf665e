#include "platform/scene/service.h"

#include <utility>
#include <vector>

#include "platform/scene/fault.h"
#include "platform/scene/service_registry.h"
#include "platform/scene/type_name.h"

namespace lumora::detail {
namespace {

size_t g_slotCount = 0;
bool g_open = false;
std::vector<std::shared_ptr<void>> g_services;  // By slot.
std::vector<size_t> g_order;                    // Slots, oldest service first.

}  // namespace

std::vector<void*> g_serviceObjects;  // What `g_services` holds, by slot.

size_t NewServiceSlot() { return g_slotCount++; }

void StoreService(size_t slot, std::shared_ptr<void> service) {
  if (!g_open) throw Fault("a service was used without a Runtime");
  if (slot >= g_services.size()) {
    g_services.resize(slot + 1);
    g_serviceObjects.resize(slot + 1);
  }
  g_serviceObjects[slot] = service.get();
  const std::shared_ptr<void> replaced = std::exchange(g_services[slot], std::move(service));
  if (!replaced) g_order.push_back(slot);
}

void ThrowMissingService(const std::type_info& type) {
  throw Fault("no " + TypeName(type) + " was provided");
}

void OpenServices() { g_open = true; }

void CloseServices() {
  // A service's destructor may bring another back, which then ends next.
  while (!g_order.empty()) {
    const size_t slot = g_order.back();
    g_order.pop_back();
    const std::shared_ptr<void> ending = std::move(g_services[slot]);
    g_serviceObjects[slot] = nullptr;
  }
  g_open = false;
}

}  // namespace lumora::detail
