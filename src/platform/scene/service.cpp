/*
 * Owns the services of a run. StoreService gives each type a slot and puts the object's address in
 * the type's cell, where lookups read it; CloseServices empties the cells again, newest service
 * first. Slots outlast the run, and the next one uses them again.
 */
#include "platform/scene/service.h"

#include <utility>
#include <vector>

#include "platform/scene/fault.h"
#include "platform/scene/service_registry.h"
#include "platform/scene/type_name.h"

namespace lumora::detail {
namespace {

bool g_open = false;
std::vector<ServiceCell*> g_cells;              // By slot.
std::vector<std::shared_ptr<void>> g_services;  // By slot.
std::vector<size_t> g_order;                    // Slots, oldest service first.

}  // namespace

void StoreService(ServiceCell& cell, std::shared_ptr<void> service) {
  if (!g_open) throw Fault("a service was used without a Runtime");
  if (cell.slot == SIZE_MAX) {
    cell.slot = g_cells.size();
    g_cells.push_back(&cell);
    g_services.emplace_back();
  }
  cell.object = service.get();
  // A replacement keeps its predecessor's place in `g_order`, and the cell already leads to it
  // when the old service is released on return.
  const std::shared_ptr<void> replaced = std::exchange(g_services[cell.slot], std::move(service));
  if (!replaced) g_order.push_back(cell.slot);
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
    // Slot and cell are emptied before `ending` is released at the end of this pass, so a service
    // stored meanwhile counts as new and is queued.
    const std::shared_ptr<void> ending = std::move(g_services[slot]);
    g_cells[slot]->object = nullptr;
  }
  g_open = false;
}

}  // namespace lumora::detail
