#pragma once

namespace lumora {

class SoundClip;

// What makes sounds heard. A run that is provided none is silent, and the same in all else.
class SoundDevice {
 public:
  // Names one playing of a clip. Never 0, and harmless once that playing is over.
  using PlayId = int;

  virtual ~SoundDevice() = default;
  virtual PlayId Start(const SoundClip& clip, float fromSeconds, float volume) = 0;
  virtual void SetVolume(PlayId play, float volume) = 0;
  virtual void Stop(PlayId play) = 0;
};

// Provides the system's sound output to this run. Where there is none, it logs that and no more.
void OpenSoundDevice();

}  // namespace lumora
