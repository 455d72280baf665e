/*
 * Keeps the catalogue of games, one entry for each id, and answers questions about a single entry.
 * Server lists go through the JSON overload, which creates an entry on first sight and hands out
 * the same one afterwards, while the id overload only looks up.
 */
#include "app/core/model/slot_info.h"

#include <fmt/format.h>

#include <map>
#include <memory>

#include "app/core/model/json_lists.h"
#include "app/framework/bundles/ab_manager.h"
#include "framework/json/json_wrapper.h"
#include "platform/scene/service.h"
#include "slot/engine/model/slot_util.h"

namespace lumora {
namespace {

using namespace JsonWrapper;

constexpr int kLastOrdinaryID = 1000;
constexpr int kMissingID = -1;

struct Catalogue {
  std::map<int, std::unique_ptr<SlotInfo>> s_allSlots;
};

auto& AllSlots() { return Service<Catalogue>().s_allSlots; }

}  // namespace

Ref<SlotInfo> SlotInfo::GetSlotInfo(int slotID) {
  // Uses find because operator[] would enter a null entry for an unknown id, and GetSlotCount
  // would count it.
  const auto found = AllSlots().find(slotID);
  return found == AllSlots().end() ? nullptr : found->second.get();
}

Ref<SlotInfo> SlotInfo::GetSlotInfo(const Json& entry) {
  const int slotID = GetInt(entry, "slotID", kMissingID);
  // For a new id this enters a null pointer, which the branch below fills through the reference.
  std::unique_ptr<SlotInfo>& slot = AllSlots()[slotID];
  if (!slot) {
    slot = std::make_unique<SlotInfo>(slotID);
    slot->Name = GetString(entry, "name");
    slot->Tag = GetString(entry, "tag");
    slot->AvaiableAppVersion = GetString(entry, "ver", "0.00.000");
    slot->IsPrefetch = GetBoolean(entry, "prefetch");
    slot->Jackpots = ReadAmounts(entry["jackpot"]);
  }
  return slot.get();
}

int SlotInfo::GetSlotCount() { return static_cast<int>(AllSlots().size()); }

// Ids come in ascending order, the order of the map.
std::vector<int> SlotInfo::GetSlotIds() {
  std::vector<int> ids;
  for (const auto& [id, slot] : AllSlots()) ids.push_back(id);
  return ids;
}

// Id 1000 is still ordinary; 1001 is the first high roller.
bool SlotInfo::IsHighRoller() const { return ID > kLastOrdinaryID; }

// A name that was set wins over the one derived from the id.
std::string SlotInfo::BundleName() const {
  return _bundleName.empty() ? SlotUtil::GetAssetBundleName(ID) : _bundleName;
}

bool SlotInfo::IsDownloaded() const { return ABManager::IsVersionCached(BundleNameWithVariant()); }

void SlotInfo::CalcFreegameRemain() {
  // With 10 in total and 3 played, 7 remain. The subtraction is done in 64 bits, so it cannot
  // overflow.
  FreegameRemain.Set(static_cast<int>(int64_t{FreegameTotal} - FreegameCount));
}

void SlotInfo::ClearFreegame() {
  IsFreegame = IsFreegameEnd = false;
  FreegameCoin = 0;
  InboxID = 0;
  FreegameCount = FreegameTotal = 0;
  FreegameRemain.Set(0);
}

std::string SlotInfo::ToString() const { return fmt::format("{} ({})", ID, Name); }

}  // namespace lumora
