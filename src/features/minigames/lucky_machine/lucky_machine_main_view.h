/*
 * Holds the carousel's layout, curves and sounds, and stands between the popup and its machines.
 * The popup sets centerMachineIndex and passes in the server's data; the machines read the curves
 * and places from here and report back through the same object.
 */
#pragma once

#include <vector>

#include "features/minigames/lucky_machine/lucky_machine_item.h"
#include "framework/sound/sfx_audio_clip_info.h"
#include "platform/base/json.h"
#include "platform/tweens/curve.h"

namespace lumora {

class Button;
class LuckyMachinePopup;
class SwipeDetector;
enum class SwipeType;

// The carousel of the three machines: one in the centre, two smaller ones behind it.
class LuckyMachineMainView final : public Component {
 public:
  using MachinePosState = LuckyMachineItem::MachinePosState;

  void Bind(Binder& b) override;

  void Init(LuckyMachinePopup& popup, Ref<SwipeDetector> swipe);
  bool IsInitialized() const { return _isInitialized; }
  void SetData(const Json& info);
  void SetMachinePosition();
  void UpdateCurrentItem();
  void UpdateStepButtonTexts();

  void OnMovingToLeft();
  void OnMovingToRight();
  void OnSwipe(SwipeType type);
  void EnableArrowButtons();
  void DisableArrowButtons();
  void OpenResult(const LuckyMachineItem::InboxInfo& info);
  Vec2 GetConvertToVector2(MachinePosState state) const;
  void Close();

  void PlayClickArrowButtonSound();
  void PlayClickReadyButtonSound();
  void StopClickReadyButtonSound();
  void PlayClickLeverButtonSound();
  void PlayDropBallSound();
  void PlayWinCoinCountSound();
  void StopWinCoinCountSound();
  void PlayBackButtonSound();
  void PlayCommonCollect();

  const std::vector<Ref<LuckyMachineItem>>& Items() const { return _items; }
  Ref<LuckyMachineItem> CurrentItem() const { return _currentItem; }
  // Which machine the next SetMachinePosition puts in the centre. Turns leave it alone, so use
  // CurrentItem() for the machine in the centre now.
  int centerMachineIndex = 0;

  // Where a turn ends. POSITION below is used for placing without a turn, so a change to one set
  // does not move the other.
  Vec2 ARROW_LEFTSIDE_POS{-250, -20};
  Vec2 ARROW_RIGHTSIDE_POS{250, -20};
  Vec2 ARROW_CENTER_POS{0, 0};
  // For the centre, the right and the left place.
  std::vector<Vec2> POSITION{Vec2{0, -78}, Vec2{268, -48}, Vec2{-268, -48}};
  // The time of its last key sets the length of a turn, for y and scale too.
  Curve CurveX;
  Curve CurveY;
  // For the machine that passes behind the others, with a length of its own.
  Curve CurveBehind;

 protected:
  void OnCreate() override;

 private:
  void SetArrowButtons(bool on);

  std::vector<Ref<LuckyMachineItem>> _items;
  Ref<Button> _leftButton;
  Ref<Button> _rightButton;
  SFXAudioClipInfo _sfxClickArrowButton;
  SFXAudioClipInfo _sfxClickReady;
  SFXAudioClipInfo _sfxClickLever;
  SFXAudioClipInfo _sfxDropBall;
  SFXAudioClipInfo _sfxWinCoinCount;
  SFXAudioClipInfo _sfxClickBackButton;

  Ref<LuckyMachinePopup> _parent;
  bool _isInitialized = false;
  Ref<SwipeDetector> _swipeDetector;
  // None until Init, then refreshed after each placing and turn.
  Ref<LuckyMachineItem> _currentItem;
};

}  // namespace lumora
