#pragma once

#include <vector>

#include "account/slot_popups/slot_count_popup.h"
#include "framework/sound/sfx_audio_clip_info.h"

namespace lumora {

// A plain count for a game's feature, with the game's own sounds if it wishes. It closes by itself.
class SlotCoinDefaultPopup final : public SlotCountPopup, public TakesArguments<SlotCoinArguments> {
 public:
  void Bind(Binder& b) override;
  void SetArguments(const SlotCoinArguments& arguments) override;
  void Skip() override;

 private:
  void OpenAction() override;
  void CloseAction() override;
  Routine SkipClose();

  SFXAudioClipInfo _sfxSound;
  std::vector<SFXAudioClipInfo> m_sounds;  // Of this showing.
  float _duration = 30;
};

}  // namespace lumora
