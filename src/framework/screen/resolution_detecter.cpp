/*
 * Turns the screen's size into a rounded ratio and a class, and raises an event when the size
 * changes. The first measurement comes at the start or from `StartDetect`, which also sets off a
 * loop that measures again at intervals. Before that the class is `UNKNOWN`, which is less than
 * every other.
 */
#include "framework/screen/resolution_detecter.h"

#include "framework/extensions/rounding.h"
#include "platform/scene/screen.h"

namespace lumora {
namespace {

constexpr float kDefaultInterval = 0.3f;

ScreenResolution Classify(float ratio) {
  using enum ScreenResolution;
  if (ratio >= ResolutionDetecter::RATIO_5_4) return RESOLUTION_5_4;
  if (ratio >= ResolutionDetecter::RATIO_4_3) return RESOLUTION_4_3;
  if (ratio >= ResolutionDetecter::LM1_CANVAS) return RESOLUTION_LM1CANVAS;
  if (ratio >= ResolutionDetecter::RATIO_3_2) return RESOLUTION_3_2;
  if (ratio >= ResolutionDetecter::RATIO_16_10) return RESOLUTION_16_10;
  if (ratio >= ResolutionDetecter::RATIO_16_9) return RESOLUTION_16_9;
  return RESOLUTION_IPHONEX;
}

}  // namespace

float ResolutionDetecter::Round(float num, float interval) {
  return RoundToMultiple(num, interval);
}

bool ResolutionDetecter::CheckResolution(ScreenResolution compareResolution,
                                         Comparison comparison) const {
  switch (comparison) {
    case Comparison::More: return m_resolution > compareResolution;
    case Comparison::Less: return m_resolution < compareResolution;
    case Comparison::Equal: return m_resolution == compareResolution;
    case Comparison::EqualOrMore: return m_resolution >= compareResolution;
    case Comparison::EqualOrLess: return m_resolution <= compareResolution;
  }
  return false;
}

void ResolutionDetecter::AddListener(ResolutionListener listener, bool notifyImmediately) {
  // Subscribed first, so that the raise reaches the new listener too.
  OnUpdateResolution.Subscribe(std::move(listener));
  if (notifyImmediately) OnUpdateResolution.Raise(m_resolution, m_screenRatio);
}

void ResolutionDetecter::StartDetect(float interval) {
  StopDetect();
  UpdateRatio();
  m_detection = StartRoutine(Detect(interval > 0 ? interval : kDefaultInterval));
}

void ResolutionDetecter::UpdateRatio() {
  if (Screen::Size() == m_screenSize) return;
  m_screenSize = Screen::Size();
  // Rounding lets a true shape reach its bound: 3:2 gives 0.6667, which is under 0.67 until it is
  // rounded.
  m_screenRatio = Round(m_screenSize.y / m_screenSize.x, kRatioStep);
  m_resolution = Classify(m_screenRatio);
  // Raised last, since listeners read the new class back through `CheckResolution`.
  OnUpdateResolution.Raise(m_resolution, m_screenRatio);
}

Routine ResolutionDetecter::Detect(float interval) {
  while (true) {
    co_await Seconds(interval);
    UpdateRatio();
  }
}

}  // namespace lumora
