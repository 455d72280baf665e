#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/counting/count.h"
#include "framework/text/string_util.h"
#include "platform/events/event.h"
#include "platform/scene/component.h"

namespace lumora {

// An unsigned amount, written between a header and a footer into the `Text` or `WorldText` on its
// node, that counts from what it shows to a target.
class NumberCount : public Component {
 public:
  enum class NumberFormat { NORMAL, COMMA, UNIT, UNIT_MAXDIGITS };

  NumberFormat numberFormat = NumberFormat::NORMAL;
  float delay = 0;  // Before a count starts to move.
  std::string header;
  std::string footer;
  float duration = 0.5f;
  uint64_t unitMinValue = 1000;
  int decimalPlace = 2;
  int minUnitLevel = 0;
  int maxUnitLevel = 4;
  char deciamlFormater = '0';   // '0' keeps trailing zeros (1.50K) and '#' drops them (1.5K).
  bool prettyFormater = false;  // Writes 1,500K for 1.50M.
  int64_t maxDigits = 19;

  Event<> EventAnimated;              // The delay is over.
  Event<NumberCount&> EventComplete;  // The target is shown, also without a count.

  bool IsRunning = false;
  uint64_t CurrentNum = 0;  // The amount shown.

  // On an inactive node the call takes effect at activation.
  void SetNumber(uint64_t value, float seconds);
  void SetNumber(uint64_t value, std::same_as<bool> auto animate) {
    SetNumber(value, animate ? duration : 0);
  }
  void SetZero() { SetNumber(0, 0); }
  void Skip();
  uint64_t GetNumber() const { return m_target; }

  virtual void WriteNumber(uint64_t value);
  // Without a text component these read as empty and write nothing.
  std::string GetText() const;
  void SetText(std::string text);

  static uint64_t ParseULong(std::string_view text, uint64_t dv = 0) {
    return StringUtil::ParseULong(text, dv);
  }
  static std::string ToComma(std::string_view text) { return StringUtil::ToComma(text); }
  static std::string ToComma(std::integral auto value) { return StringUtil::ToComma(value); }
  static std::string ToComma(double value);  // Rounded to a whole number.
  // Cut, never rounded. An unsigned value is read as signed.
  static std::string ToUnit(int64_t value, int64_t unitMinValue = 1000, int decimalPlace = 2,
                            int minUnitLevel = 0, int maxUnitLevel = 4, char deciamlFormater = '0',
                            bool prettyFormater = false);
  // Drops thousands until at most `maxDigits` digits are left; `pretty` groups them.
  static std::string ToUnitMaxdigits(uint64_t value, int64_t maxDigits, bool pretty);

  void Bind(Binder& b) override;

 protected:
  // The header, the value in this counter's format, and the footer.
  std::string Compose(uint64_t value) const;

  void OnActivate() override;
  void OnDeactivate() override;

  // How an amount between the start and the target is made whole.
  Count::Rounding rounding = Count::Rounding::TowardZero;

 private:
  Routine CountToTarget();
  void Complete();

  uint64_t m_target = 0;
  float m_seconds = 0;
  bool m_isBooked = false;
  RoutineHandle m_count;
};

}  // namespace lumora
