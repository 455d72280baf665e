#pragma once

#include <optional>
#include <vector>

#include "app/core/model/slot_info.h"

namespace lumora {

// A group of high-roller games, as the server lists it. Several in one group share a jackpot.
struct ItemGroupInfo {
  int SlotCount() const { return static_cast<int>(SlotInfoList.size()); }

  void AddSlot(SlotInfo& info) {
    info.GroupID = GroupID;
    info.LinkJackpot = LinkJackpot;
    SlotInfoList.emplace_back(info);
  }

  // None outside the list.
  Ref<SlotInfo> GetInfo(int index) const {
    return index >= 0 && index < SlotCount() ? SlotInfoList[index] : nullptr;
  }

  int GroupID = 0;
  std::vector<Coins> LinkJackpot;  // Empty for none.
  std::vector<Ref<SlotInfo>> SlotInfoList;
};

}  // namespace lumora
