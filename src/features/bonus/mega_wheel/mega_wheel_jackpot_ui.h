#pragma once

#include "app/core/model/mega_wheel_model.h"
#include "platform/scene/component.h"

namespace lumora {

class Animator;
class JackpotCount;
class NumberCount;

// The four jackpots beside the VIP wheel.
class MegaWheelJackpotUI final : public Component {
 public:
  void Bind(Binder& b) override;

  void Init();
  // Lights up the round's jackpot, if it has one.
  void Win(const MegaWheelModel::RoundData& round);
  void ResetWin();

 private:
  Ref<Animator> _anim;
  Ref<JackpotCount> _grand;
  Ref<NumberCount> _major;
  Ref<NumberCount> _minor;
  Ref<NumberCount> _mini;
};

}  // namespace lumora
