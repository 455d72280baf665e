#pragma once

#include <functional>

#include "framework/sound/sfx_audio_clip_info.h"
#include "platform/routines/routine.h"
#include "platform/scene/object.h"

namespace lumora {

class ParticleEmitter;

// What stages a won jackpot before its popup: a burst of coins, and a fanfare over whose length
// the amounts are counted.
struct JackpotStage {
  Ref<ParticleEmitter> coinBurst;  // Started over, stopped with the count, hidden after the popup.
  SFXAudioClipInfo fanfare;
  int fanfarePlays = 1;      // Played one after another; the count lasts as long as all of them.
  bool pausesMusic = false;  // From the start until the popup has closed.
  // A stop within these first seconds of the count is forgotten; a later one ends it at once.
  float skipIgnoredFor = 0;
};

// A won jackpot's show: the coins and the fanfare, the amounts counted over the fanfare, which a
// stop cuts short, then the popup.
//
//   JackpotCelebration show(stage, m_IsStepSkip);
//   co_await show.Celebrate({
//       .onStart = [this, tier] { m_JackpotUI->PlayWinAni(tier); },
//       .count = [this, jackpot, win](float seconds) { CountJackpot(jackpot, win, seconds); },
//       .popup = [this, tier, jackpot] { return OpenJackpotPopup(tier, jackpot); },
//       .afterPopup = [this, tier] { m_JackpotUI->PlayStopAni(tier); }});
//
// A show of a shape of its own (cells turned one after another during the count) calls the steps.
class JackpotCelebration {
 public:
  struct Steps {
    std::function<void()> onStart;
    // Starts the counts over `seconds`, and again with 0 to complete them when a stop ends the
    // count early.
    std::function<void(float seconds)> count;
    std::function<void()> beforePopup;
    std::function<Routine()> popup;
    std::function<void()> afterPopup;
  };

  // `skip` is the machine's flag that a forced stop sets; the show clears it.
  JackpotCelebration(JackpotStage stage, bool& skip) : m_stage(std::move(stage)), m_skip(&skip) {}

  // All of it, in the order above.
  Routine Celebrate(Steps steps);

  // The steps. The coins, the music and the fanfare; gives the count's length in seconds.
  float Begin();
  // Until `seconds` have passed since `Begin`, or a stop that is not forgotten; frame by frame,
  // by the smoothed frame time. True where the stop ended it.
  Task<bool> CountUntil(float seconds);
  // The coins stop and the fanfare ends.
  void EndCount();
  // Once the popup has closed: the coins hidden, the music back.
  void Finish();

  float seconds() const { return m_seconds; }
  float elapsed() const { return m_elapsed; }
  // A stop that the count takes, which clears it within the forgotten first seconds.
  bool TakeSkip();

 private:
  JackpotStage m_stage;
  bool* m_skip;
  float m_seconds = 0;
  float m_elapsed = 0;
};

}  // namespace lumora
