/*
 * Moves one machine between the carousel's three places and takes the player through a draw.
 * Ready, or a completed purchase, opens the glass and starts the balls mixing; the lever then
 * claims the prize, lets the balls settle, drops one and hands the result to the carousel. The
 * carousel's controls stay off from the first click until the result opens or the attempt is given
 * up. Around every placing or turn the balls lose gravity and collisions, and get both back at its
 * end.
 */
#include "features/minigames/lucky_machine/lucky_machine_item.h"

#include "account/common/failure_alert.h"
#include "account/common/store_purchase.h"
#include "app/core/requests/lm_http.h"
#include "app/net/user/user.h"
#include "features/common/ball_drum.h"
#include "features/minigames/lucky_machine/lucky_machine_ball.h"
#include "features/minigames/lucky_machine/lucky_machine_main_view.h"
#include "features/minigames/lucky_machine/lucky_machine_step_button.h"
#include "framework/json/json_wrapper.h"
#include "platform/scene/node.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/canvas_group.h"

namespace lumora {
namespace {

using MachinePosState = LuckyMachineItem::MachinePosState;

constexpr float kSideScaleAtPlacing = 0.6f;
constexpr float kRightScale = 0.7f;
constexpr float kLeftScale = 0.6f;
constexpr float kBlurSeconds = 0.5f;
constexpr int kInFrontOfSides = 1;
constexpr float kSettleSeconds = 0.5f;
constexpr float kDropSeconds = 0.5f;

// How long a designer's curve lasts: the time of its last key.
float Duration(const Curve& curve) {
  // Takes the keys to be in order of time. A curve without keys counts as one second, so a tween
  // never gets its length from an empty list.
  const auto keys = curve.Keys();
  return keys.empty() ? 1 : keys.back().time;
}

// The same curve over the 0 to 1 of a tween's progress.
Curve OverProgress(const Curve& curve) {
  const float duration = Duration(curve);
  // An empty curve has nothing to rescale, and one of zero length would divide by zero.
  if (curve.Keys().empty() || duration <= 0) return curve;
  std::vector<Curve::Key> keys(curve.Keys().begin(), curve.Keys().end());
  for (Curve::Key& key : keys) {
    key.time /= duration;
    // Slopes are value per time, so they grow by the factor by which time shrinks. On a curve of
    // 0.5 seconds, a key at 0.5 with slope 2 becomes a key at 1 with slope 1.
    key.inSlope *= duration;
    key.outSlope *= duration;
  }
  return Curve(std::move(keys));
}

}  // namespace

LUMORA_COMPONENT(LuckyMachineItem);

void LuckyMachineItem::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_blurCanvasGroup", _blurCanvasGroup);
  b.Field("_ballsList", _ballsList);
  b.Field("_drum", _drum);
  b.Field("_boarder", _boarder);
  b.Field("_glassDefault", _glassDefault);
  b.Field("_glassReady", _glassReady);
  b.Field("_dropBall", _dropBall);
  b.Field("_stepButton", _stepButton);
}

void LuckyMachineItem::OnCreate() { _rectTransform = GetNode(); }

void LuckyMachineItem::Init(LuckyMachineMainView& carousel) {
  _parent = &carousel;
  IsMoving = false;
  _stepButton->Init(*this);
  _stepButton->OnClickSpinToReadyCallback = {this, &LuckyMachineItem::OnClickSpinToReady};
  _stepButton->OnClickReadyCallback = {this, &LuckyMachineItem::OnClickReady};
  _stepButton->OnClickBuyCallback = {this, &LuckyMachineItem::OnClickBuy};
  CloseDropBall();
  CloseGlass();
  // A machine that has not been placed yet still has the default state Center, so it takes the
  // second branch; SetPosition settles the border later.
  if (_currentState != MachinePosState::Center) {
    _boarder->SetActive(false);
  } else {
    AllowCollision();
    AdjustBallsGravity();
  }
}

void LuckyMachineItem::SetData(MachineItemInfo info) {
  _info = std::move(info);
  _hasData = true;
  _stepButton->SetData(_info.productInfo.gem, _info.productInfo.amount);
}

void LuckyMachineItem::UpdateButtonTexts() {
  // Before SetData there is no price to compare with. Afterwards a balance equal to the price is
  // enough: at a price of 100, 99 gems give Buy and 100 give Ready.
  if (!_hasData) return;
  const bool isShort = User::Me().Gem.Get() < _info.productInfo.gem;
  _stepButton->UpdateButtonState(isShort ? LuckyMachineButtonState::Buy
                                         : LuckyMachineButtonState::Ready);
}

// ---- Places and turns

void LuckyMachineItem::SetPosition(Vec2 position, int index) {
  // A turn that was under way when the popup last closed.
  KillTweens(GetNode());
  KillTweens(_blurCanvasGroup);
  // Cleared here because the tween that would have done it on completion has just been killed.
  // Left true on the first machine, it would make the carousel refuse every turn.
  IsMoving = false;
  IgnoreCollision();
  _boarder->SetActive(true);
  Node& node = GetNode();
  // The index counts places from the centre: 0 centre, 1 right, 2 left. These are not the values
  // of MachinePosState, where the left side is 0 and the centre 1.
  if (index == 0) {
    _currentState = MachinePosState::Center;
    _blurCanvasGroup->SetAlpha(0);
    _blurCanvasGroup->catchesPointer = false;
    node.SetSiblingIndex(NumPosState);
    node.SetLocalScale(1);
    node.SetLocalPosition(Vec3(position, 0));
    _boarder->SetActive(true);
    // Has to come before AdjustBallsGravity below, since a reset ball is left with a gravity scale
    // of 0.
    ResetBalls();
  } else if (index == 1 || index == 2) {
    _currentState = index == 1 ? MachinePosState::RightSide : MachinePosState::LeftSide;
    _blurCanvasGroup->SetAlpha(1);
    _blurCanvasGroup->catchesPointer = true;
    node.SetSiblingIndex(0);
    node.SetLocalScale(kSideScaleAtPlacing);
    node.SetLocalPosition(Vec3(position, 0));
    _boarder->SetActive(false);
  } else {
    return;
  }
  AllowCollision();
  AdjustBallsGravity();
}

void LuckyMachineItem::ToLeft() { Turn(true); }

void LuckyMachineItem::ToRight() { Turn(false); }

MachinePosState LuckyMachineItem::GetNextState(MachinePosState state, bool isToLeft) {
  const int place = static_cast<int>(state);
  // Adding NumPosState before the subtraction keeps the remainder from going negative: LeftSide
  // going left is (0 + 3 - 1) % 3 = 2, RightSide. The other way, RightSide gives (2 + 1) % 3 = 0,
  // LeftSide.
  return static_cast<MachinePosState>(isToLeft ? (place + NumPosState - 1) % NumPosState
                                               : (place + 1) % NumPosState);
}

void LuckyMachineItem::Turn(bool isToLeft) {
  _prevState = _currentState;
  // The state changes before any tween starts. Move picks its path by the destination, and the
  // carousel looks up its new centre machine right after the turn begins.
  _currentState = GetNextState(_currentState, isToLeft);
  const Vec2 place = _parent->GetConvertToVector2(_currentState);
  Move(place.x, place.y, isToLeft);
}

void LuckyMachineItem::Move(float x, float y, bool isToLeft) {
  // The x, y and scale tweens share the length of CurveX; CurveY is stretched or squeezed to fit
  // it. Only the pass behind the others runs for the length of CurveBehind.
  const float d = Duration(_parent->CurveX);
  const float b = Duration(_parent->CurveBehind);
  Node& node = GetNode();
  IsMoving = true;
  _boarder->SetActive(true);
  IgnoreCollision();

  const auto moveInFront = [&] {
    MoveXTo(node, x, d).Ease(OverProgress(_parent->CurveX));
    MoveYTo(node, y, d).Ease(OverProgress(_parent->CurveY));
  };
  // A turn has two separate endings: the scale tween clears IsMoving, while the blur's fade,
  // always kBlurSeconds long, brings back collisions and gravity.
  const auto arrived = [this] { IsMoving = false; };

  if (_currentState == MachinePosState::Center) {
    moveInFront();
    node.SetSiblingIndex(NumPosState);
    ScaleTo(node, 1, d).OnComplete({this, arrived});
    _blurCanvasGroup->catchesPointer = false;
    FadeTo(_blurCanvasGroup, 0, kBlurSeconds).OnComplete({this, [this] {
                                                            AllowCollision();
                                                            AdjustBallsGravity();
                                                          }});
    // The balls start from their own places again, weightless, and stay so until the fade's
    // completion turns gravity on.
    ResetBalls();
    return;
  }

  const bool isRight = _currentState == MachinePosState::RightSide;
  // True for a machine leaving the centre, which crosses in front. Turning left, the one bound for
  // the left side comes from the centre (false != true), while the one bound for the right side
  // wraps round from the left (true == true) and passes behind.
  if (isRight != isToLeft) {
    moveInFront();
    node.SetSiblingIndex(kInFrontOfSides);
  } else {
    // No y tween here: the machine keeps the height it had on the other side.
    MoveXTo(node, x, b).Ease(OverProgress(_parent->CurveBehind));
    node.SetSiblingIndex(0);
  }
  ScaleTo(node, isRight ? kRightScale : kLeftScale, d).OnComplete({this, arrived});
  _blurCanvasGroup->catchesPointer = true;
  FadeTo(_blurCanvasGroup, 1, kBlurSeconds).OnComplete({this, &LuckyMachineItem::OnArrivedAtSide});
}

void LuckyMachineItem::OnArrivedAtSide() {
  AllowCollision();
  AdjustBallsGravity();
  // The border is shown for the whole turn and goes only once the blur has fully covered the
  // machine.
  _boarder->SetActive(false);
}

// ---- The player's sequences

void LuckyMachineItem::SetControls(bool on) {
  on ? _parent->EnableArrowButtons() : _parent->DisableArrowButtons();
}

// Nothing is claimed yet; the request goes out when the lever is pulled.
void LuckyMachineItem::OnClickReady() {
  SetControls(false);
  OpenGlass();
  _parent->PlayClickReadyButtonSound();
  PlayBallAction();
}

void LuckyMachineItem::OnClickSpinToReady() { StartRoutine(SpinToReady()); }

Routine LuckyMachineItem::SpinToReady() {
  _parent->PlayClickLeverButtonSound();
  const bool hasPrize = co_await ClaimPrize();
  // Sound and mixing end for either outcome, so this stands before the check for a prize.
  _parent->StopClickReadyButtonSound();
  StopBallAction();
  if (!hasPrize) {
    // Nothing was drawn: the machine goes back to idle without a ball or a result.
    CloseGlass();
    SetControls(true);
    UpdateButtonTexts();
    co_return;
  }
  co_await Seconds(kSettleSeconds);
  OpenDropBall();
  co_await Seconds(kDropSeconds);
  // The controls are not turned back on here, because the carousel's OpenResult does that.
  _parent->OpenResult(_inboxInfo);
}

Task<bool> LuckyMachineItem::ClaimPrize() {
  const RequestPtr claim = co_await LMHTTP::Instance().ClaimLuckyMachine(_info.matchedIndex);
  if (!claim->IsSuccess()) {
    kWarningAlert.Open(claim);
    co_return false;
  }
  // The balance comes from the server's answer instead of being reduced by the price here. Setting
  // it also notifies whoever has subscribed to Gem, such as the popup's counter.
  User::Me().Gem.Set(JsonWrapper::GetInt(claim->Data, "usergem"));
  const Json& inbox = claim->Data["inbox"];
  _inboxInfo = {.inboxID = JsonWrapper::GetInt(inbox, "inboxID"),
                .coins = JsonWrapper::GetULong(inbox, "coins")};
  co_await NextFrame();
  co_return true;
}

void LuckyMachineItem::OnClickBuy() {
  SetControls(false);
  StartRoutine(BuyProduct(_info.productInfo));
}

Routine LuckyMachineItem::BuyProduct(ProductInfo product) {
  // Closing the error alert or the pending notice closes the whole popup, while closing the
  // failure notice returns the machine to idle through PaymentFailure.
  const PopupCallback closeMachine{this, [this](auto&&) { _parent->Close(); }};
  const StorePurchase purchase = co_await BuyFromStore(
      std::move(product), {.onErrorAlertClosed = closeMachine,
                           .onFailureClosed = {this, [this](auto&&) { PaymentFailure(); }},
                           .onPendingClosed = closeMachine});
  PaymentComplete(purchase);
}

// Acts on success and on a cancelled payment alone; other outcomes are left to the callbacks
// handed to BuyFromStore. After a success the controls stay off, as they do after Ready.
void LuckyMachineItem::PaymentComplete(const StorePurchase& purchase) {
  // The bought gems are shown when the draw's answer tells the balance.
  if (purchase.IsSuccess()) {
    OpenGlass();
    PlayBallAction();
  } else if (purchase.payment.FailType == PaymentFailType::Cancel) {
    StartRoutine(Cancel());
  }
}

void LuckyMachineItem::PaymentFailure() { StartRoutine(Cancel()); }

Routine LuckyMachineItem::Cancel() {
  SetControls(true);
  // The button is worked out afresh from the balance, so it offers Buy again if the gems are still
  // short.
  UpdateButtonTexts();
  co_await NextFrame();
}

// ---- The machine's parts

void LuckyMachineItem::OpenGlass() { _glassReady->SetActive(true); }

void LuckyMachineItem::CloseGlass() { _glassReady->SetActive(false); }

void LuckyMachineItem::OpenDropBall() {
  // Activating the ball picks its look, and the gravity set afterwards makes it fall from where
  // CloseDropBall left it.
  _dropBall->SetNodeActive(true);
  _parent->PlayDropBallSound();
  _dropBall->AdjustGravitScale();
}

// Hidden first: hiding a ball puts it back where it was made.
void LuckyMachineItem::CloseDropBall() {
  _dropBall->SetNodeActive(false);
  _dropBall->ResetDropBall();
}

void LuckyMachineItem::SetIdle() {
  CloseDropBall();
  CloseGlass();
}

void LuckyMachineItem::PlayBallAction() { _drum->Mix(kGentleMix); }

void LuckyMachineItem::StopBallAction() { _drum->Settle(); }

void LuckyMachineItem::ResetBalls() {
  for (const Ref<LuckyMachineBall>& ball : _ballsList) ball->ResetBall();
}

// Restores collisions but not gravity, so callers follow it with AdjustBallsGravity.
void LuckyMachineItem::AllowCollision() {
  for (const Ref<LuckyMachineBall>& ball : _ballsList) ball->OnCenter();
}

void LuckyMachineItem::IgnoreCollision() {
  for (const Ref<LuckyMachineBall>& ball : _ballsList) ball->OnSide();
}

void LuckyMachineItem::AdjustBallsGravity() {
  for (const Ref<LuckyMachineBall>& ball : _ballsList) ball->AdjustGravitScale();
}

}  // namespace lumora
