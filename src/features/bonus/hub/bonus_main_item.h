#pragma once

#include <string>

#include "app/core/countdown/remain_time_checker.h"

namespace lumora {

class Animator;
class BonusMainButton;
class CountdownLabel;
class ParticleEmitter;

// One bonus of the hub: lit while it can be collected, and counting down otherwise. It does not
// light up when its time runs out, only when the server says so at the next opening.
class BonusMainItem final : public Component {
 public:
  struct BonusInfo {
    bool claimable = false;
    int remainSeconds = 0;
    std::string type;
  };

  void Bind(Binder& b) override;

  void Open(RemainTimeType type, BonusInfo info);
  void Close();

  bool IsActive() const { return _isActive; }
  bool IsInactive() const { return !_isActive; }

  void ActivateItemParticle();
  void InacitvieItemParticle();

 private:
  void OnCreate() override;

  void UpdateItem(bool isActivate);
  void UpdateAnimator(bool isActivate);
  bool ShowsParticle() const;

  Ref<CountdownLabel> _remainTimeText;
  Ref<BonusMainButton> _popupButton;
  Ref<ParticleEmitter> _particle;  // May be none.

  Ref<Animator> _animator;
  RemainTimeType _type = RemainTimeType::None;
  BonusInfo _info;
  bool _isActive = false;
};

}  // namespace lumora
