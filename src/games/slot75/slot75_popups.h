#pragma once

#include <vector>

#include "framework/popups/auto_close_popup.h"
#include "framework/sound/sfx_audio_clip_info.h"
#include "slot/kit/popups/announcement_popup.h"
#include "slot/kit/popups/result_popup.h"

namespace lumora {

class CanvasGroup;
class ReelController;
class Skeleton;

// One of the three lions: its number (1, 3 or 5), its looks and its eyes.
class Slot75_PickLion final : public Component {
 public:
  void Bind(Binder& b) override;

  void Init();
  void EyesLight();
  void Pick();
  void Non();
  int PickValue() const { return m_PickValue; }
  // Frozen until the lions are on show.
  void Freeze(bool frozen);
  void SetPickable(bool pickable);

 protected:
  void OnCreate() override;

 private:
  Routine EyesLightAnimation();
  Routine PickAnimation();
  Routine NonAnimation();

  Ref<Skeleton> m_LionSkel;
  Ref<Node> m_EyesAnim;
  Ref<Skeleton> m_EyesSkel;
  int m_PickValue = 0;
};

// The player picks a lion. Picks are taken from 1.75 s after the opening, and only the first; the
// pick is handed on 2.3 s later, and the popup closes 2 s after that. Left alone until its timer
// runs out, it picks the lion of 3. It wears the games' popup frame, but opens and closes itself
// as a plain self-closing popup.
class Slot75_SelectPopup final : public GamePopup {
 public:
  static constexpr int kTimerPick = 3;

  void Bind(Binder& b) override;

  using GamePopup::Init;
  // `defaultSelect` is not used. The reels are hidden while the lions show.
  void Init(int defaultSelect, float autoCloseDelay, Callback<int> onSelectCallback,
            CloseCallback onCloseCallback, Ref<ReelController> reelController);
  // Each lion's button, with its number.
  void OnSelect(int select);
  // Picks the lion of 3, as the timer does; nothing while picks are refused.
  void Close() override;

  bool IsTouched() const { return m_Touched; }
  int EyesLightLionType() const { return m_EyesLightLionType; }

 protected:
  void OnCreate() override;
  void OnDeactivate() override;

 private:
  void InitializeChildren();
  void SetTouched(bool touched);
  void ShowReels(bool shown) const;
  Routine AnimSequence();
  Routine EyesLight();
  Routine SelectAnimation(int select);

  SFXAudioClipInfo m_ForwardCloudSFX;
  SFXAudioClipInfo m_BackwardCloudSFX;
  SFXAudioClipInfo m_SelectPopupSFX;
  SFXAudioClipInfo m_SelectClickSFX;
  Ref<Node> m_TitleAnim;
  Ref<CanvasGroup> m_TitleRoot;
  Ref<Skeleton> m_TitleSkel;
  Ref<Node> m_CloudAnim;
  Ref<Skeleton> m_CloudSkel;
  Ref<CanvasGroup> m_FeatureRoot;
  std::vector<Ref<Slot75_PickLion>> m_FeatureTypes;

  Callback<int> m_OnSelectCallback;
  float m_EyesLightDelay = 3;
  int m_EyesLightLionType = -1;
  RoutineHandle eyeCoroutine;
  bool m_Touched = true;
  Ref<ReelController> m_ReelController;
};

// Free games without a choice; they start by its button or by its timer. It shows at once, still.
class Slot75_FreespinsPopup final : public AnnouncementPopup {
  Style GetStyle() const override {
    return {.intro = "", .loop = "", .onSpace = SpaceAction::None};
  }
};

// Closes itself after its delay, fading out over a second; it loops from 3 s on, through the fade.
class Slot75_RespinPopup final : public GamePopup {
  Style GetStyle() const override {
    return {.intro = "",
            .loopAfter = 3,
            .onSpace = SpaceAction::None,
            .fadeOut = 1,
            .fadeOutEase = Ease::OutBack};
  }
};

// The lion's run is over: its win counts up while it fades in, then the close button pops in, and
// the share button for a player who is not a guest and has won something; a share turns both off
// until it answers. Closing, a cloud passes; the game goes on once it has covered the popup, before
// the popup has gone.
class Slot75_TotalPopup final : public ResultPopup {
 public:
  void Bind(Binder& b) override;

 protected:
  Style GetStyle() const override;
  void OnClosing() override;
  Routine Outro() override;
  // The cloud is gone by the next showing.
  void OnDeactivate() override;

 private:
  Ref<Node> m_CloudAnim;
  Ref<Skeleton> m_CloudSkel;
  SFXAudioClipInfo m_CloudSFX;
};

}  // namespace lumora
