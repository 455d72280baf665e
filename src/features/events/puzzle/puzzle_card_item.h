#pragma once

#include "platform/events/callback.h"
#include "platform/render/picture.h"
#include "platform/scene/component.h"
#include "platform/tweens/curve.h"

namespace lumora {

class Button;
class Image;
class PuzzlePopup;

// A card of the puzzle's board. It flips and shakes, and tells the popup when it is turned.
class PuzzleCardItem final : public Component {
 public:
  void Bind(Binder& b) override;

  void Init(int index, PuzzlePopup& parent);
  void PostUpdateFrontCardInfos(int number, bool isCompleted, Picture front);
  void PreUpdateBackCardImage(Picture back);
  // A matched card lies face up and locked, any other face down.
  void UpdateLockState();
  // After a mismatch: shakes, and turns face down again.
  void OnShakingBack();

  int CardNumber() const { return _numCard; }

 private:
  void OnCreate() override;

  void OnClick();
  void OnFlipping();
  void OnShaking();
  void Shake(float seconds, Callback<> onEnd);
  Routine FilpBackCoroutine();
  Routine FlipCoroutine(Picture start, Picture end, float flipTime);
  void ComeToRest();
  void SetClickable(bool clickable);
  void SetWidthScale(float scale);

  Ref<Button> _button;  // Optional.
  Ref<Image> _image;
  Curve _frontCurve;  // Both give the horizontal scale, from 0 to the flip's time.
  Curve _backCurve;

  Picture _back;
  Picture _front;
  int _index = 0;
  int _numCard = 0;
  bool _isCompleted = false;
  Ref<PuzzlePopup> _parent;
};

}  // namespace lumora
