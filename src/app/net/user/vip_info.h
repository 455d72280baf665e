#pragma once

namespace lumora {

enum class VIPGrade {
  None,
  BRONZE,
  SILVER,
  GOLD,
  PLATINUM,
  SAPPHIRE,
  RUBY,
  EMERALD,
  DIAMOND,
  BLACKDIAMOND,
  VVIP,
};

// A player's place on the VIP ladder, and what it earns.
struct VIPInfo {
  // All zero: the server has not said yet.
  VIPInfo() = default;
  explicit VIPInfo(VIPGrade grade)
      : grade(grade),
        shopMultiplier(1),
        dailyBonus(1),
        dailySpin(1),
        shopBonus(1),
        couponPer(100) {}

  static VIPGrade GetNextGrade(VIPGrade current) {
    return current < VIPGrade::VVIP ? VIPGrade{static_cast<int>(current) + 1} : VIPGrade::VVIP;
  }
  VIPGrade NextGrade() const { return GetNextGrade(grade); }
  static int AddPoin(int points) { return 2 * points; }
  bool operator==(const VIPInfo&) const = default;

  VIPGrade grade = VIPGrade::None;
  int point = 0;
  int minPoint = 0;  // Of the next grade.
  float shopMultiplier = 0;
  float dailyBonus = 0;
  float dailySpin = 0;
  float shopBonus = 0;
  int coupon = 0;
  int couponPer = 0;
};

}  // namespace lumora
