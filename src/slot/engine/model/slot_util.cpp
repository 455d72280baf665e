/*
 * Builds bundle names by number, subtracting the VIP offset first so that both editions share one
 * name.
 */
#include "slot/engine/model/slot_util.h"

#include <fmt/format.h>

#include "slot/engine/model/slot_data_list.h"

namespace lumora {

std::string SlotUtil::GetAssetBundleName(int kind) {
  const bool isVip = SlotDataListItem::IsVIpSlot(kind);
  return fmt::format("slot_{}", isVip ? kind - SlotDataListItem::VIP_RESTRICTION : kind);
}

}  // namespace lumora
