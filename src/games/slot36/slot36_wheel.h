#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "framework/sound/sfx_audio_clip_info.h"
#include "platform/routines/routine.h"
#include "platform/scene/node.h"
#include "slot/engine/model/spin_result.h"

namespace lumora {

class BaseSlotModel;
class Collider;
class Skeleton;
class SlotMachine;

// The wheel bonus: the view rises from the reels to one of three prize wheels, which turns for
// ten seconds onto the segment that the server chose, the pointer flicking as the pins pass it,
// and the prize popup follows. Which wheel is the count of the reels 2 to 4 that carry a stack;
// the server pays the prize with the result, so the wheel only shows it.
class Slot36_WheelBonusHUD final : public Component {
 public:
  static constexpr int kWheelCount = 3;
  static constexpr int kSegmentCount = 28;
  static constexpr int kJackpotValue = -1;
  static constexpr int kNoAngle = -1;

  void Bind(Binder& b) override;

  // On every entry: wheel 1 shown and idling, the effects hidden.
  void Init(SlotMachine& machine);
  // The whole bonus, to the camera back at rest. A result that names no wheel shows none.
  Routine StartWheel(SpinResult spinData, Ref<BaseSlotModel> model);

  // The wheel that the bonus reels choose: the count of bits 1 to 3, 0 for none.
  static int WheelIndexOf(int bucks);
  // Degrees to the first segment of the wheel that shows `multiply`, 13 a segment; -1 for none.
  int GetWheelRotate(int multiply);
  static int GetBucks(const SpinResult& spinData);
  static int GetMultiply(const SpinResult& spinData);
  static bool IsJackpot(const SpinResult& spinData);
  Coins GetJackpotPay() const;

  // A pin has touched the pointer.
  void TriggerEnter2D(const Collider& other);

  int wheelIndex() const { return _wheelIndex; }
  const Ref<Node>& currentWheel() const { return _currentWheel; }
  bool isSpinNow() const { return _isSpinNow; }
  bool isStruckByPin() const { return _is2DTrigger; }  // In the last turn of the wheel.

 private:
  Routine MoveWheelArrow(int64_t curTime, float delta);
  Routine FlickArrow();
  Routine OpenWheelWinPopup(int multiply, Coins jackpotPay);
  void Idle(const Ref<Node>& wheel);
  static void SetPinsStriking(const Ref<Node>& wheel, bool striking);
  Routine TurnArrow(float degrees, float seconds);

  Ref<Node> _mainCamera;  // The camera's node; the main camera's where the template has none.
  Ref<Skeleton> _wheelIntroAni;
  Ref<Node> _wheelWinAni;
  Ref<Node> _wheelArrow;
  std::vector<Ref<Node>> _wheelArray;
  SFXAudioClipInfo _introSFX;
  SFXAudioClipInfo _wheelStartSFX;
  SFXAudioClipInfo _wheelEndTipSFX;
  SFXAudioClipInfo _wheelBGSFX;  // Played as the music.
  SFXAudioClipInfo _normalWinSFX;
  SFXAudioClipInfo _bigWinSFX;

  Ref<SlotMachine> m_machine;
  Ref<BaseSlotModel> _model;
  Ref<Node> _currentWheel;
  int _wheelIndex = 0;
  bool _isSpinNow = false;
  bool _isMoveArrowNow = false;
  bool _is2DTrigger = false;
  int64_t _wheelColliderTime = 0;
  RoutineHandle _wheelMoveCoroutine;
  int _wheelRotateGap = 0;
  std::array<std::vector<int>, kWheelCount> _wheelValue;
  Vec3 m_introRest{0, 0, 0};  // Where the intro waits, as the template places it.
};

// On the pointer: reports each pin that enters it.
class Slot36_WheelBonusTrigger final : public Component {
 public:
  void Bind(Binder& b) override;
  void OnContactEnter(Collider& other);

 private:
  Ref<Slot36_WheelBonusHUD> _parent;
};

}  // namespace lumora
