/*
 * Counts a label from the amount it shows to a target and formats the amounts on the way.
 * `SetNumber` stores the target, then either books it for activation, starts `CountToTarget` or
 * goes straight to `Complete`, which `Skip` also uses to end a count early. Amounts pass through
 * `WriteNumber`, which a subclass may override, and by default through `Compose` and `SetText`.
 * `CurrentNum` trails `m_target` during a count, so a new target takes over from the amount on
 * screen.
 */
#include "app/framework/counters/number_count.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

#include "framework/counting/count.h"
#include "framework/text/unit_amount.h"
#include "platform/render/world_text.h"
#include "platform/templates/binder.h"
#include "platform/ui/text.h"

namespace lumora {

// Lets `Bind` read a `char` field such as `deciamlFormater` from a string. It has to be declared
// ahead of that use.
template <>
struct FieldType<char> {
  static void Read(char& field, const Json& value, const ReadContext& context) {
    if (value.AsString().size() != 1) context.Expected("one character", value);
    field = value.AsString().front();
  }
};

namespace {

// 1.50M as 1,500K.
std::string InLowerUnit(const UnitAmount& amount) {
  // Four decimals are taken so that the thousandths can be rounded: "50" is filled up to 5000 and
  // gives 500, while "2346" gives 235.
  const std::string digits = (amount.decimals + "0000").substr(0, 4);
  const uint64_t thousandths = (StringUtil::ParseULong(digits) + 5) / 10;
  return UnitAmount{.whole = amount.whole * 1000 + thousandths, .level = amount.level - 1}.Padded();
}

}  // namespace

void NumberCount::SetNumber(uint64_t value, float seconds) {
  m_target = value;
  m_seconds = seconds;
  // An inactive node only keeps the request. A later call overwrites it, and `OnActivate` replays
  // the last one.
  m_isBooked = !GetNode().IsActiveInScene();
  if (m_isBooked) return;

  m_count.Stop();
  if (seconds > 0) {
    m_count = StartRoutine(CountToTarget());
  } else {
    Complete();
  }
}

void NumberCount::Skip() {
  if (!IsRunning) return;
  m_count.Stop();
  Complete();
}

Routine NumberCount::CountToTarget() {
  // Set before the delay, so that `Skip` also works while the count is still waiting.
  IsRunning = true;
  co_await Seconds(delay);
  EventAnimated.Raise();
  // A target equal to the shown amount skips the loop, yet both events are still raised.
  if (CurrentNum != m_target) {
    Count count(CurrentNum, m_target, rounding);
    while (count.Elapsed() < m_seconds) {
      CurrentNum = count.Amount(m_seconds);
      count.Advance();
      WriteNumber(CurrentNum);
      co_await NextFrame();
    }
  }
  // The loop ends on time, not on reaching the target, so the exact amount is written here.
  Complete();
}

void NumberCount::Complete() {
  IsRunning = false;
  CurrentNum = m_target;
  WriteNumber(m_target);
  // Raised last, so a handler finds the target shown and `IsRunning` false.
  EventComplete.Raise(*this);
}

void NumberCount::OnActivate() {
  if (m_isBooked) SetNumber(m_target, m_seconds);
}

// A count that is cut off here shows its target at once, but `EventComplete` is not raised.
void NumberCount::OnDeactivate() {
  CurrentNum = m_target;
  if (std::exchange(IsRunning, false)) WriteNumber(m_target);
}

void NumberCount::WriteNumber(uint64_t value) { SetText(Compose(value)); }

std::string NumberCount::Compose(uint64_t value) const {
  std::string number;
  switch (numberFormat) {
    case NumberFormat::NORMAL: number = std::to_string(value); break;
    case NumberFormat::COMMA: number = ToComma(value); break;
    case NumberFormat::UNIT:
      number = ToUnit(value, unitMinValue, decimalPlace, minUnitLevel, maxUnitLevel,
                      deciamlFormater, prettyFormater);
      break;
    case NumberFormat::UNIT_MAXDIGITS: number = ToUnitMaxdigits(value, maxDigits, true); break;
  }
  return header + number + footer;
}

std::string NumberCount::GetText() const {
  if (const Ref<Text> text = GetNode().Get<Text>()) return text->GetText();
  if (const Ref<WorldText> text = GetNode().Get<WorldText>()) return text->GetText();
  return "";
}

void NumberCount::SetText(std::string text) {
  if (const Ref<Text> onCanvas = GetNode().Get<Text>()) {
    onCanvas->SetText(std::move(text));
  } else if (const Ref<WorldText> inWorld = GetNode().Get<WorldText>()) {
    inWorld->SetText(std::move(text));
  }
}

std::string NumberCount::ToComma(double value) {
  const double whole = std::round(value);
  // Rounding -0.4 gives a negative zero, which would be printed as "-0" without this check.
  return whole == 0 ? "0" : StringUtil::GroupDigits(fmt::format("{:.0f}", whole));
}

std::string NumberCount::ToUnit(int64_t value, int64_t unitMinValue, int decimalPlace,
                                int minUnitLevel, int maxUnitLevel, char deciamlFormater,
                                bool prettyFormater) {
  const auto amount =
      UnitAmount::Of(MagnitudeOf(value), {unitMinValue, decimalPlace, minUnitLevel, maxUnitLevel});
  if (!amount) return ToComma(value);

  const std::string sign = value < 0 ? "-" : "";
  // Applies below ten units and only where there is a lower unit: 1.50M turns into 1,500K, but
  // 12.50M stays.
  if (prettyFormater && amount->level > 0 && amount->whole < 10) return sign + InLowerUnit(*amount);
  // From 1000 units up, `HasFraction` alone decides about the decimals and `deciamlFormater` is
  // ignored.
  const bool padded = amount->whole >= 1000 ? amount->HasFraction() : deciamlFormater != '#';
  return sign + (padded ? amount->Padded() : amount->Trimmed());
}

std::string NumberCount::ToUnitMaxdigits(uint64_t value, int64_t maxDigits, bool pretty) {
  // A limit of 19 or more, which includes the default, turns the shortening off.
  const bool hasLimit = maxDigits < std::numeric_limits<uint64_t>::digits10;
  size_t level = 0;
  // With a limit of 5, 1,999,999 is cut to 1,999 at level 1. The check for zero ends the loop when
  // the limit is 0 or negative, and the last unit ends it even if too many digits remain.
  while (hasLimit && value > 0 && std::ssize(std::to_string(value)) > maxDigits &&
         level + 1 < UNIT_THOUSANDS.size()) {
    value /= 1000;
    ++level;
  }
  return (pretty ? ToComma(value) : std::to_string(value)).append(UNIT_THOUSANDS[level]);
}

void NumberCount::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("numberFormat", numberFormat);
  b.Field("delay", delay);
  b.Field("header", header);
  b.Field("footer", footer);
  b.Field("duration", duration);
  b.Field("unitMinValue", unitMinValue);
  b.Field("decimalPlace", decimalPlace);
  b.Field("minUnitLevel", minUnitLevel);
  b.Field("maxUnitLevel", maxUnitLevel);
  b.Field("deciamlFormater", deciamlFormater);
  b.Field("prettyFormater", prettyFormater);
  b.Field("maxDigits", maxDigits);
}
LUMORA_COMPONENT(NumberCount);

}  // namespace lumora
