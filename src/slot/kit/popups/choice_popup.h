#pragma once

#include "slot/kit/popups/game_popup.h"

namespace lumora {

// Lets the player pick a number. Each button binds "OnChoice" with its own.
class ChoicePopup : public GamePopup {
 public:
  void Bind(Binder& b) override;

  using GamePopup::Init;
  // However the popup closes, `onChoice` then gets the number: the default, if none was picked.
  void Init(int defaultChoice, Callback<int> onChoice, float autoCloseDelay);
  virtual void OnChoice(int choice);

 protected:
  std::vector<Ref<Node>> m_Buttons;
  int m_Choice = 0;
};

}  // namespace lumora
