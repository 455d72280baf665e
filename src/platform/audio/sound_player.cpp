/*
 * Tracks one playing of a clip by the real-time clock and passes it on to the sound device if
 * there is one. Position and state never come from the device, so they advance the same in a
 * silent run. `Play` restarts from a given second, and `Resume` and `SetPosition` go through it.
 * `m_play` is 0 unless the device was given a sound to play.
 */
#include "platform/audio/sound_player.h"

#include <algorithm>

#include "platform/scene/clock.h"
#include "platform/scene/service.h"
#include "platform/templates/binder.h"

namespace lumora {

LUMORA_COMPONENT(SoundPlayer);

void SoundPlayer::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("clip", m_clip);
  b.Field("volume", m_volume);
  b.Field("playOnActivate", playOnActivate);
  b.Handler("Play", [this] { Play(); });
  b.Handler("Stop", &SoundPlayer::Stop);
}

void SoundPlayer::SetClip(SoundClip clip) {
  Stop();
  m_clip = std::move(clip);
}

void SoundPlayer::SetVolume(float volume) {
  m_volume = Clamp01(volume);
  if (m_play != 0) Service<SoundDevice>().SetVolume(m_play, m_volume);
}

void SoundPlayer::Play(float fromSeconds) {
  Stop();
  if (!m_clip || !IsActiveAndEnabled()) return;
  m_state = State::Playing;
  m_position = std::clamp(fromSeconds, 0.0f, m_clip.Length());
  m_playingSince = Clock::RealTime();
  if (auto* device = FindService<SoundDevice>()) {
    m_play = device->Start(m_clip, m_position, m_volume);
  }
}

void SoundPlayer::Pause() {
  if (m_state != State::Playing) return;
  // Must come before the change of state, because `Position` counts the elapsed time only while
  // playing.
  m_position = Position();
  m_state = State::Paused;
  Silence();
}

void SoundPlayer::Resume() {
  // The position is passed by value, so it survives the `Stop` inside `Play`, which resets the
  // member to 0.
  if (m_state == State::Paused) Play(m_position);
}

void SoundPlayer::Stop() {
  m_state = State::Stopped;
  m_position = 0;
  Silence();
}

bool SoundPlayer::IsPlaying() const {
  return m_state == State::Playing && Position() < m_clip.Length();
}

float SoundPlayer::Position() const {
  if (m_state != State::Playing) return m_position;
  const auto played = static_cast<float>(Clock::RealTime() - m_playingSince);
  // Started at 2 seconds and asked 1.5 seconds later, this gives 3.5, or the clip's length if that
  // is less.
  return std::min(m_position + played, m_clip.Length());
}

void SoundPlayer::SetPosition(float seconds) {
  if (m_state == State::Playing) Play(seconds);
  if (m_state == State::Paused) m_position = std::clamp(seconds, 0.0f, m_clip.Length());
}

void SoundPlayer::OnActivate() {
  if (playOnActivate) Play();
}

void SoundPlayer::OnDeactivate() { Stop(); }

void SoundPlayer::Silence() {
  // Clearing the id as it is handed over makes a second call do nothing.
  if (m_play != 0) Service<SoundDevice>().Stop(std::exchange(m_play, 0));
}

}  // namespace lumora
