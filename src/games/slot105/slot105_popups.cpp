/*
 * Runs the showing, picking and closing of the free-spin choice, and the closing of the run's
 * result popup. `Reset` shows the intro and starts `Waiting`, which later swaps it for the waiting
 * loop. A pick hides that loop and plays the animation and effect at the pick's place in two
 * parallel lists. Both `OnClosing` overrides put the shown objects away, and the result popup's
 * then starts its outro.
 */
#include "games/slot105/slot105_popups.h"

#include "framework/sound/sound_manager.h"
#include "platform/animation/particle_emitter.h"
#include "platform/animation/skeleton.h"
#include "platform/templates/binder.h"
#include "slot/kit/displays/showing.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {

LUMORA_COMPONENT(Slot105_FreespinPopup);
LUMORA_COMPONENT(Slot105_FreespinsResultPopup);
LUMORA_COMPONENT(Slot105_RespinPopup);
LUMORA_COMPONENT(Slot105_ReelLayout);

void Slot105_FreespinPopup::Bind(Binder& b) {
  AnsweredChoicePopup::Bind(b);
  b.Field("sfxSelectionShow", sfxSelectionShow);
  b.Field("sfxSelecting", sfxSelecting);
  b.Field("sfxSelected", sfxSelected);
  b.Field("loopWaiting", loopWaiting);
  b.Field("saIntro", saIntro);
  b.Field("saChoose", saChoose);
  b.Field("psChoose", psChoose);
  b.Field("psSnowBG", psSnowBG);
}

void Slot105_FreespinPopup::HideAll() {
  if (loopWaiting) loopWaiting->SetActive(false);
  for (const Ref<Skeleton>& animation : saChoose) ShowOf(animation, false);
  for (const Ref<ParticleEmitter>& effect : psChoose) ShowOf(effect, false);
}

// Shows again what `OnClosing` hid and hides what an earlier pick left on, so one popup object can
// be shown repeatedly.
void Slot105_FreespinPopup::Reset(int defaultChoice, Callback<int> onChoiceCallback,
                                  float /*autoCloseDelay*/, CloseCallback onCloseCallback) {
  ShowOf(saIntro, true);
  ShowOf(psSnowBG, true);
  if (psSnowBG) psSnowBG->Play();
  HideAll();
  SetButtons(true);
  Init(defaultChoice, std::move(onChoiceCallback), kAutoCloseDelay, std::move(onCloseCallback));
  StartRoutine(Waiting());
}

Routine Slot105_FreespinPopup::Waiting() {
  // The two waits add up to 1.5 + 0.86 = 2.36 s, the same sum that `GetStyle` gives as
  // `spaceAfter`, so the space key starts to pick as the loop appears.
  co_await Seconds(kSelectionShowAfter);
  PlaySFX(sfxSelectionShow);
  co_await Seconds(kLoopAfterSound);
  ShowOf(saIntro, false);
  // Also after a pick made before then: the waiting loop comes over it.
  if (loopWaiting) loopWaiting->SetActive(true);
}

void Slot105_FreespinPopup::SetButtons(bool interactable) {
  for (const Ref<Node>& button : m_Buttons) {
    if (button) button->SetActive(interactable);
  }
}

void Slot105_FreespinPopup::ShowPick(int choice) {
  if (loopWaiting) loopWaiting->SetActive(false);
  PlaySFX(sfxSelecting);
  // Choices count from 1, so choice 5 reads entry 4. A choice outside the list still stops the
  // loop and plays the sound, but shows no animation.
  const int index = choice - 1;
  if (index < 0 || index >= std::ssize(saChoose)) return;
  if (const Ref<Skeleton>& animation = saChoose[index]) {
    // The pose is put back while the skeleton is still hidden, so it does not appear in the pose
    // an earlier showing left.
    animation->SetToSetupPose();
    animation->AdvanceBy(0);
    ShowOf(animation, true);
  }
  if (index < std::ssize(psChoose) && psChoose[index]) {
    ShowOf(psChoose[index], true);
    psChoose[index]->Play();
    // Runs beside the pick, so `ShowPick` returns at once; the effect's 1.5 s end within the 2.7 s
    // for which the pick is shown.
    StartRoutine(EffectOf(psChoose[index]));
  }
}

Routine Slot105_FreespinPopup::EffectOf(Ref<ParticleEmitter> effect) {
  co_await Seconds(kEffectFor);
  PlaySFX(sfxSelected);
  if (effect) {
    effect->Stop();
    ShowOf(effect, false);
  }
}

void Slot105_FreespinPopup::OnClosing() {
  SetButtons(false);
  if (psSnowBG) psSnowBG->StopAndClear();
  ShowOf(psSnowBG, false);
  ShowOf(saIntro, false);
  HideAll();
  if (!HasHandedOn()) SoundManager::Instance().StopBGM(/*fadeOut=*/true, kMusicFadeOut);
}

void Slot105_FreespinsResultPopup::Bind(Binder& b) {
  ResultPopup::Bind(b);
  b.Field("saOutro", saOutro);
  b.Handler("onCollect", &Slot105_FreespinsResultPopup::Close);
  b.Handler("onCheck", &Slot105_FreespinsResultPopup::onCheck);
}

void Slot105_FreespinsResultPopup::OnClosing() {
  HideButtons();
  if (m_Skeleton) {
    // Tracks go first, since one still playing would pose the skeleton again after the reset.
    m_Skeleton->ClearTracks();
    m_Skeleton->SetToSetupPose();
  }
  ShowOf(saOutro, true);
  if (saOutro) saOutro->Play("outro");
}

// Only waits; `OnClosing` starts the animation that fills this time.
Routine Slot105_FreespinsResultPopup::Outro() { co_await Seconds(kOutro); }

}  // namespace lumora
