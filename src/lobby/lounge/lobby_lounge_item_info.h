#pragma once

#include "app/core/model/slot_info.h"
#include "framework/json/json_wrapper.h"

namespace lumora {

// An entry of one of the normal lounge's lists.
struct LobbyLoungeItemInfo {
  explicit LobbyLoungeItemInfo(const Json& entry)
      : SlotInfo(lumora::SlotInfo::GetSlotInfo(entry)),
        IsBig(JsonWrapper::GetBoolean(entry, "bigIcon")) {}

  bool IsSmall() const { return !IsBig; }

  Ref<lumora::SlotInfo> SlotInfo;
  bool IsBig;
};

}  // namespace lumora
