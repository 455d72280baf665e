/*
 * Shows one bonus either as active, with particles, or as waiting, with a countdown. `Open` stores
 * the info, and `UpdateItem` draws the state from it and passes it on to the button. `Close` stops
 * the countdown and the particles, whichever of them was in use.
 */
#include "features/bonus/hub/bonus_main_item.h"

#include "account/common/countdown_label.h"
#include "features/bonus/hub/bonus_main_button.h"
#include "platform/animation/animator.h"
#include "platform/animation/particle_emitter.h"
#include "platform/templates/binder.h"

namespace lumora {

LUMORA_COMPONENT(BonusMainItem);

void BonusMainItem::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_remainTimeText", _remainTimeText);
  b.Field("_popupButton", _popupButton);
  b.Field("_particle", _particle);
}

void BonusMainItem::OnCreate() { _animator = GetNode().Get<Animator>(); }

void BonusMainItem::Open(RemainTimeType type, BonusInfo info) {
  _type = type;
  _info = std::move(info);
  UpdateItem(_info.claimable);
}

void BonusMainItem::Close() {
  _remainTimeText->Stop();
  InacitvieItemParticle();
}

void BonusMainItem::UpdateItem(bool isActivate) {
  UpdateAnimator(isActivate);
  if (isActivate) {
    ActivateItemParticle();
  } else {
    // Started only for a bonus that cannot be collected yet; an active one leaves the label alone.
    _remainTimeText->Start(_type, _info.remainSeconds);
  }
  _popupButton->SetInfo(_info);
  _isActive = isActivate;
}

void BonusMainItem::UpdateAnimator(bool isActivate) { _animator->SetBool("active", isActivate); }

bool BonusMainItem::ShowsParticle() const {
  // Covers both an item without particles and one whose particle node is hidden in the scene;
  // neither is played or cleared.
  return _particle && _particle->GetNode().IsActiveInScene();
}

void BonusMainItem::ActivateItemParticle() {
  if (ShowsParticle()) _particle->Play();
}

void BonusMainItem::InacitvieItemParticle() {
  if (ShowsParticle()) _particle->StopAndClear();
}

}  // namespace lumora
