#pragma once

#include <cstdint>
#include <string>

#include "framework/text/unit_amount.h"
#include "platform/events/event.h"
#include "platform/scene/component.h"

namespace lumora {

// A signed amount that counts from what it shows to a target. Derived classes write it.
class AnimatedNumber : public Component {
 public:
  enum class NumberFormat { NORMAL, COMMA, UNIT };

  Event<> EventAnimated;  // A count has begun.
  Event<> EventComplete;  // A count has run to its end.

  // On an inactive node nothing is counted or raised, and the amount is written on activation.
  void SetNumber(int64_t value, bool animation);
  int64_t GetNumber() const { return m_TargetMoney; }  // The target, not the amount shown.

  virtual float Duration() const = 0;
  virtual void UpdateText() = 0;

 protected:
  static std::string Format(int64_t amount, NumberFormat format, const UnitRules& rules);

  void StartAnimation();
  void StopAnimation();
  bool IsCounting() const { return m_phase == Phase::Counting; }
  // Also true of a count that has run to its end, until the next stop.
  bool HasCount() const { return m_phase != Phase::Stopped; }

  void OnActivate() override;
  void OnDeactivate() override;

  int64_t m_CurrentMoney = 0;
  int64_t m_TargetMoney = 0;

 private:
  enum class Phase { Stopped, Counting, Complete };

  Routine CountToTarget();

  RoutineHandle m_count;
  Phase m_phase = Phase::Stopped;
};

}  // namespace lumora
