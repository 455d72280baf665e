#pragma once

#include <memory>

#include "platform/scene/service.h"
#include "platform/templates/library.h"

namespace lumora {

// This run's copy of the built-in data file `T::NAME`, read on first use. None without the file.
template <class T>
Ref<T> SettingsAsset() {
  if (T* loaded = FindService<T>()) return loaded;
  Library& resources = Library::BuiltIn();
  if (!resources.Has(T::NAME)) return nullptr;
  auto settings = std::make_unique<T>();
  ReadField(*settings, resources.Document(T::NAME), {.library = &resources, .where = T::FULL_NAME});
  return Provide<T>(std::move(settings));
}

}  // namespace lumora
