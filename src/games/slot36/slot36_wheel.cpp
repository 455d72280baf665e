/*
 * Plays the wheel bonus, from choosing a wheel to setting it idle again. StartWheel is the main
 * path: it reads the stacks and the prize from the result, turns the chosen wheel to the matching
 * segment, opens the prize popup and puts the scene back. While the wheel turns, contacts arrive
 * through Slot36_WheelBonusTrigger and tip the pointer; the flags for spinning, arrow movement and
 * first contact keep these routines from overlapping. Init has to run before StartWheel, because
 * it fills the segment values and records where the intro rests. The result decides the prize, and
 * the turn only shows it.
 */
#include "games/slot36/slot36_wheel.h"

#include <algorithm>
#include <bit>

#include "app/net/utilities/time_util.h"
#include "framework/sound/sound_manager.h"
#include "games/slot36/slot36.h"
#include "games/slot36/slot36_popups.h"
#include "platform/animation/skeleton.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "slot/kit/popups/show_popup.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

// Segment values, as the wheels paint them: line bets, and -1 for the jackpot.
constexpr std::array<int, Slot36_WheelBonusHUD::kSegmentCount> kWheel1 = {
    80, 200, 50, 700, 60, 100, 70, 250, 80, 50, 2000, 60, 70, 300,
    80, 200, 50, 500, 60, 100, 70, 250, 80, 50, 1000, 60, 70, 300};
constexpr std::array<int, Slot36_WheelBonusHUD::kSegmentCount> kWheel2 = {
    250, 600, 100, 2000, 150, 500, 200, 700, 250, 100, 4000, 150, 200, 800,
    250, 600, 100, 1000, 150, 500, 200, 700, 250, 100, 3000, 150, 200, 800};
constexpr std::array<int, Slot36_WheelBonusHUD::kSegmentCount> kWheel3 = {
    500, 1500, 200, 5000, 300, 1000, 400, 2000, 500, 200, -1, 300, 400, 2500,
    500, 1500, 200, 5000, 300, 1000, 400, 2000, 500, 200, -1, 300, 400, 2500};

// Bits 1 to 3, for reels 2 to 4; stacks on the outer reels do not count towards the wheel.
constexpr int kWheelBits = 0b1110;
constexpr float kFullCircle = 360;

// The idle wheel drifts round for a day.
constexpr float kIdleDegrees = 2160;
constexpr float kIdleSeconds = 86400;

constexpr float kCameraRise = 6;
constexpr float kIntroRise = 6;
constexpr float kIntroRiseSeconds = 1.2f;
constexpr float kIntroFadeSeconds = 0.3f;
constexpr float kCameraRiseSeconds = 1.5f;
constexpr float kAfterIntro = 2;
constexpr float kRunUpDegrees = 720;
constexpr float kTurnSeconds = 10;
constexpr float kAfterTurn = 1;
constexpr float kCameraBackSeconds = 3;
constexpr float kAfterBonus = 3;

constexpr float kArrowRest = 33;
constexpr float kArrowTipped = 38;
constexpr float kFlickSeconds = 0.01f;
constexpr float kTipSeconds = 0.05f;
constexpr float kContactScale = 5000;  // Milliseconds since the last tick, to the flick's delta.
constexpr float kLeastWaitingDelta = 0.05f;
constexpr float kMillisecondsPerSecond = 1000;

constexpr float kWinPopupDim = 0.1f;
constexpr float kWinPopupSeconds = 4;

}  // namespace

LUMORA_COMPONENT(Slot36_WheelBonusHUD);
LUMORA_COMPONENT(Slot36_WheelBonusTrigger);

void Slot36_WheelBonusHUD::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_mainCamera", _mainCamera);
  b.Field("_wheelIntroAni", _wheelIntroAni);
  b.Field("_wheelWinAni", _wheelWinAni);
  b.Field("_wheelArrow", _wheelArrow);
  b.Field("_wheelArray", _wheelArray);
  b.Field("_introSFX", _introSFX);
  b.Field("_wheelStartSFX", _wheelStartSFX);
  b.Field("_wheelEndTipSFX", _wheelEndTipSFX);
  b.Field("_wheelBGSFX", _wheelBGSFX);
  b.Field("_normalWinSFX", _normalWinSFX);
  b.Field("_bigWinSFX", _bigWinSFX);
}

// Prepares the resting scene: the first wheel visible and idling, the others hidden, and the pins
// off on each of them. The intro's position is recorded here because StartWheel moves it and has
// to put it back.
void Slot36_WheelBonusHUD::Init(SlotMachine& machine) {
  m_machine = &machine;
  if (!_mainCamera) {
    if (const Ref<Camera> camera = Camera::Main()) _mainCamera = &camera->GetNode();
  }
  if (_wheelIntroAni) {
    m_introRest = _wheelIntroAni->GetNode().LocalPosition();
    _wheelIntroAni->GetNode().SetActive(false);
  }
  if (_wheelWinAni) _wheelWinAni->SetActive(false);
  _wheelValue = {std::vector<int>(kWheel1.begin(), kWheel1.end()),
                 std::vector<int>(kWheel2.begin(), kWheel2.end()),
                 std::vector<int>(kWheel3.begin(), kWheel3.end())};
  for (int i = 0; i < std::ssize(_wheelArray); ++i) {
    if (_wheelArray[i]) _wheelArray[i]->SetActive(i == 0);
  }
  _currentWheel = _wheelArray.empty() ? nullptr : _wheelArray[0];
  for (const Ref<Node>& wheel : _wheelArray) SetPinsStriking(wheel, false);
  Idle(_currentWheel);
}

// The pins touch the pointer only while a bonus turns the wheel; left in the world while the wheel
// idles, they would be simulated in every step for nothing.
void Slot36_WheelBonusHUD::SetPinsStriking(const Ref<Node>& wheel, bool striking) {
  if (!wheel) return;
  // Inactive children are included because Init calls this for wheels it has just hidden; their
  // pins would otherwise stay enabled.
  for (const Ref<Body>& pin : wheel->GetAllInChildren<Body>(Inactive::Include)) {
    pin->SetEnabled(striking);
  }
  for (const Ref<Collider>& pin : wheel->GetAllInChildren<Collider>(Inactive::Include)) {
    pin->SetEnabled(striking);
  }
}

void Slot36_WheelBonusHUD::Idle(const Ref<Node>& wheel) {
  if (!wheel) return;
  // The drift covers six turns in 86400 seconds. The easing makes it quickest at the start and
  // slower as it goes on.
  RotateTo(wheel, {0, 0, kIdleDegrees}, kIdleSeconds, Turn::Whole).Ease(Ease::OutCirc);
}

// ---- What the result says

int Slot36_WheelBonusHUD::WheelIndexOf(int bucks) {
  // The number of stacks picks the wheel, not their places: 6 (0b00110) gives 2 and 14 gives 3,
  // while 17 (0b10001) has only outer reels and gives 0.
  return std::popcount(static_cast<unsigned>(bucks & kWheelBits));
}

int Slot36_WheelBonusHUD::GetBucks(const SpinResult& spinData) {
  for (const PaylineHitInfo& pay : spinData.paylineHitDataList) {
    // Bonus pays without marked reels are passed over, whereas GetMultiply takes the first bonus
    // pay whatever its bucks.
    if (pay.line == Slot36::kBonusLine && pay.bucks > 0) return pay.bucks;
  }
  return 0;
}

int Slot36_WheelBonusHUD::GetMultiply(const SpinResult& spinData) {
  for (const PaylineHitInfo& pay : spinData.paylineHitDataList) {
    if (pay.line == Slot36::kBonusLine) return pay.multiply;
  }
  return 0;
}

bool Slot36_WheelBonusHUD::IsJackpot(const SpinResult& spinData) { return spinData.jackpot == 1; }

Coins Slot36_WheelBonusHUD::GetJackpotPay() const {
  // The model is stored by StartWheel, so before the first bonus this returns 0.
  if (!_model || !_model->spinResult) return 0;
  Coins pay = 0;
  for (const PaylineHitInfo& hit : _model->spinResult->paylineHitDataList) {
    if (hit.line == Slot36::kBonusLine) pay = hit.pay;
  }
  return pay;
}

// 13 degrees a segment, as the wheels are painted, so the last of 28 is at 351.
int Slot36_WheelBonusHUD::GetWheelRotate(int multiply) {
  // The lookup uses the wheel chosen last, so StartWheel has to set the index first.
  if (_wheelIndex < 1 || _wheelIndex > kWheelCount) return kNoAngle;
  const std::vector<int>& values = _wheelValue[_wheelIndex - 1];
  if (values.empty()) return kNoAngle;
  // 360 / 28 is 12.86, cut to 12, and one more makes 13.
  _wheelRotateGap = static_cast<int>(kFullCircle / static_cast<float>(values.size())) + 1;
  // The first match wins where a value is painted twice: on the third wheel -1 stands at indexes
  // 10 and 24, so the jackpot lands at 10 * 13 = 130 degrees. A value that the wheel lacks gives
  // kNoAngle.
  const auto found = std::ranges::find(values, multiply);
  if (found == values.end()) return kNoAngle;
  return static_cast<int>(found - values.begin()) * _wheelRotateGap;
}

// ---- The bonus

Routine Slot36_WheelBonusHUD::StartWheel(SpinResult spinData, Ref<BaseSlotModel> model) {
  _model = model;
  _wheelIndex = 0;
  // A stack on none of the reels 2 to 4 names no wheel: nothing is shown, and the result pays on.
  const int wheelIndex = WheelIndexOf(GetBucks(spinData));
  // This test comes before the idle tween is killed, so a bonus without a wheel leaves the idle
  // one drifting.
  if (wheelIndex < 1 || wheelIndex > std::ssize(_wheelArray) || !_wheelArray[wheelIndex - 1]) {
    co_return;
  }
  // The day-long idle tween has to end here, or it would go on driving the same rotation as the
  // turn below.
  if (_currentWheel) KillTweens(_currentWheel);
  _wheelIndex = wheelIndex;
  for (int i = 0; i < std::ssize(_wheelArray); ++i) {
    if (_wheelArray[i]) _wheelArray[i]->SetActive(i == _wheelIndex - 1);
  }
  _currentWheel = _wheelArray[_wheelIndex - 1];

  PlaySFX(_introSFX);
  Color introColor = kWhite;
  if (_wheelIntroAni) {
    Skeleton& intro = *_wheelIntroAni;
    intro.Play("win");
    // The colour is kept because the fade below takes the alpha to 0; the clean-up at the end
    // restores it at full alpha.
    introColor = intro.GetColor();
    intro.GetNode().SetActive(true);
    Sequence(&intro.GetNode())
        .Append(MoveYTo(&intro.GetNode(), kIntroRise, kIntroRiseSeconds))
        .Append(FadeTo(intro, 0, kIntroFadeSeconds));
  }
  if (_mainCamera) MoveYTo(_mainCamera, kCameraRise, kCameraRiseSeconds);
  co_await Seconds(kAfterIntro);

  int multiply = GetMultiply(spinData);
  int angle = 0;
  if (IsJackpot(spinData)) {
    angle = GetWheelRotate(kJackpotValue);
    multiply = kJackpotValue;
  } else {
    angle = GetWheelRotate(multiply);
  }
  // The flags and the contact time are set before the pins are switched on, because TriggerEnter2D
  // ignores contacts until the spin flag is up and measures the first gap from this moment.
  _is2DTrigger = false;
  _isSpinNow = true;
  _isMoveArrowNow = false;
  SoundManager::Instance().PlayBGM(_wheelBGSFX.audioClip);
  PlaySFX(_wheelStartSFX);
  _wheelColliderTime = TimeUtil::CurrentMilliSecond();

  SetPinsStriking(_currentWheel, true);
  // The run-up adds two full turns to the segment's angle: 130 makes a target of 850 degrees.
  const Tween turn = RotateTo(_currentWheel, {0, 0, static_cast<float>(angle) + kRunUpDegrees},
                              kTurnSeconds, Turn::Whole)
                         .Ease(Ease::OutCirc);
  while (turn.IsRunning()) {
    // A new flick starts only when the last pointer movement has finished, and none starts after
    // the first pin contact.
    if (!_isMoveArrowNow && !_is2DTrigger) StartRoutine(FlickArrow());
    co_await NextFrame();
  }

  // Contacts stop counting before the pointer is sent back to rest, so a late one cannot start
  // another tip.
  _isSpinNow = false;
  SetPinsStriking(_currentWheel, false);
  if (_wheelArrow) RotateTo(_wheelArrow, {0, 0, kArrowRest}, kFlickSeconds);
  if (_wheelWinAni) _wheelWinAni->SetActive(true);
  co_await Seconds(kAfterTurn);

  PlaySFX(multiply == kJackpotValue ? _bigWinSFX : _normalWinSFX);
  co_await OpenWheelWinPopup(multiply, GetJackpotPay());

  if (_wheelIntroAni) {
    // The rise runs on the node and the fade on the skeleton, so each target has its tweens killed
    // before position and colour are reset.
    KillTweens(&_wheelIntroAni->GetNode());
    KillTweens(_wheelIntroAni);
    _wheelIntroAni->GetNode().SetActive(false);
    _wheelIntroAni->GetNode().SetLocalPosition(m_introRest);
    _wheelIntroAni->SetColor(introColor.WithAlpha(1));
  }
  if (_wheelWinAni) _wheelWinAni->SetActive(false);
  Idle(_currentWheel);
  if (_mainCamera) MoveYTo(_mainCamera, 0, kCameraBackSeconds);
  // Stops the wheel's music; in a free spin run the caller then starts the run's own again.
  SoundManager::Instance().StopBGM();
  co_await Seconds(kAfterBonus);
}

// Until the first pin reaches the pointer, it flicks on its own.
Routine Slot36_WheelBonusHUD::FlickArrow() {
  _isMoveArrowNow = true;
  co_await TurnArrow(kArrowTipped, kFlickSeconds);
  co_await TurnArrow(kArrowRest, kFlickSeconds);
  _isMoveArrowNow = false;
}

// Returns only when the turn has ended, which lets callers chain tip and rest and clear the
// movement flag afterwards. Without a pointer it returns at once.
Routine Slot36_WheelBonusHUD::TurnArrow(float degrees, float seconds) {
  if (!_wheelArrow) co_return;
  const Tween tween = RotateTo(_wheelArrow, {0, 0, degrees}, seconds);
  while (tween.IsRunning()) co_await NextFrame();
}

void Slot36_WheelBonusHUD::TriggerEnter2D(const Collider& /*other*/) {
  if (!_isSpinNow) return;
  const int64_t now = TimeUtil::CurrentMilliSecond();
  // Set even when the pointer is already moving, so the first contact ends the self-made flicks in
  // either case. The contact itself is then dropped if a movement is under way.
  _is2DTrigger = true;
  if (_isMoveArrowNow) return;
  _wheelMoveCoroutine.Stop();
  _isMoveArrowNow = true;
  const float delta = static_cast<float>(now - _wheelColliderTime) / kContactScale;
  _wheelMoveCoroutine = StartRoutine(MoveWheelArrow(now, delta));
}

Routine Slot36_WheelBonusHUD::MoveWheelArrow(int64_t curTime, float delta) {
  // The limit corresponds to a gap of 250 ms, since 250 / 5000 is 0.05: after 200 ms the tip
  // starts at once, after 300 ms it waits first.
  if (delta > kLeastWaitingDelta) co_await Seconds(delta / kMillisecondsPerSecond);
  PlaySFX(_wheelEndTipSFX);
  co_await TurnArrow(kArrowTipped, kTipSeconds);
  co_await TurnArrow(kArrowRest, kTipSeconds);
  _isMoveArrowNow = false;
  // Stores the time of the contact, not of the movement's end, so the next gap runs from contact
  // to contact. Dropped contacts do not move it.
  _wheelColliderTime = curTime;
}

// The pay is read again as the popup opens.
Routine Slot36_WheelBonusHUD::OpenWheelWinPopup(int multiply, Coins /*jackpotPay*/) {
  // Without a machine there is nothing to show the popup on, and the bonus goes straight on to its
  // clean-up.
  if (!m_machine) co_return;
  const Coins lineBet = _model ? _model->lineBet.Get() : 0;
  const Coins pay = GetJackpotPay();
  co_await ShowNewPopupWith<Slot36_WheelWinPopup>(
      *m_machine, PopupEntry{.templateName = "WheelWinPopup", .dim = kWinPopupDim},
      [multiply, lineBet, pay](Slot36_WheelWinPopup& popup) {
        popup.Init(multiply, lineBet, pay, kWinPopupSeconds);
      });
  co_await NextFrame();
}

// ---- The pointer's trigger

void Slot36_WheelBonusTrigger::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_parent", _parent);
  b.Handler("OnContactEnter", &Slot36_WheelBonusTrigger::OnContactEnter);
}

void Slot36_WheelBonusTrigger::OnContactEnter(Collider& other) {
  // Forwards contacts whether or not a bonus runs; the parent decides which ones count.
  if (_parent) _parent->TriggerEnter2D(other);
}

}  // namespace lumora
