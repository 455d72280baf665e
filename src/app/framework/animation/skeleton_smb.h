#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/framework/animation/abstract_smb.h"

namespace lumora {

class Skeleton;

// Starts an animation of the skeleton at or below the animator when its state is entered.
class SkeletonSMB final : public AbstractSMB {
 public:
  void Bind(Binder& b) override;

  int trackIndex = 0;
  std::string animationName;
  bool loop = false;
  float timeScale = 1;
  uint32_t delayFrame = 0;

 private:
  void OnDeactivate() override;
  void OnSLStateEnter(Animator& animator, const StateInfo& info) override;
  void OnSLStatePreExit(Animator&, const StateInfo&) override { _remainFrame.reset(); }
  void UpdateHook() override;

  Ref<Skeleton> _anim;
  bool _founded = false;
  std::optional<uint32_t> _remainFrame;  // None when no start is pending.
};

}  // namespace lumora
