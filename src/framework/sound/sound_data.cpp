/*
 * Runs one sound channel: `Init` or `Reset` sets the range, repeats and volume, and `Start`
 * launches a routine that plays, waits for the time left and counts down until no plays remain,
 * then calls back. Pausing stops that routine, and resuming starts a new one that picks up the
 * same play.
 */
#include "framework/sound/sound_data.h"

#include <algorithm>

#include "platform/audio/sound_player.h"

namespace lumora {

SoundData::SoundData(SoundPlayer& source) : m_AudioSource(source) {}

void SoundData::Init(std::string id, SoundClip clip, const SoundOptions& options,
                     Callback<> onComplete) {
  m_ID = std::move(id);
  // The clip comes before `Reset`, which takes the length from it.
  m_AudioSource->SetClip(std::move(clip));
  Reset(options, std::move(onComplete));
}

void SoundData::Reset(const SoundOptions& options, Callback<> onComplete) {
  const float length = m_AudioSource->GetClip().Length();
  m_StartTime = std::min(options.startTime, length);
  m_EndTime = options.endTime > 0 ? options.endTime : length;
  m_Repeat = options.repeat < 0 ? kEndlessRepeat : options.repeat;
  m_Volume = options.volume;
  m_OnCompleteCallBack = std::move(onComplete);
  m_isMidPlay = m_IsPause = false;
  SetFade(1);
}

void SoundData::Start(float delay) {
  m_isStarted = true;
  m_Play = StartRoutine(*this, Play(delay));
}

void SoundData::Stop() {
  m_Play.Stop();
  m_isStarted = m_isMidPlay = m_IsPause = false;
  m_AudioSource->Stop();
}

void SoundData::Pause() {
  if (!m_isStarted || m_IsPause) return;
  // Otherwise the wait would run on in silence and count the play as done.
  m_Play.Stop();
  m_IsPause = true;
  m_AudioSource->Pause();
}

void SoundData::Resume() {
  if (std::exchange(m_IsPause, false)) Start(0);
}

Routine SoundData::Play(float delay) {
  while (m_Repeat != 0) {
    if (delay > 0) co_await Seconds(delay);
    // A pause that came during the delay has nothing to go on from.
    if (std::exchange(m_isMidPlay, true)) {
      m_AudioSource->Resume();
    } else {
      m_AudioSource->Play(m_StartTime);
    }
    // Measured from the player's position, so a play to 10 seconds that is resumed at 6 waits 4.
    co_await Seconds(GetDeltaTime());
    m_isMidPlay = false;
    DecreaseRepeat();
  }
  DispatchCompleteCallBack();
}

void SoundData::DecreaseRepeat() {
  if (m_Repeat != 0 && m_Repeat != kEndlessRepeat) --m_Repeat;
}

float SoundData::GetDeltaTime() const { return m_EndTime - m_AudioSource->Position(); }

float SoundData::Volume() const { return Clamp01(m_mix * m_Volume); }

void SoundData::SetMix(float mix) {
  m_mix = mix;
  ApplyVolume();
}

void SoundData::SetFade(float fade) {
  m_fade = Clamp01(fade);
  ApplyVolume();
}

// The product of mix and volume is cut to 1 before the fade: mix 0.5, volume 3 and fade 0.5 give
// 0.5, not 0.75.
void SoundData::ApplyVolume() { m_AudioSource->SetVolume(Volume() * m_fade); }

}  // namespace lumora
