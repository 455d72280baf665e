/*
 * Turns the prize wheel and keeps its animator, sounds and particles in step with it. `StartSpin`
 * may come without a round; the wheel module then starts without a target, and `SetRoundData`
 * hands it the segment later. When the turn is over, the `Spin` routine raises `OnWheelComplete`,
 * changes the sounds and triggers the result animation. `Init` must run first, because it fetches
 * the animator that spinning, waiting and closing use.
 */
#include "features/bonus/daily_spin/daily_spin_wheel.h"

#include "features/bonus/wheel/wheel_module.h"
#include "framework/sound/sound_manager.h"
#include "platform/animation/animator.h"
#include "platform/animation/particle_emitter.h"
#include "platform/templates/binder.h"

namespace lumora {
namespace {

constexpr int kMiddlePack = 4;
constexpr int kLargePack = 7;

}  // namespace

LUMORA_COMPONENT(DailySpinWheel);
LUMORA_COMPONENT(DailySpinCam);

void DailySpinWheel::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_wheelSound", _wheelSound);
  b.Field("_resultSnd", _resultSnd);
  b.Field("_wheelModule", _wheelModule);
  b.Field("_spinParticles", _spinParticles);
  b.Field("_topCoinArr", _topCoinArr);
  b.Field("_bottomCoinArr", _bottomCoinArr);
}

void DailySpinWheel::OnCreate() {
  StopParticles();
  // `Spin` starts the particles but does not stop them itself; that is left to this event of the
  // module.
  _wheelModule->OnStopAutoClack.Subscribe(this, &DailySpinWheel::StopParticles);
  _wheelModule->OnStopStart.Subscribe(this, [this] { OnWheelStopStart.Raise(); });
}

void DailySpinWheel::Init(bool claimable) {
  SetNodeActive(false);  // Ends the close animation of the last showing.
  GetNode().SetLocalScale(1);
  GetNode().SetLocalPosition(Vec3(0));
  SetNodeActive(true);
  _anim = GetNode().Get<Animator>();
  _anim->SetBool("claimable", claimable);
  _isOpen = true;
  _wheelModule->OffIndicator();
}

void DailySpinWheel::StartSpin(std::optional<DailySpinRound> round) {
  // Replaces the round of the last spin even when there is none yet, so that the old segment is
  // not taken as the target of this one.
  SetRoundData(round);
  _anim->SetTrigger("spin");
  StartRoutine(Spin());
}

void DailySpinWheel::SetRoundData(std::optional<DailySpinRound> round) {
  _roundData = round;
  _wheelModule->SetResultIndex(ResultIndex());
}

std::optional<int> DailySpinWheel::ResultIndex() const {
  return _roundData ? std::optional(_roundData->spinIdx) : std::nullopt;
}

bool DailySpinWheel::HasSegment(int index) const { return _wheelModule->HasSegment(index); }

Routine DailySpinWheel::Spin() {
  SoundManager& sounds = SoundManager::Instance();
  _wheelModule->OnIndicator();
  sounds.PlayFX(_wheelSound);
  PlayParticles();
  co_await _wheelModule->StartSpin(ResultIndex());

  OnWheelComplete.Raise();
  sounds.StopFX(_wheelSound.id);
  sounds.PlayFX(_resultSnd);
  _anim->SetBool("claimable", false);
  _anim->SetTrigger("result");
}

void DailySpinWheel::Skip() { _wheelModule->Skip(); }

void DailySpinWheel::Wait() { _anim->SetTrigger("wait"); }

// A wheel still turning turns on, with its sound, until its close animation has hidden it.
void DailySpinWheel::Close() {
  // The exchange lets a second call do nothing, so the close trigger is set at most once for each
  // `Init`.
  if (!std::exchange(_isOpen, false)) return;
  _anim->SetTrigger("close");
  _wheelModule->OffIndicator();
}

void DailySpinWheel::UpdateWheel(int count) {
  // Seven spins choose variant 2 and four choose variant 1; any other count, such as 1 or 10,
  // falls back to variant 0.
  SetCoinSprite(count == kLargePack ? 2 : count == kMiddlePack ? 1 : 0);
}

void DailySpinWheel::SetCoinSprite(size_t index) {
  for (const auto* variants : {&_topCoinArr, &_bottomCoinArr}) {
    for (size_t i = 0; i < variants->size(); ++i) (*variants)[i]->SetActive(i == index);
  }
}

void DailySpinWheel::PlayParticles() {
  for (const Ref<ParticleEmitter>& effect : _spinParticles) effect->Play();
}

void DailySpinWheel::StopParticles() {
  for (const Ref<ParticleEmitter>& effect : _spinParticles) effect->Stop();
}

void DailySpinCam::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_initPos", _initPos);
}

}  // namespace lumora
