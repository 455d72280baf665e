/*
 * Stages a jackpot from its coins and fanfare through the count to the popup, calling the caller's
 * steps in between. `Begin` resets the clock that `CountUntil` advances and takes the count's
 * length from the fanfare, so it comes first. What it starts is ended in two parts, `EndCount`
 * before the popup and `Finish` after it.
 */
#include "slot/kit/runs/jackpot_celebration.h"

#include <algorithm>

#include "framework/sound/sound_manager.h"
#include "platform/animation/particle_emitter.h"
#include "platform/scene/clock.h"

namespace lumora {

Routine JackpotCelebration::Celebrate(Steps steps) {
  const float seconds = Begin();
  if (steps.onStart) steps.onStart();
  if (steps.count) steps.count(seconds);
  const bool skipped = co_await CountUntil(seconds);
  if (skipped && steps.count) steps.count(0);
  EndCount();
  if (steps.beforePopup) steps.beforePopup();
  if (steps.popup) co_await steps.popup();
  if (steps.afterPopup) steps.afterPopup();
  Finish();
}

float JackpotCelebration::Begin() {
  *m_skip = false;
  m_elapsed = 0;
  if (m_stage.coinBurst) {
    m_stage.coinBurst->Stop();
    m_stage.coinBurst->GetNode().SetActive(true);
    m_stage.coinBurst->Play();
  }
  if (m_stage.pausesMusic) SoundManager::Instance().PauseBGM();
  // Zero or fewer plays count as one. A clip of 2.5 seconds played 3 times makes a count of 7.5
  // seconds.
  const int plays = std::max(1, m_stage.fanfarePlays);
  SoundManager::Instance().PlayFX(m_stage.fanfare.id, m_stage.fanfare.audioClip, {.repeat = plays});
  m_seconds = m_stage.fanfare.audioClip.Length() * static_cast<float>(plays);
  return m_seconds;
}

bool JackpotCelebration::TakeSkip() {
  if (!*m_skip) return false;
  // With `skipIgnoredFor` at 0.5, a stop seen at 0.3 is cleared and must be made again; one seen
  // at 0.5 ends the count.
  if (m_elapsed < m_stage.skipIgnoredFor) {
    *m_skip = false;
    return false;
  }
  // The flag stays set when the stop is taken; the next `Begin` clears it.
  return true;
}

Task<bool> JackpotCelebration::CountUntil(float seconds) {
  while (m_elapsed < seconds) {
    if (TakeSkip()) co_return true;
    co_await NextFrame();
    m_elapsed += Clock::SmoothDelta();
  }
  co_return false;
}

void JackpotCelebration::EndCount() {
  if (m_stage.coinBurst) m_stage.coinBurst->Stop();
  SoundManager::Instance().StopFX(m_stage.fanfare.id);
}

void JackpotCelebration::Finish() {
  if (m_stage.coinBurst) m_stage.coinBurst->GetNode().SetActive(false);
  if (m_stage.pausesMusic) SoundManager::Instance().ResumeBGM();
}

}  // namespace lumora
