/*
 * Declares the popup that matches a win's class and slot to a show. The sounds form a grid, with a
 * set for each group of slots and a main and an end sound for each class in it, while the times
 * depend on the class alone.
 */
#pragma once

#include <vector>

#include "account/slot_popups/slot_celebration_popup.h"

namespace lumora {

// The celebration of a big, huge or mega win.
class SlotWinDefaultPopup final : public SlotCelebrationPopup,
                                  public TakesArguments<SlotWinArguments> {
 public:
  void Bind(Binder& b) override;
  void SetArguments(const SlotWinArguments& arguments) override;
  // Only once the animation is running.
  void Skip() override;

 private:
  struct Sounds {
    SFXAudioClipInfo main;
    SFXAudioClipInfo end;
    void Bind(Binder& b);
  };
  struct SoundSet {
    Sounds bigwin;
    Sounds hugewin;
    Sounds megawin;
    void Bind(Binder& b);
  };

  void OpenAction() override;
  Show ChooseShow() const override;
  Routine CheckAutoCloseCoroutine() override;
  const SoundSet& SoundsOfCurrentSlot() const;
  void SendFBAppEvent() const;

  SoundSet _sfxNormal;
  SoundSet _sfxAsia;
  SoundSet _sfxRock;
  std::vector<int> _asiaSlotId{14, 22, 51, 75, 102};
  std::vector<int> _rockSlotId{2, 3, 16, 24, 27, 30, 40, 43, 52, 58, 62, 67};
  // Seconds, by `WinType`.
  std::vector<float> _skipTimeArr{0, 9.9f, 14.9f, 19.9f};
  // Needs the same length as _skipTimeArr, since one index reads both. In the defaults each count
  // after the first entry outlasts its skip time, as 13 against 9.9.
  std::vector<float> _coinTimeArr{0, 13, 17, 20};

  // Kept between showings, because the next SetArguments compares the new class with it.
  WinType _winType = WinType::NORMAL;
};

}  // namespace lumora
