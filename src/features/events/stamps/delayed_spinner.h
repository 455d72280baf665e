#pragma once

#include <optional>

#include "account/common/spinner.h"
#include "platform/tweens/tween.h"

namespace lumora {

// A `Spinner` that appears only when the wait turns out to be long.
class DelayedSpinner {
 public:
  enum class Time { Real, Game };

  DelayedSpinner(Object& owner, Time time)
      : m_delay(CallAfter(kDelaySeconds, {&owner, [this] { m_spinner.emplace(); }})) {
    if (time == Time::Game) m_delay.InGameTime();
  }
  ~DelayedSpinner() { Close(); }

  // It stays if it is up, and no longer comes if it is not.
  void StopWaiting() { m_delay.Kill(); }
  void Close() {
    StopWaiting();
    m_spinner.reset();
  }

 private:
  static constexpr float kDelaySeconds = 0.3f;

  std::optional<Spinner> m_spinner;
  Tween m_delay;
};

}  // namespace lumora
