#pragma once

#include <string>

#include "framework/sound/sound_options.h"
#include "platform/audio/sound_clip.h"
#include "platform/events/callback.h"
#include "platform/routines/routine.h"

namespace lumora {

class SoundPlayer;

// One channel of the `SoundManager`: a player, and the routine that times its plays by frame time.
class SoundData : public Object {
 public:
  explicit SoundData(SoundPlayer& source);

  // `onComplete` runs when the plays are used up.
  void Init(std::string id, SoundClip clip, const SoundOptions& options,
            Callback<> onComplete = {});
  // The same for the id and the clip that it has.
  void Reset(const SoundOptions& options, Callback<> onComplete = {});
  void Start(float delay);
  void Stop();
  void Pause();
  void Resume();
  // Counts one play as done.
  void DecreaseRepeat();
  void DispatchCompleteCallBack() { m_OnCompleteCallBack(); }

  // The player's volume is the product of these two and the clip's own.
  void SetMix(float mix);
  void SetFade(float fade);
  float Fade() const { return m_fade; }

  const std::string& ID() const { return m_ID; }
  SoundPlayer& Source() const { return *m_AudioSource; }
  float StartTime() const { return m_StartTime; }
  float EndTime() const { return m_EndTime; }
  int Repeat() const { return m_Repeat; }
  float Volume() const;        // Before any fade.
  float GetDeltaTime() const;  // The seconds that are left of this play.
  // From `Start` until `Stop`: also while paused, and after the last play.
  bool IsPlay() const { return m_isStarted; }
  bool IsPause() const { return m_IsPause; }

 private:
  Routine Play(float delay);
  void ApplyVolume();

  std::string m_ID;
  Ref<SoundPlayer> m_AudioSource;
  RoutineHandle m_Play;
  Callback<> m_OnCompleteCallBack;
  float m_StartTime = 0;
  float m_EndTime = 0;
  int m_Repeat = 1;  // The plays still to come.
  float m_Volume = 1;
  float m_mix = 1;
  float m_fade = 1;
  bool m_isStarted = false;
  bool m_isMidPlay = false;
  bool m_IsPause = false;
};

}  // namespace lumora
