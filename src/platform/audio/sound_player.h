#pragma once

#include "platform/audio/sound_clip.h"
#include "platform/audio/sound_device.h"
#include "platform/scene/component.h"

namespace lumora {

// Plays one clip at a time, in real time, while it is active and enabled.
class SoundPlayer : public Component {
 public:
  void Bind(Binder& b) override;

  const SoundClip& GetClip() const { return m_clip; }
  void SetClip(SoundClip clip);  // Stops what is playing.
  float Volume() const { return m_volume; }
  void SetVolume(float volume);  // Kept within 0 to 1.

  void Play(float fromSeconds = 0);
  void Pause();
  void Resume();
  void Stop();
  bool IsPlaying() const;  // False while paused, and once the clip is over.

  // Seconds into the clip, at most its length; 0 when stopped.
  float Position() const;
  void SetPosition(float seconds);  // Acts on a clip that is playing or paused.

  bool playOnActivate = false;

 protected:
  void OnActivate() override;
  void OnDeactivate() override;

 private:
  enum class State { Stopped, Playing, Paused };

  void Silence();

  SoundClip m_clip;
  float m_volume = 1;
  State m_state = State::Stopped;
  float m_position = 0;  // At `m_playingSince`, or where it is paused.
  double m_playingSince = 0;
  SoundDevice::PlayId m_play = 0;
};

}  // namespace lumora
