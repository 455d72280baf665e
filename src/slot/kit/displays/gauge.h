#pragma once

#include <cstdint>
#include <string>

#include "platform/animation/skeleton.h"

// A gauge shown in steps, from the server's `gauge` or from counts of the game's own.
//
//   const GaugeScale scale{.full = 22000, .bands = 10, .last = 9};
//   m_Box.StepTo(scale.StepOf(model->gauge));
namespace lumora {

// Below 1 a gauge reads as step 0; from there on one step for every `full / bands`, starting with
// step 1 and never beyond `last`. Worked in single precision, as the server's figures are.
struct GaugeScale {
  int full = 1;
  int bands = 1;
  int last = 1;

  int StepOf(int64_t gauge) const;
};

// The step of a skeleton that plays `stepName` + n once as it reaches step n, then loops
// `loopName` + n (nothing with an empty `loopName`: the step's own animation holds its end).
class GaugeSteps {
 public:
  GaugeSteps() = default;
  GaugeSteps(Ref<Skeleton> skeleton, std::string stepName = "gauge",
             std::string loopName = "gaugeLoop")
      : m_skeleton(std::move(skeleton)),
        m_stepName(std::move(stepName)),
        m_loopName(std::move(loopName)) {}

  // As it stands on entry, without the lead-in: step 0 holds the first frame of step 1.
  void ShowAt(int step);
  // Plays the way to `step`. Nothing below 1, or at the step it is on. Tells whether it played.
  bool StepTo(int step);
  // Empty again, holding the first frame of step 1; the next step from 1 on plays.
  void Reset();
  // Shown empty in the same way, but still on its step: only a next step other than that one
  // plays, and the same step leaves it empty.
  void ShowEmpty();

  int currentStep() const { return m_currentStep; }

 private:
  void HoldEmpty();

  Ref<Skeleton> m_skeleton;
  std::string m_stepName = "gauge";
  std::string m_loopName = "gaugeLoop";
  int m_currentStep = 1;
};

// A meter of lamps that fills one at a time and stays full: a full meter brings one change,
// pending until `MarkChanged`, however many more are added.
class Meter {
 public:
  explicit Meter(int lamps) : m_lamps(lamps) {}

  // Lights the next lamp and tells which (1 for the first); 0 on a full meter, which stays so.
  int Add();
  // Restored as the server has it, at most full; a full one brings no change.
  void Set(int lit);
  void Reset() { m_lit = 0, m_changed = false; }

  int lit() const { return m_lit; }
  bool IsFull() const { return m_lit >= m_lamps; }
  bool ChangePending() const { return IsFull() && !m_changed; }
  void MarkChanged() { m_changed = IsFull(); }

 private:
  int m_lamps;
  int m_lit = 0;
  bool m_changed = false;
};

}  // namespace lumora
