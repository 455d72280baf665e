/*
 * Runs the gem hub: its balance, sounds, music and the way it opens and closes. Ready subscribes
 * to the player's gems, and OpenAction shows the current amount and changes the music. IsBack
 * links the hub with its games: it is set on leaving for one or returning from one, and it selects
 * the animation in both directions.
 */
#include "features/minigames/gem_exchange/gem_exchange_popup.h"

#include <algorithm>

#include "app/framework/counters/number_count.h"
#include "app/net/user/user.h"
#include "features/minigames/gem_exchange/gem_exchange_entry.h"
#include "features/minigames/gem_exchange/gem_exchange_popup_animator.h"
#include "framework/sound/sound_manager.h"
#include "platform/templates/binder.h"
#include "platform/ui/button.h"

namespace lumora {

LUMORA_COMPONENT(GemExchangePopup);

void GemExchangePopup::Bind(Binder& b) {
  CustomPopup::Bind(b);
  b.Field("_items", _items);
  b.Field("_gemText", _gemText);
  b.Field("_luckyballButton", _luckyballButton);
  b.Field("_sfxPopupOpen", _sfxPopupOpen);
  b.Field("_sfxMouseOver", _sfxMouseOver);
  b.Field("_sfxClickBackButton", _sfxClickBackButton);
  b.Field("_bgm", _bgm);
  b.Handler("PlayBackButtonSound", &GemExchangePopup::PlayBackButtonSound);
}

void GemExchangePopup::OnCreate() {
  CustomPopup::OnCreate();
  for (const Ref<Node>& item : _items) {
    if (const Ref<GemExchangeButonEvent> entry = item->Get<GemExchangeButonEvent>()) {
      entry->OnEnter.Subscribe(
          this, [this](const PointerEvent&) { SoundManager::Instance().PlayFX(_sfxMouseOver); });
    }
  }
}

Routine GemExchangePopup::Ready() {
  co_await NextFrame();
  // Dropping the earlier subscription first keeps a repeated Ready from updating the counter twice
  // per change.
  User::Me().Gem.Unsubscribe(this);
  User::Me().Gem.Subscribe(this, &GemExchangePopup::UpdateGem);
  _isReady = true;
}

void GemExchangePopup::OpenAction() {
  TellAnimator();
  CustomPopup::OpenAction();
  SoundManager::Instance().PlayFX(_sfxPopupOpen);
  SoundManager::Instance().ChangeBGM(_bgm);
  m_playsMusic = true;
  UpdateGem(User::Me().Gem.Get());
}

// Only the hub's own animator can skip the opening; with another one the usual animation plays.
void GemExchangePopup::PlayOpenAnim() {
  if (const Ref<GemExchangePopupAnimator> animator = _anim.As<GemExchangePopupAnimator>()) {
    animator->PlayOpen(IsBack);
  } else {
    CustomPopup::PlayOpenAnim();
  }
}

void GemExchangePopup::OnButtonClose() {
  // The close button leaves the hub without going to a game, so the flag is cleared before the
  // animator reads it.
  IsBack = false;
  TellAnimator();
  Close();
}

void GemExchangePopup::CloseAction() {
  // The exchange clears the flag as it reads it, so the music is restored once per opening, and
  // not at all if the hub was never opened.
  if (std::exchange(m_playsMusic, false)) SoundManager::Instance().RestoredBGM();
  TellAnimator();
  CustomPopup::CloseAction();
}

void GemExchangePopup::PlayBackButtonSound() {
  SoundManager::Instance().PlayFX(_sfxClickBackButton);
}

void GemExchangePopup::UpdateGem(int gems) { _gemText->SetNumber(std::max(gems, 0), true); }

void GemExchangePopup::TellAnimator() {
  if (_anim) _anim->SetBool("isBack", IsBack);
}

}  // namespace lumora
