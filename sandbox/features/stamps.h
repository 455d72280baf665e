#pragma once

#include <vector>

#include "sandbox/core/call.h"

namespace lumora::sandbox {

// The stamps of a stage are numbered from 0, set after set.
inline constexpr int kStampsInSet = 6;
inline constexpr int kSetsInStage = 4;
inline constexpr int kStampsInStage = kStampsInSet * kSetsInStage;

// Both are about the stage that the player is collecting.
void GiveStamp(Call& call, int stamp);
void DealStampsNext(Call& call, const std::vector<int>& stamps);

}  // namespace lumora::sandbox
