/*
 * Turns a wheel in three stages: a speed-up, a steady turn until there is a result that it may
 * stop on, and a slowdown along a curve that ends on that result. Spin runs them in order. During
 * a spin the wheel moves through SetAngle, and the step it records for the frame decides both when
 * the wheel lines up and whether the pins are solid.
 */
#include "features/bonus/wheel/wheel_module.h"

#include <algorithm>
#include <cmath>

#include "features/bonus/wheel/wheel_pin.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/scene/clock.h"
#include "platform/scene/random.h"
#include "platform/templates/binder.h"

namespace lumora {
namespace {

constexpr float kFullTurn = 360;
constexpr float kHardestKick = 1.5f;

// Floor rounds down, so negative angles wrap too: -30 gives 330, and 725 gives 5.
float WithinOneTurn(double degrees) {
  return static_cast<float>(degrees - kFullTurn * std::floor(degrees / kFullTurn));
}

}  // namespace

LUMORA_COMPONENT(WheelModule);

void WheelCurve::Bind(Binder& b) {
  b.Field("id", id);
  b.Field("curve", curve);
  b.Field("duration", duration);
  b.Field("stopCycleCount", stopCycleCount);
}

void WheelModule::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_numOfPiece", _numOfPiece);
  b.Field("_wheel", _wheel);
  b.Field("_indicator", _indicator);
  b.Field("_indicatorForce", _indicatorForce);
  b.Field("_clackInterval", _clackInterval);
  b.Field("_clackThreshold", _clackThreshold);
  b.Field("_minDuration", _minDuration);
  b.Field("_accel", _accel);
  b.Field("_maximumSpeed", _maximumSpeed);
  b.Field("_endCurves", _endCurves);
  b.Field("_skipCurve", _skipCurve);
  b.Field("_testCurveIndex", _testCurveIndex);
}

void WheelModule::OnCreate() { _pins = GetNode().GetAllInChildren<WheelPin>(Inactive::Include); }

void WheelModule::OnStart() {
  _testCurveIndex = -1;
  _wheel->SetLocalRotation(Vec3(0));
  _lastAngle = 0;
}

void WheelModule::OnDeactivate() {
  m_spin.Stop();
  m_autoClack.Stop();
  m_isSpinning = false;
}

RoutineHandle WheelModule::StartSpin(std::optional<int> index) {
  if (!SetResultIndex(index)) return {};
  _skip = false;
  _startTime = Clock::Time();
  _currentSpeed = 0;
  _lastAngle = Angle();
  m_spin.Stop();
  return m_spin = StartRoutine(Spin());
}

bool WheelModule::SetResultIndex(std::optional<int> index) {
  const bool isRefused = index && !HasSegment(*index);
  _spinIndex = isRefused ? std::nullopt : index;
  // With 8 segments, index 3 gives 135 degrees. StopSpin measures from this angle in each frame,
  // so the result has to be settled before OnStopStart.
  if (_spinIndex) _destAngle = kFullTurn / _numOfPiece * *_spinIndex;
  return !isRefused;
}

bool WheelModule::PassedMinDuration() const { return Clock::Time() - _startTime > _minDuration; }

Routine WheelModule::Spin() {
  m_isSpinning = true;
  co_await Inline(FirstSpin());
  co_await Inline(LinearSpin());
  co_await Inline(StopSpin());
  // Both are reset before the event, so that a listener may call StartSpin without stopping the
  // routine that is still raising it.
  m_spin = {};
  m_isSpinning = false;
  OnWheelComplete.Raise();
}

// With the default values the speed is 100, 200, 300 and 400 over four frames, whatever their
// length, and the steady turn goes on at 500. A skip cuts this short.
Routine WheelModule::FirstSpin() {
  ClackCollision();
  for (_currentSpeed = _accel; !_skip && _currentSpeed < _maximumSpeed; _currentSpeed += _accel) {
    Turn();
    if (std::abs(_diffPerFrame) > _clackThreshold) AutoClack();
    co_await NextFrame();
  }
  _currentSpeed = _maximumSpeed;
}

// The turn left is measured clockwise and compared with the last frame's step. For a result at 135
// and steps of 8 degrees, a wheel at 150 goes on to 142, where 7 are left, and the next move sets
// it to exactly 135.
Routine WheelModule::LinearSpin() {
  AutoClack();
  // It lines up in the frame that would carry it past the result.
  while (!MayStop() || WithinOneTurn(Angle() - _destAngle) > -_diffPerFrame) {
    Turn();
    co_await NextFrame();
  }
  SetAngle(_destAngle);
}

Routine WheelModule::StopSpin() {
  OnStopStart.Raise();
  const WheelCurve stop = ChooseStopCurve();
  // Keeps the loop below from being passed over when a curve has no duration.
  const float duration = std::max(MIN_FLOAT_VALUE, stop.duration);
  const double distance = stop.stopCycleCount * kFullTurn;

  const auto letPinsStrike = [this] {
    if (!m_autoClack.IsRunning()) return;
    ClackCollision();
    OnStopAutoClack.Raise();
  };
  for (float time = 0; time < duration;) {
    time = std::min(time + Clock::SmoothDelta(), duration);
    // The curve gives the share of the distance already made. From 135 with two turns, a share of
    // 0.25 gives -45, shown as 315. At a share of 1, whole turns bring it back to 135.
    SetAngle(_destAngle - stop.curve.Evaluate(time / duration) * distance);
    if (std::abs(_diffPerFrame) < _clackThreshold) letPinsStrike();
    co_await NextFrame();
  }
  letPinsStrike();
}

const WheelCurve& WheelModule::ChooseStopCurve() const {
  const int count = static_cast<int>(_endCurves.size());
  if (_skip || count == 0) return _skipCurve;
  const bool isChosen = _testCurveIndex >= 0 && _testCurveIndex < count;
  return _endCurves[isChosen ? _testCurveIndex : Random::Range(0, count)];
}

float WheelModule::Angle() const { return WithinOneTurn(_wheel->LocalRotation().z); }

void WheelModule::Turn() { SetAngle(Angle() - _currentSpeed * Clock::SmoothDelta()); }

void WheelModule::SetAngle(double degrees) {
  const float angle = WithinOneTurn(degrees);
  _wheel->SetLocalRotation({0, 0, angle});
  // Clockwise lowers the angle, so a higher one means that the wheel passed zero: from 5 to 355 is
  // 355 - 365 = -10. This holds for steps under a full turn.
  _diffPerFrame = angle - (angle > _lastAngle ? _lastAngle + kFullTurn : _lastAngle);
  _lastAngle = angle;
}

void WheelModule::AutoClack() {
  for (const Ref<WheelPin>& pin : _pins) pin->SetSolid(false);
  // FirstSpin can call this in several frames running, and a restart would kick the pointer each
  // time instead of at the interval.
  if (!m_autoClack.IsRunning()) m_autoClack = StartRoutine(KickIndicator());
}

void WheelModule::ClackCollision() {
  for (const Ref<WheelPin>& pin : _pins) pin->SetSolid(true);
  std::exchange(m_autoClack, {}).Stop();
}

Routine WheelModule::KickIndicator() {
  for (;;) {
    AddForceToIndicator();
    co_await Seconds(_clackInterval);
  }
}

void WheelModule::AddForceToIndicator() {
  if (!_indicator) return;
  _indicator->AddTorque(_indicatorForce * _indicator->Mass() * Random::Range(1.0f, kHardestKick));
}

void WheelModule::SetIndicatorSolid(bool solid) {
  if (!_indicator) return;
  if (const Ref<Collider> collider = _indicator->GetNode().Get<Collider>()) {
    collider->SetEnabled(solid);
  }
}

}  // namespace lumora
