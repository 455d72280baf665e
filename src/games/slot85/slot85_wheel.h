#pragma once

#include <vector>

#include "framework/popups/auto_close_popup.h"
#include "framework/sound/sfx_audio_clip_info.h"
#include "games/slot85/slot85_wheel_info.h"
#include "platform/audio/sound_clip.h"
#include "platform/events/event.h"

namespace lumora {

class BaseSlotModel;
class CanvasGroup;
class Skeleton;
class WheelModule;

// The multiplier of a wheel's turn: its animation, named by the multiplier ("x3"), over 3 s.
class Slot85_MultiplierSpin final : public Component {
 public:
  enum class SkelType { x1 = 1, x2 = 2, x3 = 3, x5 = 5, x10 = 10 };
  static constexpr float kSpinSeconds = 1.94f;
  static constexpr float kEndSeconds = 1.06f;

  void Bind(Binder& b) override;
  void Show();
  void Hide();
  Routine SpinCoroutine(int multiplier);

 protected:
  void OnCreate() override;
  void OnDeactivate() override;

 private:
  SFXAudioClipInfo _sfxMultiStart;
  SFXAudioClipInfo _sfxMultiEnd;
  Ref<Skeleton> _skel;
};

// The wheel of twelve segments, with a mark for three, four or five scatters.
class Slot85_Wheel final : public Component {
 public:
  static constexpr float kAfterStop = 1;

  void Bind(Binder& b) override;
  void SetScatterCount(int count);
  void SetResultIndex(int index);
  void StartSpin(int index);
  void UpdateWheel(int /*value*/) {}
  const Ref<Slot85_MultiplierSpin>& MultiUI() const { return _multiUI; }

  Event<> OnWheelComplete;   // After each turn.
  Event<> OnWheelStopStart;  // Declared by the design; nothing raises it.

 protected:
  void OnDeactivate() override;

 private:
  Routine Turn(int index);

  Ref<WheelModule> _wheelModule;
  std::vector<Ref<Node>> _scatterArr;
  Ref<Skeleton> _skelFrame;
  Ref<Slot85_MultiplierSpin> _multiUI;
  SFXAudioClipInfo _sfxSpinEnd;
};

// The prize wheel's popup: one turn for each of the server's, each started by the player or by
// itself after 10 s; a turn's multiplier is shown and its coins counted into the win box. It
// closes after the last turn. The wheel stands in front of the machine and goes with the popup,
// also when its timer closes it first.
class Slot85_WheelPopup final : public AutoClosePopup {
 public:
  using WheelInfo = slot85::WheelInfo;
  using WheelSpinData = slot85::WheelSpinData;
  static constexpr float AutoSpinTime = 10;
  static constexpr float kPromptAfter = 2;
  static constexpr float kCountSeconds = 1;

  void Bind(Binder& b) override;
  void Open(int scatterCount, WheelInfo wheelInfo, Ref<BaseSlotModel> model, float autoCloseDelay,
            Callback<Coins> onUpdateCallback, CloseCallback onCloseCallback);
  void OnClickSpin();
  void StartSpin(int index);
  void onSpaceInput() override;
  // The win the slot screen shows after a turn: a run's total (lowered by the wheel's coins), or
  // the spin's lines and pick; with the coins of the turns counted so far.
  static Coins WinReported(const BaseSlotModel& model, const WheelInfo& wheelInfo,
                           Coins cumulativeCoin);

  int currentCount() const { return _currentCount; }
  Coins cumulativeCoin() const { return _cumulativeCoin; }
  const Ref<Slot85_Wheel>& wheel() const { return _wheel; }

 protected:
  void OnCreate() override;
  void OnDeactivate() override;
  void OnDestroy() override;

 private:
  Routine OpenWheel();
  Routine AutoSpinCoroutine();
  Routine TurnCoroutine(int index);
  void OnWheelCompleteOnce();
  Routine MultiplierCoroutine();
  void WheelCompleteOnce();
  void DestroyWheel();
  bool IsSpinButtonShown() const;

  Ref<Slot85_Wheel> _wheelTemplate;
  Ref<Node> _spinButton;
  Ref<Node> _animator;
  SoundClip _bgmWheel;
  SFXAudioClipInfo _sfxSpinStart, _sfxButtonStart, _sfxWinCount, _sfxWinCountEnd, _sfxButtonClick;

  Ref<CanvasGroup> _canvasGroup;
  Ref<Slot85_Wheel> _wheel;
  Ref<Slot85_MultiplierSpin> _multiUI;
  WheelInfo _wheelInfo;
  int _scatterCount = 0;
  Ref<BaseSlotModel> _model;
  Callback<Coins> _onUpdateCallback;
  int _currentCount = 0;
  Coins _cumulativeCoin = 0;
  RoutineHandle _autospinCoroutine;
};

// A second wheel popup of the design, which turns once to the pick's outcome. No step of the game
// opens it.
class Slot85_WheelIntro final : public AutoClosePopup {
 public:
  using WheelInfo = slot85::WheelInfo;
  void Bind(Binder& b) override;
  void Open(int scatterCount, WheelInfo wheelInfo, float autoCloseDelay,
            CloseCallback onCloseCallback);
  void StartSpin();

 protected:
  void OnDestroy() override;

 private:
  Ref<Slot85_Wheel> _wheelTemplate;
  Ref<Node> _spinButton;
  Ref<Slot85_Wheel> _wheel;
  WheelInfo _wheelInfo;
  int _scatterCount = 0;
};

}  // namespace lumora
