#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lumora {

// The unit letters, by power of 1000.
inline constexpr std::array<std::string_view, 5> UNIT_THOUSANDS{"", "K", "M", "B", "T"};

// When an amount is written with a unit letter, and how finely.
struct UnitRules {
  int64_t unitMinValue = 1000;
  int64_t decimalPlace = 2;
  int minUnitLevel = 0;
  int maxUnitLevel = 4;
};

// A magnitude counted in a unit. It is cut, never rounded, and in integers: no digit is lost.
struct UnitAmount {
  uint64_t whole = 0;
  std::string decimals;  // Exactly `decimalPlace` digits.
  int level = 0;

  // None when the rules leave this magnitude to be written in full.
  static std::optional<UnitAmount> Of(uint64_t magnitude, const UnitRules& rules);

  bool HasFraction() const { return decimals.find_first_not_of('0') != std::string::npos; }
  std::string Padded() const;   // "1.50K"
  std::string Trimmed() const;  // "1.5K"
};

// Also right for the lowest value, whose magnitude no signed integer holds.
constexpr uint64_t MagnitudeOf(int64_t value) {
  return value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
}

}  // namespace lumora
