/*
 * Turns a player's points into a VIP grade and the multipliers that other features apply to their
 * coins. Only the points are saved; the grade is worked out whenever it is needed, so adding
 * points can raise it with no further step. Both tables are read at the grade less one.
 */
#include "sandbox/features/vip.h"

#include <algorithm>
#include <array>

#include "sandbox/core/features.h"
#include "sandbox/core/json_tools.h"

namespace lumora::sandbox {
namespace {

// Has to rise and begin with 0: the binary search needs the order, and the 0 gives a player
// without points grade 1.
constexpr std::array<int, kHighestVipGrade> kGradePoints{
    0, 150, 1'000, 4'000, 12'000, 30'000, 80'000, 200'000, 500'000, 1'500'000};
constexpr std::array<VipBenefits, kHighestVipGrade> kBenefits{{
    {1, 1, 1, 1},
    {1.25, 1.5, 2, 1.5},
    {1.5, 2, 3, 2},
    {1.75, 2.5, 4, 2.5},
    {2, 3, 5, 3},
    {2.5, 4, 6, 4},
    {3, 5, 7, 5},
    {4, 6, 8, 6},
    {5, 8, 9, 8},
    {6, 10, 10, 10},
}};
// Enough for grade 5, which begins at 12,000.
constexpr int kVeteranPoints = 15'000;

Json& Points(Player& player) {
  return player.State("vipPoints", player.IsVeteran() ? kVeteranPoints : 0);
}

void QueryStatus(Call& call) {
  DescribeVip(call.player, call.answer);
  call.answer.Set("minVIPPoints", JsonArray(kGradePoints.begin(), kGradePoints.end()));
}

}  // namespace

int VipPointsOf(Player& player) { return IntOf(Points(player)); }

void AddVipPoints(Player& player, int points) { Points(player) = VipPointsOf(player) + points; }

// Counts the thresholds already reached: 149 points give grade 1, and 150 give grade 2.
int VipGradeOf(Player& player) {
  return std::upper_bound(kGradePoints.begin(), kGradePoints.end(), VipPointsOf(player)) -
         kGradePoints.begin();
}

// The clamp lets DescribeVip ask for the grade after the highest: 11 gives the 1,500,000 of grade
// 10.
int VipPointsFor(int grade) { return kGradePoints[std::clamp(grade, 1, kHighestVipGrade) - 1]; }

VipBenefits VipBenefitsOf(Player& player) { return kBenefits[VipGradeOf(player) - 1]; }

void DescribeVip(Player& player, Json& answer) {
  const int grade = VipGradeOf(player);
  const VipBenefits benefits = VipBenefitsOf(player);
  answer.Set("vipGrade", grade)
      .Set("vipPoint", VipPointsOf(player))
      .Set("maxVIPPoint", VipPointsFor(grade + 1))
      .Set("bonusInfo", JsonObject{{"point", VipPointsFor(grade + 1)},
                                   {"shop_multiplier", benefits.shop},
                                   {"daily_bonus", benefits.dailyBonus},
                                   {"daily_spin", benefits.dailySpin},
                                   {"shop_bonus", benefits.shopBonus}});
}

LUMORA_SANDBOX_FEATURE(Vip) {
  features.Serve("user/vipstatus", "query", QueryStatus);
  features.OnSummary([](Call& call) { DescribeVip(call.player, call.answer); });
}

}  // namespace lumora::sandbox
