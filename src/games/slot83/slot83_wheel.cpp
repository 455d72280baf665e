// The prize wheel: the wheel pay of an answer, the wheel and its popup, and the machine's routine
// that opens it.

#include "games/slot83/slot83_wheel.h"

#include <algorithm>
#include <utility>

#include "app/framework/scenes/vesk_scene.h"
#include "features/bonus/wheel/wheel_module.h"
#include "framework/json/json_wrapper.h"
#include "framework/sound/sound_manager.h"
#include "games/slot83/slot83.h"
#include "games/slot83/slot83_displays.h"
#include "platform/animation/animator.h"
#include "platform/animation/skeleton.h"
#include "platform/render/sprite.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/canvas_group.h"
#include "slot/kit/displays/showing.h"
#include "slot/kit/popups/show_popup.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

constexpr float kWheelPopupAutoClose = 240;
constexpr float kDimOnSeconds = 0.5f;
constexpr float kDimOffSeconds = 0.2f;
// Waited twice in `SpinAndFrame`, so the win frame stands for 2 s before the wheel reports its
// end.
constexpr float kFramedSeconds = 1;

}  // namespace

// ---- The wheel pay

std::optional<int> WheelSpinData::GetConvertSeverToClientIndex(int pos) {
  // Positions count from 1, and so do the table's entries, while the result counts from 0:
  // position 1 reads entry 0, and an entry of 5 there would give index 4. Position 0, which `Of`
  // passes when "pos" is missing, has no index.
  if (pos < 1 || pos > kSegments) return std::nullopt;
  return WHEEL_SEQ_CLIENT_INDEX[pos - 1] - 1;
}

// `index` is the converted one, so the lists of free and bonus segments must be in the client's
// numbering, not the server's.
WheelSpinData::WheelSpinData(Coins coin, int index)
    : _coin(coin),
      _index(index),
      _hasFree(std::ranges::count(FREE_INDICES, index) > 0),
      _hasBonus(std::ranges::count(BONUS_INDICES, index) > 0) {}

std::optional<WheelSpinData> WheelSpinData::Of(const Json& pay) {
  const std::optional<int> index = GetConvertSeverToClientIndex(JsonWrapper::GetInt(pay, "pos", 0));
  if (!index) return std::nullopt;
  return WheelSpinData(JsonWrapper::GetULong(pay, "pay", 0), *index);
}

// The first pay on the wheel's line decides and later ones are not read. If its position is out of
// range the data becomes empty; if no pay is on that line, the data stays as it was.
void WheelInfo::UpdateWheelSpinData(const Json& pays) {
  for (const Json& pay : pays.Items()) {
    if (JsonWrapper::GetInt(pay, "line", 0) != kWheelLine) continue;
    _wheelSpinData = WheelSpinData::Of(pay);
    return;
  }
}

// ---- The wheel

LUMORA_COMPONENT(Slot83_Wheel);
LUMORA_COMPONENT(Slot83_WheelPopup);

void Slot83_Wheel::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_wheelModule", _wheelModule);
  b.Field("_skelEndFrame", _skelEndFrame);
  b.Field("_sfxWheelWin", _sfxWheelWin);
  b.Field("_dimmed", _dimmed);
}

void Slot83_Wheel::OnCreate() {
  _animator = GetNode().Get<Animator>();
  if (_dimmed) _dimm = _dimmed->Get<Sprite>();
}

void Slot83_Wheel::Open() {
  DimmedOff(/*useTween=*/false);
  if (_wheelModule) _wheelModule->OffIndicator();
}

void Slot83_Wheel::SetResultIndex(int resultIndex) {
  if (_wheelModule) _wheelModule->SetResultIndex(resultIndex);
}

// Returns at once; the end of the spin is told by `OnWheelComplete`.
void Slot83_Wheel::StartSpin(int resultIndex) {
  SetResultIndex(resultIndex);
  StartRoutine(SpinAndFrame(resultIndex));
}

// Waits for the module's spin, then shows the win frame over the dimmed wheel. A missing module or
// frame only skips its own step: the event at the end is raised all the same, and the popup relies
// on it to close.
Routine Slot83_Wheel::SpinAndFrame(int resultIndex) {
  if (_wheelModule) {
    _wheelModule->OnIndicator();
    co_await _wheelModule->StartSpin(resultIndex);
  }
  if (_skelEndFrame) {
    _skelEndFrame->GetNode().SetActive(true);
    _skelEndFrame->Play("win");
  }
  DimmedOn();
  PlaySFX(_sfxWheelWin);
  co_await Seconds(kFramedSeconds);
  if (_skelEndFrame) _skelEndFrame->Play("win");
  co_await Seconds(kFramedSeconds);
  if (_skelEndFrame) _skelEndFrame->GetNode().SetActive(false);
  OnWheelComplete.Raise();
}

void Slot83_Wheel::DimmedOn() {
  if (_dimm) ColorTo(_dimm, {1, 1, 1, kDimmedAlpha}, kDimOnSeconds);
}

void Slot83_Wheel::DimmedOff(bool useTween) {
  if (!_dimm) return;
  // A fade still under way would go on writing the colour over the one set here.
  KillTweens(_dimm);
  if (useTween) {
    ColorTo(_dimm, {1, 1, 1, 0}, kDimOffSeconds);
  } else {
    _dimm->color = {1, 1, 1, 0};
  }
}

// Only starts the closing; the popup waits for it to play and then destroys the node.
void Slot83_Wheel::Close() {
  DimmedOff(/*useTween=*/true);
  if (_animator) _animator->SetBool("close", true);
}

void Slot83_Wheel::OnDeactivate() {
  if (_skelEndFrame) {
    _skelEndFrame->ClearTracks();
    _skelEndFrame->SetToSetupPose();
  }
  DimmedOff(/*useTween=*/false);
}

// ---- The popup

void Slot83_WheelPopup::Bind(Binder& b) {
  AutoClosePopup::Bind(b);
  b.Field("_wheelPrefab", _wheelPrefab);
  b.Field("_spinButton", _spinButton);
  b.Field("_skel", _skel);
  b.Field("_dimmed", _dimmed);
  b.Field("_bgmWheelPopup", _bgmWheelPopup);
  b.Field("_sfxButton", _sfxButton);
  b.Field("_sfxPopup", _sfxPopup);
  b.Field("_sfxWheelAppear", _sfxWheelAppear);
  b.Field("_sfxWheelDisappear", _sfxWheelDisappear);
  b.Field("_sfxWheelStart", _sfxWheelStart);
  b.Handler("StartSpin", &Slot83_WheelPopup::StartSpin);
}

void Slot83_WheelPopup::Open(const WheelInfo& wheelInfo, Ref<Animator> boardAnimator,
                             Callback<bool> showMachine, float autoCloseDelay,
                             CloseCallback onCloseCallback) {
  // The state is in place before the routines start, because they read it. Clearing `_isClose`
  // lets both `StartSpin` and `Close` work again.
  _wheelInfo = wheelInfo;
  _refAnimator = std::move(boardAnimator);
  _callFunc = std::move(showMachine);
  _isClose = false;
  Init(autoCloseDelay, std::move(onCloseCallback));
  m_EnableSpaceKey = true;
  StartRoutine(StartSequence());
  // The handle is kept so that a spin, a close or a deactivation can stop the timer.
  _autospinCoroutine = StartRoutine(AutoSpin());
}

void Slot83_WheelPopup::FadeDim(float alpha) {
  if (!_dimmed) return;
  KillTweens(_dimmed);
  FadeTo(_dimmed, alpha, kDimSeconds);
}

Routine Slot83_WheelPopup::StartSequence() {
  FadeDim(kDimmedAlpha);
  HideNodes({_spinButton});
  if (_skel) {
    // The skeleton and the button stay hidden through the first frame, while the animation is
    // being set, and appear together at its end.
    _skel->GetNode().SetActive(false);
    _skel->Play("opne");
    _skel->QueueLoop("loop");
  }
  PlaySFX(_sfxPopup);
  co_await EndOfFrame();
  if (_skel) _skel->GetNode().SetActive(true);
  if (_spinButton) _spinButton->SetActive(true);
  PrepareWheel();
}

// The wheel lives in front of the machine, from here until the popup has closed.
void Slot83_WheelPopup::PrepareWheel() {
  // Called from both sequences, and harmless the second time: a wheel that exists is neither made
  // nor subscribed to again. It stays inactive until `EndSequence` shows it.
  const Ref<VeskScene> scene = VeskScene::runningScene();
  const Ref<Slot83> machine = scene ? scene->GetNode().GetInChildren<Slot83>() : nullptr;
  if (!_wheel && _wheelPrefab) {
    const Ref<Node> parent = machine ? Ref<Node>(&machine->GetNode()) : Ref<Node>();
    _wheel = Ref<Slot83_Wheel>(&Instantiate(*_wheelPrefab, parent));
    _wheel->GetNode().SetActive(false);
    _wheel->OnWheelComplete.Subscribe(this, &Slot83_WheelPopup::OnWheelComplete);
  }
  // Also moves a wheel that was made without a parent, when no machine had been found yet.
  if (_wheel && machine) _wheel->GetNode().SetParent(&machine->GetNode(), Placement::KeepWorld);
}

Routine Slot83_WheelPopup::AutoSpin() {
  co_await Seconds(AutoSpinTime);
  // Dropped before `StartSpin`, which stops whatever this handle holds and would otherwise stop
  // the very routine that is calling it.
  _autospinCoroutine = {};
  if (_spinButton && _spinButton->IsActiveInScene()) StartSpin();
}

void Slot83_WheelPopup::onSpaceInput() {
  if (_spinButton && _spinButton->IsActiveInScene()) StartSpin();
}

// The button, Space and the timer all lead here. The timer is stopped so that it cannot start a
// second spin, and the callback hides the machine's nodes, which `OpenWheelPopup` shows again
// after the popup.
void Slot83_WheelPopup::StartSpin() {
  if (_isClose) return;
  FadeDim(0);
  m_EnableSpaceKey = false;
  PlaySFX(_sfxButton);
  _autospinCoroutine.Stop();
  _autospinCoroutine = {};
  if (_callFunc) _callFunc(false);
  StartRoutine(EndSequence());
}

Routine Slot83_WheelPopup::EndSequence() {
  HideNodes({_spinButton});
  if (_skel) _skel->GetNode().SetActive(false);
  PrepareWheel();  // In case the button was faster than the frame's end.
  if (_wheel) {
    _wheel->GetNode().SetActive(true);
    SoundManager::Instance().PlayBGM(_bgmWheelPopup);
    PlaySFX(_sfxWheelAppear);
    _wheel->Open();
  }
  if (_refAnimator) _refAnimator->SetTrigger("Wheel_intro_Open");
  // Leaves the wheel and the board's animator time to open before the spin begins.
  co_await Seconds(kWheelShowing);
  HideNodes({_spinButton});
  if (_wheelInfo.HasWheel() && _wheel) {
    PlaySFX(_sfxWheelStart);
    _wheel->StartSpin(_wheelInfo.WheelIndex());
  }
}

void Slot83_WheelPopup::OnWheelComplete() {
  FadeDim(0);
  Close();
}

void Slot83_WheelPopup::Close() {
  // The wheel's end and `CloseLeftoverWheelPopup` can both ask for a close; only the first request
  // since `Open` starts the sequence.
  if (std::exchange(_isClose, true)) return;
  StartRoutine(CloseSequence());
}

Routine Slot83_WheelPopup::CloseSequence() {
  _autospinCoroutine.Stop();
  _autospinCoroutine = {};
  m_EnableSpaceKey = false;
  if (_wheel) _wheel->Close();
  if (_refAnimator) _refAnimator->SetTrigger("Wheel_intro_Close");
  PlaySFX(_sfxWheelDisappear);
  co_await Seconds(kWheelShowing);
  // The wheel hangs under the machine and not under the popup, so it has to be destroyed by hand.
  // With the reference cleared, `PrepareWheel` makes a new one for the next opening.
  if (_wheel) _wheel->GetNode().Destroy();
  _wheel = nullptr;
  // The base's close comes last, once the wheel is gone. The popup's own `Close` would return at
  // once here, as `_isClose` is already set.
  AutoClosePopup::Close();
}

void Slot83_WheelPopup::OnDeactivate() {
  AutoClosePopup::OnDeactivate();
  // Covers a popup that goes away without passing through `CloseSequence`.
  _autospinCoroutine.Stop();
  _autospinCoroutine = {};
}

// ---- The machine's wheel

void Slot83::SetActiveOnWheel(bool value) {
  for (const Ref<Node>& node : _inactiveArr) {
    if (node) node->SetActive(value);
  }
}

Routine Slot83::OpenWheelPopup() {
  const Ref<Animator> board = _jackpotHUD ? _jackpotHUD->ProgAnimator() : nullptr;
  // The entry's own dim is 0 because the popup fades its `_dimmed` itself.
  co_await ShowNewPopupWith<Slot83_WheelPopup>(
      *this, PopupEntry{.templateName = POPUP_WHEEL_POPUP, .dim = 0},
      [this, board](Slot83_WheelPopup& popup) {
        popup.Open(_wheelInfo, board, {this, &Slot83::SetActiveOnWheel}, kWheelPopupAutoClose, {});
      });
  // Undoes the hiding done at the start of the spin; if no spin was started, the nodes are simply
  // set active again.
  SetActiveOnWheel(true);
}

}  // namespace lumora
