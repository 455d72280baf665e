/*
 * Runs the popup in which the player chooses a free-spin run; the other two popups are only
 * registered here. Init darkens the button lights, hands the choice and its callbacks to the base
 * popup and starts the popup's own music. ShowPick marks the chosen button and locks the rest, and
 * OnClosing fades the music out.
 */
#include "games/slot101/slot101_popups.h"

#include "framework/sound/sound_manager.h"
#include "platform/animation/animator.h"
#include "platform/animation/particle_emitter.h"
#include "platform/templates/binder.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

constexpr char kLight[] = "Particle_Light";
constexpr char kDisabled[] = "Disabled";

Ref<Node> LightOf(const Ref<Node>& button) { return button ? button->Find(kLight) : nullptr; }

}  // namespace

LUMORA_COMPONENT(Slot101_FreespinPopup);
LUMORA_COMPONENT(Slot101_FreespinMorePopup);
LUMORA_COMPONENT(Slot101_FreeSpinResultPopup);

void Slot101_FreespinPopup::Bind(Binder& b) {
  AnsweredChoicePopup::Bind(b);
  b.Field("PickBGM", PickBGM);
  b.Field("PickClickSFX", PickClickSFX);
}

void Slot101_FreespinPopup::Init(int defaultChoice, Callback<int> onChoice, float autoCloseDelay,
                                 CloseCallback onCloseCallback) {
  // Darkened before the base class opens the popup, so no button looks picked at the start.
  for (const Ref<Node>& button : m_Buttons) {
    if (const Ref<Node> light = LightOf(button)) light->SetActive(false);
  }
  AnsweredChoicePopup::Init(defaultChoice, std::move(onChoice), autoCloseDelay,
                            std::move(onCloseCallback));
  SoundManager::Instance().PlayBGM(PickBGM);
}

void Slot101_FreespinPopup::ShowPick(int choice) {
  PlaySFX(PickClickSFX);
  for (int i = 0; i < std::ssize(m_Buttons); ++i) {
    const Ref<Node>& button = m_Buttons[i];
    if (!button) continue;
    // Choices count from 1 and buttons from 0: choice 2 lights m_Buttons[1] and disables the
    // buttons at 0 and 2.
    if (i + 1 == choice) {
      if (const Ref<Node> light = LightOf(button)) {
        light->SetActive(true);
        if (const Ref<ParticleEmitter> particles = light->Get<ParticleEmitter>()) particles->Play();
      }
      continue;
    }
    if (const Ref<Animator> animator = button->Get<Animator>()) animator->Play(kDisabled);
    SetButtonUsable(button, false);
  }
}

void Slot101_FreespinPopup::OnClosing() {
  SoundManager::Instance().StopBGM(/*fadeOut=*/true, kMusicFadeOut);
}

}  // namespace lumora
