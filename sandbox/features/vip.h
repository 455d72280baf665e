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

// What a grade multiplies the coins of these by. The client's table of benefits shows the same.
struct VipBenefits {
  double shop;
  double dailyBonus;
  double dailySpin;
  double shopBonus;
};
VipBenefits VipBenefitsOf(Player& player);

// Writes "vipGrade", "vipPoint", "maxVIPPoint" and "bonusInfo".
void DescribeVip(Player& player, Json& answer);

}  // namespace lumora::sandbox
