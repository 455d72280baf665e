#pragma once

#include "account/slot_popups/slot_celebration_popup.h"

namespace lumora {

// The celebration of a jackpot, for games without one of their own.
class SlotJackpotDefaultPopup final : public SlotCelebrationPopup,
                                      public TakesArguments<SlotJackpotArguments> {
 public:
  void Bind(Binder& b) override;
  void SetArguments(const SlotJackpotArguments& arguments) override;

 private:
  Show ChooseShow() const override;
  Routine CheckAutoCloseCoroutine() override;

  SFXAudioClipInfo _sfxJackpot;
  SFXAudioClipInfo _sfxJackpotEnd;
  float _skipFixedTime = 9.9f;
  float _coinsTextDuration = 12;
};

}  // namespace lumora
