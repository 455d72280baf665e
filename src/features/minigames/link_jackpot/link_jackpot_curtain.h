#pragma once

#include <string_view>

#include "platform/routines/routine.h"
#include "platform/scene/component.h"

namespace lumora {

class Skeleton;

// Hides the slot while the link jackpot game is put over it and taken away. Each routine ends when
// its animations have played.
class LinkJackpotCurtain final : public Component {
 public:
  void Bind(Binder& b) override;

  Routine Open();   // Draws it aside.
  Routine Close();  // Draws it over the slot.
  Routine On();
  Routine Off();

 private:
  Routine SetAnimation(std::string name);

  Ref<Skeleton> _anim;
};

}  // namespace lumora
