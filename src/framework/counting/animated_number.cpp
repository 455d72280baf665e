/*
 * Moves a shown amount toward a target in a per-frame routine and has the derived class write each
 * step through UpdateText. SetNumber stores the target, then starts that routine or writes the
 * value at once. Each start stops the previous count first and goes on from the amount shown at
 * that moment.
 */
#include "framework/counting/animated_number.h"

#include "framework/counting/count.h"
#include "framework/text/string_util.h"
#include "platform/scene/node.h"

namespace lumora {

void AnimatedNumber::SetNumber(int64_t value, bool animation) {
  m_TargetMoney = value;
  if (!GetNode().IsActiveInScene()) {
    m_CurrentMoney = value;
  } else if (animation) {
    StartAnimation();
  } else {
    StopAnimation();
    m_CurrentMoney = value;
    UpdateText();
  }
}

std::string AnimatedNumber::Format(int64_t amount, NumberFormat format, const UnitRules& rules) {
  switch (format) {
    // Just this format floors negatives: -5 gives "0" here and "-5" in the default case.
    case NumberFormat::COMMA: return amount < 0 ? "0" : StringUtil::ToComma(amount);
    case NumberFormat::UNIT:
      return StringUtil::ToUnit(amount, rules.unitMinValue, rules.decimalPlace, rules.minUnitLevel,
                                rules.maxUnitLevel);
    default: return std::to_string(amount);
  }
}

void AnimatedNumber::StartAnimation() {
  StopAnimation();
  m_count = StartRoutine(CountToTarget());
  EventAnimated.Raise();
}

void AnimatedNumber::StopAnimation() {
  m_count.Stop();
  m_phase = Phase::Stopped;
}

void AnimatedNumber::OnActivate() { UpdateText(); }

void AnimatedNumber::OnDeactivate() {
  // Leaving the scene settles the count silently: the amount jumps to the target and EventComplete
  // is not raised.
  m_CurrentMoney = m_TargetMoney;
  StopAnimation();
}

Routine AnimatedNumber::CountToTarget() {
  m_phase = Phase::Counting;
  Count count(m_CurrentMoney, m_TargetMoney, Count::Rounding::HalfToEven);
  while (count.Elapsed() <= Duration()) {
    m_CurrentMoney = static_cast<int64_t>(count.Amount(Duration()));
    count.Advance();
    UpdateText();
    co_await NextFrame();
    if (Duration() == 0) break;  // Also when no time has passed.
  }
  // The last pass usually falls short: from 0 to 1000 in 0.5 s, a frame at 0.49 s shows 980.
  m_CurrentMoney = m_TargetMoney;
  UpdateText();
  m_phase = Phase::Complete;
  EventComplete.Raise();
}

}  // namespace lumora
