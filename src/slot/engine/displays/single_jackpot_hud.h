#pragma once

#include "platform/scene/component.h"

namespace lumora {

class AnimatedNumber;
class BaseSlotModel;

// Shows the model's first progressive amount. Without one it keeps what it shows.
class SingleJackpotHUD : public Component {
 public:
  void Bind(Binder& b) override;

  // Does nothing until the machine has a model, and nothing a second time.
  void Init();

  Ref<AnimatedNumber> m_JackpotText;

 protected:
  void OnActivate() override;

 private:
  void ShowAmount(bool animated);

  bool m_IsFirst = false;
  Ref<BaseSlotModel> m_SlotModel;
};

}  // namespace lumora
