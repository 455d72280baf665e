#pragma once

#include "platform/base/json.h"

namespace lumora {

// Small tiles of the games `first` to `last`, whether or not those exist.
inline JsonArray CatalogueEntries(int first, int last) {
  JsonArray entries;
  for (int id = first; id <= last; ++id) entries.push_back(JsonObject{{"slotID", id}});
  return entries;
}

// An answer to "lobby/slotlist".
inline Json SlotLists(JsonArray popular, JsonArray classic = {}, JsonArray banners = {}) {
  return JsonObject{
      {"list", JsonObject{{"popular", popular}, {"classic", classic}, {"banner", banners}}}};
}

}  // namespace lumora
