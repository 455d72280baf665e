#pragma once

#include "app/core/popups/popup_arguments.h"
#include "app/framework/popups/custom_popup.h"

namespace lumora {

class AnimatedNumberCount;

// A popup that counts a win up over a slot game, in place of its music, until the player skips.
class SlotCountPopup : public CustomPopup {
 public:
  void Bind(Binder& b) override;

  virtual void Skip() = 0;
  void SkipEnable(bool value);

 protected:
  void OnCreate() override;
  void OpenAction() override;
  void CloseAction() override;

  // The counter keeps what it showed last until the count is about to start.
  void SetWin(Coins winCoin, CountDurationCallback durationTime);
  void ShowNothingWon();
  void StartCount(float seconds);
  // Shows the whole win at once.
  void SkipCount();

  Coins _wincoin = 0;
  bool _skipable = false;

 private:
  Ref<AnimatedNumberCount> _coinsText;
  Ref<Button> _skipButton;
  CountDurationCallback _durationTime;
};

}  // namespace lumora
