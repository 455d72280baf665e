#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/events/event.h"
#include "platform/scene/node.h"
#include "platform/tweens/curve.h"

namespace lumora {

class Body;
class WheelPin;

// How a wheel slows down, from the moment it has lined up on its result.
struct WheelCurve {
  std::string id;
  Curve curve;  // The share of the turns that is made at each share of the time.
  float duration = 1;
  float stopCycleCount = 1;  // Whole turns.

  void Bind(Binder& b);
};

// A prize wheel of equal segments, which turns clockwise until it is told where to stop. Segment i
// is under the pointer at a rotation of i * 360 / N degrees. Its template is "kit/features/wheel".
//
//   const RoutineHandle spin = wheel.StartSpin();
//   const RequestPtr claim = co_await Claim();
//   if (!wheel.SetResultIndex(IndexIn(claim))) co_return ReportAndClose();
//   co_await spin;
class WheelModule final : public Component {
 public:
  static constexpr float MIN_FLOAT_VALUE = 0.00001f;

  void Bind(Binder& b) override;

  // The routine ends when the wheel is at rest. For a segment that the wheel does not have, it does
  // not turn at all.
  RoutineHandle StartSpin(std::optional<int> index = {});
  // False for a segment that the wheel does not have. Then, as with none, it has no result and
  // turns on until it gets one or is hidden.
  bool SetResultIndex(std::optional<int> index);
  bool HasSegment(int index) const { return index >= 0 && index < _numOfPiece; }
  // Stops with the skip curve, as soon as there is a result.
  void Skip() { _skip = true; }

  // Whether the pins can strike the pointer.
  void OnIndicator() { SetIndicatorSolid(true); }
  void OffIndicator() { SetIndicatorSolid(false); }

  bool IsSpinning() const { return m_isSpinning; }
  bool PassedMinDuration() const;

  Event<> OnStopStart;
  Event<> OnStopAutoClack;  // The wheel is slow enough for the pins to strike again.
  Event<> OnWheelComplete;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDeactivate() override;

 private:
  Routine Spin();
  Routine FirstSpin();
  Routine LinearSpin();
  Routine StopSpin();
  bool MayStop() const { return _spinIndex && (_skip || PassedMinDuration()); }
  const WheelCurve& ChooseStopCurve() const;

  float Angle() const;
  void Turn();
  void SetAngle(double degrees);

  // At speed the pins would jam the pointer, so they pass through it and it is kicked instead.
  void AutoClack();
  void ClackCollision();
  Routine KickIndicator();
  void AddForceToIndicator();
  void SetIndicatorSolid(bool solid);

  int _numOfPiece = 2;
  Ref<Node> _wheel;
  Ref<Body> _indicator;  // May be none.
  float _indicatorForce = 500;
  float _clackInterval = 0.2f;
  float _clackThreshold = 3;  // Degrees a frame.
  float _minDuration = 2;
  float _accel = 100;  // Added to the speed once a frame.
  float _maximumSpeed = 500;
  std::vector<WheelCurve> _endCurves;
  WheelCurve _skipCurve;
  int _testCurveIndex = -1;

  bool m_isSpinning = false;
  bool _skip = false;
  std::optional<int> _spinIndex;
  float _currentSpeed = 0;  // Degrees a second.
  double _startTime = 0;
  float _destAngle = 0;
  float _lastAngle = 0;
  float _diffPerFrame = 0;  // Negative while it turns.
  std::vector<Ref<WheelPin>> _pins;
  RoutineHandle m_spin;
  RoutineHandle m_autoClack;
};

}  // namespace lumora
