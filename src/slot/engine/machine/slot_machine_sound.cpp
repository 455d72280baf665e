// Music and sound effects.

#include <algorithm>

#include "framework/sound/sound_manager.h"
#include "slot/engine/machine/slot_machine.h"

namespace lumora {
namespace {

// The effect is played under its id, and Stop finds it again by that same id, so each pair of play
// and stop methods must use the same clip info.
void Play(const SFXAudioClipInfo& effect, int repeat = 1) {
  SoundManager::Instance().PlayFX(effect.id, effect.audioClip, {.repeat = repeat});
}

void Stop(const SFXAudioClipInfo& effect) { SoundManager::Instance().StopFX(effect.id); }

// A hit that pays although it is on no payline. Such pay is not part of the spin's line total,
// which is why it is tested separately.
bool IsPaidScatter(const PaylineHitInfo& pay) { return !pay.IsOnPayline() && pay.pay != 0; }

}  // namespace

void SlotMachine::PlaySound(std::string_view name, const SoundOptions& options) const {
  const SFXAudioClipInfo sound = sounds[name];
  SoundManager::Instance().PlayFX(sound.id, sound.audioClip, options);
}

void SlotMachine::StopSound(std::string_view name) const {
  SoundManager::Instance().StopFX(sounds[name].id);
}

void SlotMachine::PlayNormalBGM() { SoundManager::Instance().PlayBGM(normalBGM); }
void SlotMachine::PlayFreespinBGM() { SoundManager::Instance().PlayBGM(freespinBGM); }

// Either kind of win is enough: with a line total of 0 and a scatter hit that pays 50, the sound
// still plays. The sequence is started without being awaited, so the caller goes on at once.
void SlotMachine::PlayWinAndStopSFXSequence() {
  const std::optional<SpinResult>& result = model->spinResult;
  if (!result) return;
  if (result->totalWinCoinExceptNotExistLine != 0 ||
      std::ranges::any_of(result->paylineHitDataList, IsPaidScatter)) {
    StartRoutine(PlayWinSFXCoroutine());
  }
}

// The win sound repeats endlessly, so it has to be stopped here once the win display has been
// held; only then does the closing sound play.
Routine SlotMachine::PlayWinSFXCoroutine() {
  PlayWinSFX();
  co_await Inline(HoldWinDisplay(winDurationTime));
  StopWinSFX();
  PlayWinStopSFX();
}

void SlotMachine::PlayIntroSFX() { Play(introSFX); }
void SlotMachine::PlaySpinSFX() { Play(spinSFX); }
void SlotMachine::PlayStopSFX() { Play(stopSFX); }
// Goes on until StopWinSFX is called, unlike the other effects here, which play once.
void SlotMachine::PlayWinSFX() { Play(winSFX, kEndlessRepeat); }
void SlotMachine::PlayWinStopSFX() { Play(winStopSFX); }
void SlotMachine::PlayMultiplySFX() { Play(multiplySFX); }
void SlotMachine::PlayScatterHitSFX() { Play(scatterHitSFX); }
void SlotMachine::PlayExtraSFX() { Play(extraSFX); }
void SlotMachine::PlayStickySFX() { Play(stickySFX); }
void SlotMachine::PlayRespinSFX() { Play(respinSFX); }
void SlotMachine::PlayBucksSFX() { Play(bucksSFX); }

void SlotMachine::StopIntroSFX() { Stop(introSFX); }
void SlotMachine::StopSpinSFX() { Stop(spinSFX); }
void SlotMachine::StopStopSFX() { Stop(stopSFX); }
void SlotMachine::StopWinSFX() { Stop(winSFX); }
void SlotMachine::StopWinStopSFX() { Stop(winStopSFX); }
void SlotMachine::StopMultiplySFX() { Stop(multiplySFX); }
void SlotMachine::StopScatterSFX() { Stop(scatterHitSFX); }
void SlotMachine::StopExtraSFX() { Stop(extraSFX); }
void SlotMachine::StopStickySFX() { Stop(stickySFX); }
void SlotMachine::StopRespinSFX() { Stop(respinSFX); }
void SlotMachine::StopBucksSFX() { Stop(bucksSFX); }

}  // namespace lumora
