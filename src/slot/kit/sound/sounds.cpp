/*
 * Passes a sound's id and clip on to the sound manager, picks sounds from lists, and decides which
 * spins are heard.
 */
#include "slot/kit/sound/sounds.h"

#include "platform/scene/random.h"
#include "slot/engine/model/base_slot_model.h"

namespace lumora {

void PlaySFX(const SFXAudioClipInfo& sound, const SoundOptions& options) {
  SoundManager::Instance().PlayFX(sound.id, sound.audioClip, options);
}

void StopSFX(const SFXAudioClipInfo& sound) { SoundManager::Instance().StopFX(sound.id); }

SFXAudioClipInfo SoundAt(const SoundList& sounds, int index) {
  return index >= 0 && index < std::ssize(sounds) ? sounds[index] : SFXAudioClipInfo{};
}

SFXAudioClipInfo RandomSound(const SoundList& sounds) {
  // For an empty list no index passes the bounds check in `SoundAt`, so the result is a sound that
  // is not set.
  return SoundAt(sounds, Random::Range(0, static_cast<int>(sounds.size())));
}

bool IsSpinHeard(const BaseSlotModel& model) {
  const bool isAuto = model.autoSpinCnt.Get() > 0 || model.activateAutoSpin.Get();
  // The end of a run outweighs the rest: with 5 auto spins left a spin is quiet, unless
  // `isFreeSpinEnd` is set.
  return (!isAuto && !model.isFreeSpin.Get()) || model.isFreeSpinEnd.Get();
}

}  // namespace lumora
