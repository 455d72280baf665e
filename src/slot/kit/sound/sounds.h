#pragma once

#include <vector>

#include "framework/sound/sound_manager.h"
#include "framework/sound/sound_map.h"

// A game's own sounds. One that is not set plays nothing.
namespace lumora {

class BaseSlotModel;

void PlaySFX(const SFXAudioClipInfo& sound, const SoundOptions& options = {});
void StopSFX(const SFXAudioClipInfo& sound);

// Both give a sound that is not set where the list has none.
SFXAudioClipInfo SoundAt(const SoundList& sounds, int index);
SFXAudioClipInfo RandomSound(const SoundList& sounds);

// Whether the spin that starts now sounds in a game that keeps auto spins and free spins quiet: a
// spin by hand outside a run, or the spin that ends a run.
bool IsSpinHeard(const BaseSlotModel& model);

}  // namespace lumora
