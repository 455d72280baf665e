#pragma once

#include <optional>
#include <vector>

#include "features/bonus/daily_spin/daily_spin_round.h"
#include "framework/sound/sfx_audio_clip_info.h"
#include "platform/events/event.h"
#include "platform/scene/node.h"

namespace lumora {

class Animator;
class ParticleEmitter;
class WheelModule;

// The daily spin's wheel on its stage. Its animator paces the popup, through the
// `AnimationEventHelper` beside it: by the start of "idle" or "watingcash", the end of "result",
// and by hiding the wheel when it has closed.
class DailySpinWheel final : public Component {
 public:
  void Bind(Binder& b) override;

  void Init(bool claimable);
  // Without a round it turns until `SetRoundData` gives it one.
  void StartSpin(std::optional<DailySpinRound> round);
  void SetRoundData(std::optional<DailySpinRound> round);
  bool HasSegment(int index) const;
  void Skip();
  void Wait();
  void Close();

  // Chooses the coin art for a pack of that many spins.
  void UpdateWheel(int count);

  Event<> OnWheelStopStart;
  Event<> OnWheelComplete;

 private:
  void OnCreate() override;

  Routine Spin();
  std::optional<int> ResultIndex() const;
  void SetCoinSprite(size_t index);
  void PlayParticles();
  void StopParticles();

  SFXAudioClipInfo _wheelSound;
  SFXAudioClipInfo _resultSnd;
  Ref<WheelModule> _wheelModule;
  std::vector<Ref<ParticleEmitter>> _spinParticles;
  std::vector<Ref<Node>> _topCoinArr;  // One of each for every variant of the art.
  std::vector<Ref<Node>> _bottomCoinArr;

  Ref<Animator> _anim;
  std::optional<DailySpinRound> _roundData;
  bool _isOpen = false;
};

// Puts a camera in its place.
class DailySpinCam final : public Component {
 public:
  void Bind(Binder& b) override;

 private:
  void OnCreate() override { GetNode().SetLocalPosition(_initPos); }

  Vec3 _initPos{0, 0, 0};
};

}  // namespace lumora
