/*
 * Starts a looped or one-off clip when a reel reports "OnReady", and stops it when the reel with
 * the highest index reports "OnEnd". Both work on the channel that `soundType` selects.
 */
#include "slot/engine/reels/reel_sound.h"

#include "framework/sound/sound_manager.h"
#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "slot/engine/reels/reel_controller.h"

namespace lumora {

LUMORA_COMPONENT(ReelSound);

void ReelSound::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("soundType", soundType);
  b.Field("playType", playType);
  b.Field("id", id);
  b.Field("audioClipList", audioClipList);
  b.Handler("OnReady", &ReelSound::OnReady);
  b.Handler("OnEnd", &ReelSound::OnEnd);
}

void ReelSound::OnReady(int /*reelIndex*/) { PlaySpin(); }

void ReelSound::OnEnd(int reelIndex) {
  if (reelIndex == GetNode().GetInParents<ReelController>()->GetCount() - 1) StopSpinSFX();
}

void ReelSound::PlaySpin() {
  if (audioClipList.empty()) return;
  const int count = static_cast<int>(audioClipList.size());
  // The index starts at -1, so a sequence opens with clip 0. It moves on with each reel's
  // "OnReady", even while the channel is busy: five reels and three clips start one spin with clip
  // 0 and the next with clip 2.
  m_currentPlayIndex =
      playType == PlayType::SEQUENCE ? (m_currentPlayIndex + 1) % count : Random::Range(0, count);

  const SoundClip& clip = audioClipList[m_currentPlayIndex];
  SoundManager& sound = SoundManager::Instance();
  if (soundType == SoundType::BGM) {
    if (!sound.HasBGM()) sound.PlayBGM(clip, {.repeat = 1});
  } else if (!sound.HasFX(GetID())) {
    sound.PlayFX(GetID(), clip);
  }
}

void ReelSound::StopSpinSFX() {
  if (soundType == SoundType::BGM) {
    SoundManager::Instance().StopBGM();
  } else {
    SoundManager::Instance().StopFX(GetID());
  }
}

}  // namespace lumora
