/*
 * Builds the catalogue of games from two data files and looks games up in it by either of their
 * ids. The listed entries come first, then one is made up for each bundle they miss. Lookups walk
 * the list from the front, so the first match wins.
 */
#include "slot/engine/model/slot_data_list.h"

#include <fmt/format.h>

#include "platform/scene/service.h"
#include "platform/templates/binder.h"
#include "platform/templates/library.h"

namespace lumora {
namespace {

// The games of the content's bundles "slot_N", and those of them with a high-roller edition.
struct SlotBundles {
  std::vector<int> games;
  std::vector<int> highRoller;

  void Bind(Binder& b) {
    b.Field("games", games);
    b.Field("highRoller", highRoller);
  }
};

}  // namespace

void SlotDataListItem::Bind(Binder& b) {
  b.Field("name", name);
  b.Field("kind", kind);
  b.Field("lm1_id", lm1_id);
  b.Field("orientation", orientation);
  b.Field("deploy", deploy);
}

SlotDataList& SlotDataList::Current() {
  // A catalogue that has already been provided is used as it is; the built-in one is made only
  // when none is found.
  if (SlotDataList* loaded = FindService<SlotDataList>()) return *loaded;
  return Provide<SlotDataList>(std::make_unique<SlotDataList>(From(Library::BuiltIn())));
}

SlotDataList SlotDataList::From(Library& library) {
  SlotDataList list = library.Data<SlotDataList>("SlotDataList");
  const SlotBundles found = library.Data<SlotBundles>("SlotBundles");
  const auto add = [&list](int kind) {
    // A listed entry keeps its own name, ids and deploy flag, and a game that the bundles repeat
    // is added once.
    if (list.GetItem(kind)) return;
    list.slotList.push_back(
        {.name = fmt::format("Slot{}", kind), .kind = kind, .lm1_id = kind, .deploy = true});
  };
  for (const int game : found.games) add(game);
  // High-roller editions share the list under shifted kinds: game 7 becomes kind 1007, named
  // "Slot1007".
  for (const int game : found.highRoller) add(game + SlotDataListItem::VIP_RESTRICTION);
  return list;
}

// The pointer leads into `slotList`, so adding entries may leave it dangling.
const SlotDataListItem* SlotDataList::GetItem(int kind) const {
  for (const SlotDataListItem& item : slotList) {
    if (item.kind == kind) return &item;
  }
  return nullptr;
}

int SlotDataList::ConvertLM2ToLM1(int id) const {
  const SlotDataListItem* item = GetItem(id);
  // An unknown 12 gives -12, but 0 gives 0, so the sign cannot mark that one as missing.
  return item ? item->lm1_id : -id;
}

int SlotDataList::ConvertLM1ToLM2(int id) const {
  for (const SlotDataListItem& item : slotList) {
    if (item.lm1_id == id) return item.kind;
  }
  return -id;
}

void SlotDataList::Bind(Binder& b) {
  b.Field("slotList", slotList);
  b.Field("slotNameSpace", slotNameSpace);
  b.Field("slotBaseClass", slotBaseClass);
  b.Field("assetBundleSlotPath", assetBundleSlotPath);
  b.Field("assetBundleSlotVariant", assetBundleSlotVariant);
  b.Field("staticResPath", staticResPath);
  b.Field("m_ShowSlotList", m_ShowSlotList);
}

}  // namespace lumora
