/*
 * Splits a magnitude into a whole part, a unit letter and cut decimals, then writes these as text.
 * `Of` either declines, leaving the number to be written in full, or fills the parts that both
 * writers share.
 */
#include "framework/text/unit_amount.h"

#include <algorithm>

#include "framework/text/string_util.h"

namespace lumora {
namespace {

constexpr uint64_t kThousand = 1000;
constexpr int kUnitCount = UNIT_THOUSANDS.size();
constexpr int64_t kMostDecimals = 15;

std::string Write(const UnitAmount& amount, std::string_view decimals) {
  std::string text = StringUtil::ToComma(amount.whole);
  if (!decimals.empty()) text.append(".").append(decimals);
  return text.append(UNIT_THOUSANDS.at(amount.level));
}

}  // namespace

std::optional<UnitAmount> UnitAmount::Of(uint64_t magnitude, const UnitRules& rules) {
  int thousands = 0;
  // Stops at 5, one more than the highest level, to mark magnitudes of 1000^5 and up. These take a
  // unit whatever the minimums say, which also keeps the signed cast below from overflowing.
  for (uint64_t rest = magnitude; rest >= kThousand && thousands < kUnitCount; rest /= kThousand) {
    ++thousands;
  }
  const bool isBeyondTheUnits = thousands == kUnitCount;
  if (!isBeyondTheUnits &&
      (thousands < rules.minUnitLevel || static_cast<int64_t>(magnitude) < rules.unitMinValue)) {
    return std::nullopt;
  }

  UnitAmount amount{.level =
                        std::clamp(std::min(thousands, rules.maxUnitLevel), 0, kUnitCount - 1)};
  uint64_t unit = 1;
  for (int i = 0; i < amount.level; ++i) unit *= kThousand;
  amount.whole = magnitude / unit;
  uint64_t rest = magnitude % unit;
  // 1234567 at level 2 leaves 234567, which yields 2, then 3: "1.23M".
  for (int64_t i = 0; i < std::min(rules.decimalPlace, kMostDecimals); ++i) {
    rest *= 10;
    amount.decimals += static_cast<char>('0' + rest / unit);
    rest %= unit;
  }
  return amount;
}

std::string UnitAmount::Padded() const { return Write(*this, decimals); }

std::string UnitAmount::Trimmed() const {
  return Write(*this, decimals.substr(0, HasFraction() ? decimals.find_last_not_of('0') + 1 : 0));
}

}  // namespace lumora
