#pragma once

#include "framework/sound/sfx_audio_clip_info.h"
#include "slot/engine/reels/reel_layout.h"
#include "slot/kit/popups/choice_popup.h"
#include "slot/kit/popups/result_popup.h"

namespace lumora {

class ParticleEmitter;
class Skeleton;

// The choice of five free-spin kinds. Picks by button are taken at once, by key once the intro
// has played; the pick plays for 2.7 s before it goes to the server, and the popup closes on the
// answer. A close before any pick takes the default kind.
class Slot105_FreespinPopup final : public AnsweredChoicePopup {
 public:
  static constexpr float kAutoCloseDelay = 60000;  // The given delay is not used.
  static constexpr float kSelectionShowAfter = 1.5f;
  static constexpr float kLoopAfterSound = 0.86f;
  static constexpr float kPickShownFor = 2.7f;
  static constexpr float kEffectFor = 1.5f;
  static constexpr float kMusicFadeOut = 0.3f;

  void Bind(Binder& b) override;
  void Reset(int defaultChoice, Callback<int> onChoiceCallback, float autoCloseDelay,
             CloseCallback onCloseCallback = {});
  // Shows or hides the five buttons.
  void SetButtons(bool interactable);

 protected:
  // Space picks only once the intro has played. The intro, the waiting loop and the picks play on
  // their own objects; the frame stays at rest.
  Style GetStyle() const override {
    return {.intro = "", .loop = "", .spaceAfter = kSelectionShowAfter + kLoopAfterSound};
  }
  Pick GetPick() const override { return {.choices = 5, .shownFor = kPickShownFor}; }
  void ShowPick(int choice) override;
  void OnClosing() override;

 private:
  Routine Waiting();
  Routine EffectOf(Ref<ParticleEmitter> effect);
  void HideAll();

  SFXAudioClipInfo sfxSelectionShow;
  SFXAudioClipInfo sfxSelecting;
  SFXAudioClipInfo sfxSelected;
  Ref<Node> loopWaiting;
  Ref<Skeleton> saIntro;
  std::vector<Ref<Skeleton>> saChoose;         // saChoose1 to saChoose5.
  std::vector<Ref<ParticleEmitter>> psChoose;  // psChoose1 to psChoose5.
  Ref<ParticleEmitter> psSnowBG;
};

// The run's win shows 0 during the 1 s intro and then counts up, when the buttons of the popup type
// show and the waiting loop takes over. Space shares for type 1, and otherwise closes; a close
// stops the loop and plays the 1.9 s outro once.
class Slot105_FreespinsResultPopup final : public ResultPopup {
 public:
  static constexpr float kIntro = 1;
  static constexpr float kOutro = 1.9f;

  void Bind(Binder& b) override;
  // Does nothing.
  void onCheck() {}

 protected:
  Style GetStyle() const override {
    return {.loopAfter = kIntro,
            .buttonsShownAfter = kIntro,
            .onSpace = SpaceAction::Share,
            .countAfter = kIntro,
            .buttons = ButtonRule::ByPopupType};
  }
  void OnClosing() override;
  Routine Outro() override;

 private:
  Ref<Skeleton> saOutro;
};

// The respin's intro plays once and closes itself after 2.1 s.
class Slot105_RespinPopup final : public GamePopup {
  Style GetStyle() const override {
    return {.loop = "", .onSpace = SpaceAction::None, .closesAfter = 2.1f};
  }
};

// The engine's layout with the template's sizes, whose placement does nothing.
class Slot105_ReelLayout final : public ReelLayout {
 public:
  Slot105_ReelLayout() {
    column = 2;
    reelWidth = 1.7f;
    reelHeight = 1.7f;
    spaceX = 5.3f;
    spaceY = 0.02f;
  }
  void UpdatePosition() override {}
};

}  // namespace lumora
