#pragma once

#include "sandbox/core/call.h"

namespace lumora::sandbox {

inline constexpr int kHighestVipGrade = 10;

int VipPointsOf(Player& player);
void AddVipPoints(Player& player, int points);
// From 1 to kHighestVipGrade.
int VipGradeOf(Player& player);
// The points with which a grade begins.
int VipPointsFor(int grade);

// Writes "vipGrade", "vipPoint" and "maxVIPPoint".
void DescribeVip(Player& player, Json& answer);

}  // namespace lumora::sandbox
