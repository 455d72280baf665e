#pragma once

#include <string>

#include "platform/animation/animator.h"

namespace lumora {

// A state behaviour with finer hooks, which tell the first and last frames of a stay in the state
// and its transitions apart.
class AbstractSMB : public StateBehaviour {
 public:
  void Bind(Binder& b) override;

  void OnStateEnter(Animator& animator, const StateInfo& info) override;
  void OnStateUpdate(Animator& animator, const StateInfo& info) override;
  void OnStateExit(Animator& animator, const StateInfo& info) override;

  // For deriving behaviours.
  std::string stateName;
  bool useLog = false;

 protected:
  // At the end of every update.
  virtual void UpdateHook() {}

  // In the order of a stay. `OnSLStatePostEnter` and `OnSLStatePreExit` come once in it.
  virtual void OnSLStateEnter(Animator&, const StateInfo&) {}
  virtual void OnSLTransitionToStateUpdate(Animator&, const StateInfo&) {}
  virtual void OnSLStatePostEnter(Animator&, const StateInfo&) {}
  virtual void OnSLStateNoTransitionUpdate(Animator&, const StateInfo&) {}
  virtual void OnSLStatePreExit(Animator&, const StateInfo&) {}
  virtual void OnSLTransitionFromStateUpdate(Animator&, const StateInfo&) {}
  virtual void OnSLStateExit(Animator&, const StateInfo&) {}

  bool _isRun = false;  // Between entering and leaving.

 private:
  bool _firstFrameHappened = false;
  bool _lastFrameHappened = false;
};

}  // namespace lumora
