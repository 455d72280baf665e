#include "platform/templates/component_registry.h"

#include <typeindex>
#include <unordered_map>

#include "platform/templates/binder.h"

namespace lumora {
namespace {

// Filled before `main`, and not changed after.
struct Registry {
  std::unordered_map<std::string_view, detail::ComponentFactory> byName;
  std::unordered_map<std::type_index, detail::ComponentFactory> byType;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

template <class Map, class Key>
std::unique_ptr<Component> Make(const Map& factories, const Key& key) {
  const auto factory = factories.find(key);
  return factory == factories.end() ? nullptr : factory->second();
}

}  // namespace

bool detail::RegisterComponent(std::string_view name, const std::type_info& type,
                               ComponentFactory make) {
  if (!TheRegistry().byName.emplace(name, make).second) {
    throw Fault("two components are named " + std::string(name));
  }
  TheRegistry().byType.emplace(type, make);
  return true;
}

std::unique_ptr<Component> MakeComponent(std::string_view name) {
  return Make(TheRegistry().byName, name);
}

std::unique_ptr<Component> MakeComponent(const std::type_info& type) {
  return Make(TheRegistry().byType, std::type_index(type));
}

}  // namespace lumora
