#include "sandbox/features/vip.h"

#include <algorithm>
#include <array>

#include "sandbox/core/features.h"
#include "sandbox/core/json_tools.h"

namespace lumora::sandbox {
namespace {

constexpr std::array<int, kHighestVipGrade> kGradePoints{
    0, 150, 1'000, 4'000, 12'000, 30'000, 80'000, 200'000, 500'000, 1'500'000};
constexpr int kVeteranPoints = 15'000;

Json& Points(Player& player) {
  return player.State("vipPoints", player.IsVeteran() ? kVeteranPoints : 0);
}

}  // namespace

int VipPointsOf(Player& player) { return IntOf(Points(player)); }

void AddVipPoints(Player& player, int points) { Points(player) = VipPointsOf(player) + points; }

int VipGradeOf(Player& player) {
  return std::upper_bound(kGradePoints.begin(), kGradePoints.end(), VipPointsOf(player)) -
         kGradePoints.begin();
}

int VipPointsFor(int grade) { return kGradePoints[std::clamp(grade, 1, kHighestVipGrade) - 1]; }

void DescribeVip(Player& player, Json& answer) {
  const int grade = VipGradeOf(player);
  answer.Set("vipGrade", grade)
      .Set("vipPoint", VipPointsOf(player))
      .Set("maxVIPPoint", VipPointsFor(grade + 1));
}

LUMORA_SANDBOX_FEATURE(Vip) {
  features.OnSummary([](Call& call) { DescribeVip(call.player, call.answer); });
}

}  // namespace lumora::sandbox
