// The prize wheel: its turns, their multipliers, and the popup that shows them.

#include "games/slot85/slot85_wheel.h"

#include <string>
#include <utility>

#include "app/framework/scenes/vesk_scene.h"
#include "features/bonus/wheel/wheel_module.h"
#include "framework/sound/sound_manager.h"
#include "games/slot85/slot85.h"
#include "platform/animation/skeleton.h"
#include "platform/templates/binder.h"
#include "platform/ui/canvas_group.h"
#include "slot/kit/displays/showing.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

constexpr char kWheelEnd[] = "WheelEnd";
constexpr int kLeastMarkedScatters = 3;

Ref<Node> SceneNode() {
  const Ref<VeskScene> scene = VeskScene::runningScene();
  return scene ? &scene->GetNode() : nullptr;
}

// The wheel stands in front of the running machine, or of the scene without one.
Ref<Node> WheelParent() {
  const Ref<Node> scene = SceneNode();
  if (!scene) return nullptr;
  // The machine is looked up on each call, so the wheel follows whichever scene is running at that
  // moment.
  if (const Ref<Slot85> machine = scene->GetInChildren<Slot85>()) return &machine->GetNode();
  return scene;
}

}  // namespace

LUMORA_COMPONENT(Slot85_MultiplierSpin);
LUMORA_COMPONENT(Slot85_Wheel);
LUMORA_COMPONENT(Slot85_WheelPopup);
LUMORA_COMPONENT(Slot85_WheelIntro);

// ---- The multiplier

void Slot85_MultiplierSpin::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_sfxMultiStart", _sfxMultiStart);
  b.Field("_sfxMultiEnd", _sfxMultiEnd);
}

void Slot85_MultiplierSpin::OnCreate() { _skel = GetNode().Get<Skeleton>(); }

void Slot85_MultiplierSpin::Show() { GetNode().SetActive(true); }
void Slot85_MultiplierSpin::Hide() { GetNode().SetActive(false); }

// A multiplier without an animation of its own plays the name all the same, which lasts its
// default length.
Routine Slot85_MultiplierSpin::SpinCoroutine(int multiplier) {
  Show();
  PlaySFX(_sfxMultiStart);
  // A multiplier of 5 plays "x5". The wait below is a fixed time and does not depend on how long
  // that animation is.
  if (_skel) _skel->Play("x" + std::to_string(multiplier));
  co_await Seconds(kSpinSeconds);
  SoundManager::Instance().StopFX(_sfxMultiStart.id);
  PlaySFX(_sfxMultiEnd);
  co_await Seconds(kEndSeconds);
}

// Hide switches the node off, which leads here; the next multiplier then starts from the setup
// pose and not from the last frame of the one before.
void Slot85_MultiplierSpin::OnDeactivate() {
  if (!_skel) return;
  _skel->ClearTracks();
  _skel->SetToSetupPose();
}

// ---- The wheel

void Slot85_Wheel::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_wheelModule", _wheelModule);
  b.Field("_scatterArr", _scatterArr);
  b.Field("_skelFrame", _skelFrame);
  b.Field("_multiUI", _multiUI);
  b.Field("_sfxSpinEnd", _sfxSpinEnd);
}

// All marks go dark first, so at most one is lit. Three scatters light mark 0 and five light mark
// 2; fewer than three, or more than there are marks for, light none.
void Slot85_Wheel::SetScatterCount(int count) {
  for (const Ref<Node>& mark : _scatterArr) HideNodes({mark});
  const int mark = count - kLeastMarkedScatters;
  if (mark >= 0 && mark < std::ssize(_scatterArr) && _scatterArr[mark]) {
    _scatterArr[mark]->SetActive(true);
  }
}

void Slot85_Wheel::SetResultIndex(int index) {
  if (_wheelModule) _wheelModule->SetResultIndex(index);
}

// Returns at once. The end of the turn is told through OnWheelComplete, so a caller that needs it
// has to subscribe before this call.
void Slot85_Wheel::StartSpin(int index) {
  SetResultIndex(index);
  StartRoutine(Turn(index));
}

// Without a wheel module the turn still runs through the end sound and the pause and raises the
// event, so the popup goes on to its next step.
Routine Slot85_Wheel::Turn(int index) {
  if (_wheelModule) co_await _wheelModule->StartSpin(index);
  if (_skelFrame) _skelFrame->Play(kWheelEnd);
  PlaySFX(_sfxSpinEnd);
  co_await Seconds(kAfterStop);
  OnWheelComplete.Raise();
}

void Slot85_Wheel::OnDeactivate() {
  if (!_skelFrame) return;
  _skelFrame->ClearTracks();
  _skelFrame->SetToSetupPose();
}

// ---- The popup

void Slot85_WheelPopup::Bind(Binder& b) {
  AutoClosePopup::Bind(b);
  b.Field("_wheelTemplate", _wheelTemplate);
  b.Field("_spinButton", _spinButton);
  b.Field("_animator", _animator);
  b.Field("_bgmWheel", _bgmWheel);
  b.Field("_sfxSpinStart", _sfxSpinStart);
  b.Field("_sfxButtonStart", _sfxButtonStart);
  b.Field("_sfxWinCount", _sfxWinCount);
  b.Field("_sfxWinCountEnd", _sfxWinCountEnd);
  b.Field("_sfxButtonClick", _sfxButtonClick);
  b.Handler("OnClickSpin", &Slot85_WheelPopup::OnClickSpin);
}

void Slot85_WheelPopup::OnCreate() {
  AutoClosePopup::OnCreate();
  _canvasGroup = GetNode().GetInChildren<CanvasGroup>(Inactive::Include);
}

// Sets up one showing of the wheel and starts two routines: OpenWheel brings up the wheel and the
// prompt, AutoSpinCoroutine presses the button if the player does not. From there each turn goes
// the same way: OnClickSpin, TurnCoroutine, the wheel's OnWheelComplete, MultiplierCoroutine,
// WheelCompleteOnce. That last step either offers the next turn or closes the popup. _currentCount
// is the number of the turn, from 0, through all of these.
void Slot85_WheelPopup::Open(int scatterCount, WheelInfo wheelInfo, Ref<BaseSlotModel> model,
                             float autoCloseDelay, Callback<Coins> onUpdateCallback,
                             CloseCallback onCloseCallback) {
  SoundManager::Instance().PlayBGM(_bgmWheel);
  _cumulativeCoin = 0;
  if (_animator) _animator->SetActive(false);
  // The marks and the subscription are set only when a wheel is made. DestroyWheel clears _wheel,
  // so the next opening makes a new one with its own scatter count.
  if (!_wheel && _wheelTemplate) {
    _wheel = Ref<Slot85_Wheel>(&Instantiate(*_wheelTemplate, WheelParent()));
    _wheel->GetNode().SetActive(false);
    _wheel->SetScatterCount(scatterCount);
    _wheel->OnWheelComplete.Subscribe(this, &Slot85_WheelPopup::OnWheelCompleteOnce);
  }
  _wheelInfo = std::move(wheelInfo);
  _scatterCount = scatterCount;
  _model = std::move(model);
  _onUpdateCallback = std::move(onUpdateCallback);
  // Stays null without a wheel, and the multiplier step is then left out.
  _multiUI = _wheel ? _wheel->MultiUI() : nullptr;
  if (_multiUI) _multiUI->Hide();
  Init(autoCloseDelay, std::move(onCloseCallback));
  _currentCount = 0;
  m_EnableSpaceKey = true;
  StartRoutine(OpenWheel());
  _autospinCoroutine = StartRoutine(AutoSpinCoroutine());
}

Routine Slot85_WheelPopup::OpenWheel() {
  if (_wheel) {
    _wheel->GetNode().SetParent(WheelParent(), Placement::KeepLocal);
    _wheel->GetNode().SetActive(true);
  }
  co_await Seconds(kPromptAfter);
  PlaySFX(_sfxButtonStart);
  // Also over a turn that the player started before then, until the next turn starts.
  if (_canvasGroup) _canvasGroup->GetNode().SetActive(true);
}

// TurnCoroutine hides the button, so while a turn runs this is false and neither Space nor the
// timer starts another.
bool Slot85_WheelPopup::IsSpinButtonShown() const {
  return _spinButton && _spinButton->IsActiveInScene();
}

Routine Slot85_WheelPopup::AutoSpinCoroutine() {
  co_await Seconds(AutoSpinTime);
  if (IsSpinButtonShown()) OnClickSpin();
}

void Slot85_WheelPopup::onSpaceInput() {
  if (IsSpinButtonShown()) OnClickSpin();
}

void Slot85_WheelPopup::OnClickSpin() {
  PlaySFX(_sfxButtonClick);
  // The timer must not outlive the click that it stands in for; WheelCompleteOnce starts a fresh
  // one for the next turn.
  _autospinCoroutine.Stop();
  _autospinCoroutine = {};
  StartSpin(_currentCount);
}

void Slot85_WheelPopup::StartSpin(int index) {
  if (_canvasGroup) _canvasGroup->GetNode().SetActive(false);
  StartRoutine(TurnCoroutine(index));
}

Routine Slot85_WheelPopup::TurnCoroutine(int index) {
  HideNodes({_spinButton});
  const WheelSpinData* turn = _wheelInfo.GetSpinData(index);
  if (turn && _wheel) {
    PlaySFX(_sfxSpinStart);
    // The two indices differ: the parameter is the number of the turn, while turn->index is the
    // result that the wheel has to stop on.
    _wheel->StartSpin(turn->index);
  }
  co_await NextFrame();
}

void Slot85_WheelPopup::OnWheelCompleteOnce() { StartRoutine(MultiplierCoroutine()); }

// The coins reported are the server's, already multiplied; a run's total was lowered by the
// wheel's coins, so that the box climbs back as they are counted.
Routine Slot85_WheelPopup::MultiplierCoroutine() {
  const WheelSpinData* turn = _wheelInfo.GetSpinData(_currentCount);
  if (!turn) co_return;
  // Copied, so that what is read after the waits below does not hang on the pointer into
  // _wheelInfo.
  const WheelSpinData data = *turn;
  if (data.multiplier > 0 && _multiUI) {
    _multiUI->Show();
    co_await _multiUI->SpinCoroutine(data.multiplier);
    _multiUI->Hide();
  }
  // A turn without coins reports nothing and plays no count, but still goes on to
  // WheelCompleteOnce.
  if (_onUpdateCallback && data.coin != 0 && _model) {
    // The sum of all turns so far is reported, not the single turn: turns of 200 and 300 report
    // 200 and then 500 on top of the base amount.
    _cumulativeCoin += data.coin;
    PlaySFX(_sfxWinCount);
    _onUpdateCallback(WinReported(*_model, _wheelInfo, _cumulativeCoin));
    co_await Seconds(kCountSeconds);
    SoundManager::Instance().StopFX(_sfxWinCount.id);
    PlaySFX(_sfxWinCountEnd);
  }
  WheelCompleteOnce();
}

// The main game's spin shows its lines, the pick's pay and the turns counted so far; a run shows
// its total, which holds the pick's pay already.
Coins Slot85_WheelPopup::WinReported(const BaseSlotModel& model, const WheelInfo& wheelInfo,
                                     Coins cumulativeCoin) {
  // If ResultState lowered a run's total from 1,000 to 700 for a wheel of 100 and 200, the turns
  // report 800 and then 1,000.
  if (model.isFreeSpin.Get() || model.isFreeSpinStart.Get()) {
    return model.totalFreespinWinCoin.Get() + cumulativeCoin;
  }
  // Without a spin result the lines count as 0. Lines of 50, a pick of 500 and a first turn of 100
  // report 650.
  const Coins lineWin = model.spinResult ? model.spinResult->totalWinCoinExceptNotExistLine : 0;
  return lineWin + wheelInfo.BonusCoin() + cumulativeCoin;
}

void Slot85_WheelPopup::WheelCompleteOnce() {
  // With three turns in all, counts 0 and 1 lead to another turn and count 2 ends the wheel.
  if (_wheelInfo.TotalSpinCount() != _currentCount + 1) {
    // Raised before the button comes back, because OnClickSpin starts whichever turn _currentCount
    // names.
    ++_currentCount;
    PlaySFX(_sfxButtonStart);
    ShowNodes({_spinButton, _animator});
    _autospinCoroutine.Stop();
    _autospinCoroutine = StartRoutine(AutoSpinCoroutine());
    return;
  }
  DestroyWheel();
  Close();
}

// The wheel's node hangs under the machine or the scene, not under this popup, so it has to be
// destroyed by hand. Closing can come through here more than once; after the first time _wheel is
// null and nothing more happens.
void Slot85_WheelPopup::DestroyWheel() {
  if (!_wheel) return;
  // Unsubscribed first, so that a turn still under way cannot start MultiplierCoroutine on a popup
  // that is closing.
  _wheel->OnWheelComplete.Unsubscribe(this);
  _wheel->GetNode().SetActive(false);
  _wheel->GetNode().Destroy();
  _wheel = nullptr;
  // The multiplier was taken from the wheel, so the reference is dropped together with it.
  _multiUI = nullptr;
}

// A wheel still shown when the timer closes the popup goes with it.
void Slot85_WheelPopup::OnDeactivate() {
  AutoClosePopup::OnDeactivate();
  if (_animator) _animator->SetActive(false);
  SoundManager::Instance().StopBGM();
  // A timer left over from this opening would otherwise press the button in a later one.
  _autospinCoroutine.Stop();
  _autospinCoroutine = {};
  DestroyWheel();
}

void Slot85_WheelPopup::OnDestroy() {
  DestroyWheel();
  AutoClosePopup::OnDestroy();
}

// ---- The wheel that nothing opens

void Slot85_WheelIntro::Bind(Binder& b) {
  AutoClosePopup::Bind(b);
  b.Field("_wheelTemplate", _wheelTemplate);
  b.Field("_spinButton", _spinButton);
  b.Handler("StartSpin", &Slot85_WheelIntro::StartSpin);
}

// Makes the wheel hidden and shows it only after Init. Unlike Slot85_WheelPopup, it neither sets
// the scatter marks nor listens for the end of the turn.
void Slot85_WheelIntro::Open(int scatterCount, WheelInfo wheelInfo, float autoCloseDelay,
                             CloseCallback onCloseCallback) {
  _wheelInfo = std::move(wheelInfo);
  _scatterCount = scatterCount;
  if (!_wheel && _wheelTemplate) {
    _wheel = Ref<Slot85_Wheel>(&Instantiate(*_wheelTemplate, SceneNode()));
    _wheel->GetNode().SetActive(false);
  }
  Init(autoCloseDelay, std::move(onCloseCallback));
  // This one stands in front of the scene itself.
  if (_wheel) {
    _wheel->GetNode().SetParent(SceneNode(), Placement::KeepLocal);
    _wheel->GetNode().SetActive(true);
  }
}

void Slot85_WheelIntro::StartSpin() {
  HideNodes({_spinButton});
  // Turns to the bonus index and not to a turn's data, so there is one result for the whole
  // opening.
  if (_wheel) _wheel->StartSpin(_wheelInfo.BonusIndex());
}

void Slot85_WheelIntro::OnDestroy() {
  // The wheel stands under the scene's node and would outlive the popup without this.
  if (_wheel) _wheel->GetNode().Destroy();
  AutoClosePopup::OnDestroy();
}

}  // namespace lumora
