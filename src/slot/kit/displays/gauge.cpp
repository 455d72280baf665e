/*
 * Turns a gauge into a step, plays the animations of a step, and counts lamps. `GaugeSteps`
 * remembers its step so as not to play it twice, and without a skeleton it only keeps track.
 */
#include "slot/kit/displays/gauge.h"

#include <algorithm>

namespace lumora {

int GaugeScale::StepOf(int64_t gauge) const {
  if (gauge < 1 || full < 1) return 0;
  // With `full` 22000, 10 bands and `last` 9, a gauge of 5000 is a share of 0.227, band 2, step 3;
  // 22000 gives band 10 and is held to 9.
  const float share = static_cast<float>(static_cast<int32_t>(gauge)) / static_cast<float>(full);
  const int band = static_cast<int>(share * static_cast<float>(bands));
  return std::min(band + 1, last);
}

void GaugeSteps::ShowAt(int step) {
  if (step < 1) return HoldEmpty();
  m_currentStep = step;
  if (m_skeleton) m_skeleton->Loop(m_loopName + std::to_string(step))->timeScale = 1;
}

bool GaugeSteps::StepTo(int step) {
  if (step < 1 || step == m_currentStep) return false;
  m_currentStep = step;
  if (!m_skeleton) return true;
  m_skeleton->Play(m_stepName + std::to_string(step))->timeScale = 1;
  if (!m_loopName.empty()) m_skeleton->QueueLoop(m_loopName + std::to_string(step));
  return true;
}

void GaugeSteps::Reset() {
  ShowEmpty();
  m_currentStep = 0;
}

void GaugeSteps::ShowEmpty() {
  if (m_skeleton) {
    m_skeleton->ClearTrack();
    m_skeleton->SetToSetupPose();
  }
  HoldEmpty();
}

void GaugeSteps::HoldEmpty() {
  // A time scale of 0 freezes the animation on its first frame.
  if (m_skeleton) m_skeleton->Play(m_stepName + "1")->timeScale = 0;
}

int Meter::Add() {
  if (IsFull()) return 0;
  return ++m_lit;
}

void Meter::Set(int lit) {
  m_lit = std::clamp(lit, 0, m_lamps);
  m_changed = IsFull();  // Full already when it was restored: its change was made then.
}

}  // namespace lumora
