#pragma once

#include "framework/popups/auto_close_popup.h"
#include "framework/sound/sfx_audio_clip_info.h"
#include "games/slot83/slot83_wheel_info.h"
#include "platform/audio/sound_clip.h"
#include "platform/events/event.h"

namespace lumora {

class Animator;
class CanvasGroup;
class Skeleton;
class Sprite;
class WheelModule;

// The prize wheel of sixteen segments, which stops on the one that the server chose and frames it.
class Slot83_Wheel final : public Component {
 public:
  static constexpr float kDimmedAlpha = 0.635f;

  void Bind(Binder& b) override;

  // Shown undimmed, with the pins passing through the pointer until it spins.
  void Open();
  void Close();
  void StartSpin(int resultIndex);
  void SetResultIndex(int resultIndex);
  void DimmedOn();
  void DimmedOff(bool useTween);

  // The wheel has stopped and shown its segment.
  Event<> OnWheelComplete;

 protected:
  void OnCreate() override;
  void OnDeactivate() override;

 private:
  Routine SpinAndFrame(int resultIndex);

  Ref<WheelModule> _wheelModule;
  Ref<Skeleton> _skelEndFrame;
  SFXAudioClipInfo _sfxWheelWin;
  Ref<Node> _dimmed;
  Ref<Sprite> _dimm;
  Ref<Animator> _animator;
};

// The wheel's popup: its title and the spin button, which the player taps, or which taps itself
// after 10 s; then the wheel turns in front of the machine and the popup closes by itself.
class Slot83_WheelPopup final : public AutoClosePopup {
 public:
  enum class SkelType { close = 0, loop = 1, opne = 2 };
  enum class AnimParam { Wheel_intro_Open = 0, Wheel_intro_Close = 1 };
  static constexpr float AutoSpinTime = 10;
  static constexpr float kDimmedAlpha = 0.5f;
  static constexpr float kDimSeconds = 0.2f;
  static constexpr float kWheelShowing = 1.5f;

  void Bind(Binder& b) override;

  // `boardAnimator` takes the wheel's opening and closing; `showMachine` hides what the wheel
  // covers as it spins.
  void Open(const WheelInfo& wheelInfo, Ref<Animator> boardAnimator, Callback<bool> showMachine,
            float autoCloseDelay, CloseCallback onCloseCallback);
  void StartSpin();
  // Runs once, whoever asks: the wheel, or the timer.
  void Close() override;
  void onSpaceInput() override;

  const Ref<Slot83_Wheel>& wheel() const { return _wheel; }

 protected:
  void OnDeactivate() override;

 private:
  Routine StartSequence();
  Routine AutoSpin();
  Routine EndSequence();
  Routine CloseSequence();
  void OnWheelComplete();
  void PrepareWheel();
  void FadeDim(float alpha);

  Ref<Slot83_Wheel> _wheelPrefab;
  Ref<Node> _spinButton;
  Ref<Skeleton> _skel;
  Ref<CanvasGroup> _dimmed;
  SoundClip _bgmWheelPopup;
  SFXAudioClipInfo _sfxButton;
  SFXAudioClipInfo _sfxPopup;
  SFXAudioClipInfo _sfxWheelAppear;
  SFXAudioClipInfo _sfxWheelDisappear;
  SFXAudioClipInfo _sfxWheelStart;

  Ref<Slot83_Wheel> _wheel;
  Ref<Animator> _refAnimator;
  WheelInfo _wheelInfo;
  RoutineHandle _autospinCoroutine;
  Callback<bool> _callFunc;
  bool _isClose = false;
};

}  // namespace lumora
