/*
 * Animates a digit with a flap that turns over between a top and a bottom half. Flip puts the new
 * digit on the top half and turns the flap, which still shows the old one. At half time the flap
 * takes the new digit, and at the end the bottom half does. A link to a head digit carries over
 * when the value leaves 0 to 9.
 */
#include "lobby/widgets/flip_number.h"

#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/text.h"

namespace lumora {
namespace {

constexpr float kCarrySeconds = 0.2f;
constexpr Vec3 kUpright{0, 0, 0};
constexpr Vec3 kHalfTurn{180, 0, 0};

}  // namespace

LUMORA_COMPONENT(FlipNumber);

void FlipNumber::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_topText", _topText);
  b.Field("_bottomText", _bottomText);
  b.Field("_flipText", _flipText);
  b.Field("_flipRect", _flipRect);
  b.Field("_useLink", _useLink);
  b.Field("_head", _head);
}

void FlipNumber::OnCreate() {
  _flipRect->SetActive(false);
  _topColor = _topText->GetColor();
  _bottomColor = _bottomText->GetColor();
}

void FlipNumber::SetNumber(int value) {
  _currentNum = GetCircularNum(value);
  for (const Ref<Text>& text : {_topText, _bottomText, _flipText})
    text->SetText(std::to_string(_currentNum));
}

void FlipNumber::SetHead(const Ref<FlipNumber>& head) {
  _head = head;
  _useLink = static_cast<bool>(head);
}

void FlipNumber::ShowFlapSide(Color color, Vec3 rotation) {
  _flipText->SetColor(color);
  _flipText->GetNode().SetLocalRotation(rotation);
}

void FlipNumber::Flip(int value, float duration) {
  // A value that wrapping changes means a carry: 10 becomes 0 and flips the head up by one, -1
  // becomes 9 and flips it down. The head goes through the same test, so a carry can run along
  // several digits.
  if (_useLink && _head && value != GetCircularNum(value)) {
    _head->Flip(_head->Number() + (value < 0 ? -1 : 1), kCarrySeconds);
  }
  // Ends a flip that is still running and puts its digit on all three texts, so the next flap
  // starts from a settled state.
  if (_seq.IsRunning()) {
    _seq.Complete();
    SetNumber(_currentNum);
  }

  _currentNum = GetCircularNum(value);
  _topText->SetText(std::to_string(_currentNum));
  _flipRect->SetActive(true);
  _flipRect->SetLocalRotation(kUpright);
  ShowFlapSide(_topColor, kUpright);

  const auto showBack = [this] {
    _flipText->SetText(std::to_string(_currentNum));
    // From here on the reverse of the flap faces the viewer, so the text gets a half turn of its
    // own to read upright.
    ShowFlapSide(_bottomColor, kHalfTurn);
  };
  const auto land = [this] {
    _bottomText->SetText(std::to_string(_currentNum));
    _flipRect->SetActive(false);
  };
  _seq = Sequence(this)
             .Append(RotateBy(_flipRect, -kHalfTurn, duration).Ease(Ease::Linear))
             .InsertCall(duration / 2, {this, showBack})
             .OnComplete({this, land});
}

}  // namespace lumora
