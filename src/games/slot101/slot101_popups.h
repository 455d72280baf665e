#pragma once

#include "framework/sound/sfx_audio_clip_info.h"
#include "platform/audio/sound_clip.h"
#include "slot/kit/popups/announcement_popup.h"
#include "slot/kit/popups/choice_popup.h"
#include "slot/kit/popups/result_popup.h"

namespace lumora {

// The choice of 15, 8 or 5 free spins. The pick lights its button and dims the two others for
// 1.7 s before it goes to the server; the popup closes on the answer. Space picks at random once
// the popup has been open 0.5 s; a close before any pick takes 15. Its frame stands still.
class Slot101_FreespinPopup final : public AnsweredChoicePopup {
 public:
  static constexpr float kPickShownFor = 1.7f;
  static constexpr float kSpaceAfter = 0.5f;
  static constexpr float kMusicFadeOut = 0.3f;

  void Bind(Binder& b) override;
  void Init(int defaultChoice, Callback<int> onChoice, float autoCloseDelay,
            CloseCallback onCloseCallback = {});

 protected:
  Style GetStyle() const override { return {.intro = "", .loop = "", .spaceAfter = kSpaceAfter}; }
  Pick GetPick() const override { return {.choices = 3, .shownFor = kPickShownFor}; }
  void ShowPick(int choice) override;
  void OnClosing() override;

 private:
  SoundClip PickBGM;
  SFXAudioClipInfo PickClickSFX;
};

// Spins added to the run: it closes by itself after 3.5 s, and not in its first 0.1 s.
class Slot101_FreespinMorePopup final : public GamePopup {
  Style GetStyle() const override { return {.lockedFor = 0.1f, .onSpace = SpaceAction::None}; }
};

// The run's win with thousands separators; for 0 the coin text alone is hidden. The buttons of
// the popup type come after 3.1 s, and Space with them: it shares for type 1, and otherwise closes.
class Slot101_FreeSpinResultPopup final : public ResultPopup {
  static constexpr float kButtonsAfter = 3.1f;
  Style GetStyle() const override {
    return {.buttonsShownAfter = kButtonsAfter,
            .spaceAfter = kButtonsAfter,
            .amount = Amount::Written,
            .onSpace = SpaceAction::Share,
            .buttons = ButtonRule::ByPopupType};
  }
  Routine Opening() override {
    if (m_CoinsText) m_CoinsText->GetNode().SetActive(m_coins != 0);
    return ResultPopup::Opening();
  }
};

}  // namespace lumora
