#include "app/framework/widgets/vesk_slider.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/scene/clock.h"
#include "platform/templates/binder.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace lumora {
namespace {

constexpr float kFullTolerance = 1e-6f;

}  // namespace

LUMORA_COMPONENT(VeskSlider);

void VeskSlider::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_enableDecrease", _enableDecrease);
  b.Field("_defaultDuration", _defaultDuration);
  b.Field("_delay", _delay);
  b.Field("_progressText", _progressText);
}

void VeskSlider::OnCreate() {
  m_slider = GetNode().Get<Slider>();
  m_slider->SetInteractable(false);
  m_current = m_target = m_slider->Value();
}

void VeskSlider::SetValue(float value, float duration) {
  m_target = std::isnan(value) ? 0 : Clamp01(value);  // 0 of 0 is an empty bar.
  if (duration > 0) {
    StopProgress();
    m_animation = StartRoutine(Animate());
  } else {
    Show(m_target);
  }
}

Routine VeskSlider::Animate() {
  const float last = m_current;
  if (_delay > 0) co_await Seconds(_delay);

  if (_enableDecrease || m_target >= last) {
    co_await Move(m_current, m_target, _defaultDuration);
    if (1 - m_target < kFullTolerance) OnAchieved.Raise(*this);
    co_return;
  }

  const float way = 1 - last + m_target;
  const float secondsPerBar = way > 0 ? _defaultDuration / way : 0;
  co_await Move(last, 1, (1 - last) * secondsPerBar);
  OnAchieved.Raise(*this);
  Show(0);
  co_await NextFrame();
  co_await Move(0, m_target, m_target * secondsPerBar);
}

Routine VeskSlider::Move(float from, float to, float seconds) {
  for (float t = 0; t < 1;) {
    t = seconds > 0 ? t + Clock::SmoothDelta() / seconds : 1;
    Show(Lerp(from, to, Clamp01(t)));
    co_await NextFrame();
  }
  Show(to);
}

void VeskSlider::Show(float value) {
  m_current = value;
  // A bar that has never been active has not had its `OnCreate`.
  if (!m_slider) m_slider = GetNode().Get<Slider>();
  m_slider->SetValue(value);
  if (_progressText) _progressText->SetText(fmt::format("{} %", static_cast<int>(value * 100)));
}

}  // namespace lumora
