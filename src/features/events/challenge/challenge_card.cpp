/*
 * Runs the two tappable objects of the pack-opening scene: the closed pack and the cards that lie
 * in it. Both use their collider as the gate for taps: a tap counts while the collider is enabled,
 * and an accepted tap disables it before the listener is called. The pack opens its gate in
 * `Init`, while a card waits for `EnableCollider`. A tapped card starts its animation, which
 * reports back through `CardFlipped`.
 */
#include "features/events/challenge/challenge_card.h"

#include "app/core/lumora.h"
#include "app/core/model/lm_model.h"
#include "features/events/challenge/challenge_scene.h"
#include "framework/text/string_util.h"
#include "platform/animation/animator.h"
#include "platform/physics/collider.h"
#include "platform/render/sprite.h"
#include "platform/render/world_text.h"
#include "platform/templates/binder.h"

namespace lumora {
namespace {

using CardData = ChallengeModel::CardData;

constexpr const char* kSelect = "Select";

ChallengeModel& Challenges() { return Lumora::Instance().Model->Challenge; }

void SetPicture(const Ref<Sprite>& sprite, const ChallengeCardSprite* pictures,
                Picture ChallengeCardSprite::* which) {
  sprite->picture = pictures ? pictures->*which : Picture();
}

}  // namespace

void ChallengeCardSprite::Bind(Binder& b) {
  b.Field("type", type);
  b.Field("origin", origin);
  b.Field("left", left);
  b.Field("right", right);
}

// ---- A card

LUMORA_COMPONENT(ChallengeCard);

void ChallengeCard::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_valueText", _valueText);
  b.Field("_coin", _coin);
  b.Field("_gem", _gem);
  b.Field("_dailyspin", _dailyspin);
  b.Field("_normalEffect", _normalEffect);
  b.Field("_highEffect", _highEffect);
  b.Field("_backs", _backs);
  b.Handler("CardFlipped", &ChallengeCard::CardFlipped);
}

void ChallengeCard::OnCreate() {
  _anim = GetNode().Get<Animator>();
  _coll = GetNode().Get<Collider>();
  // Closed until the scene calls `EnableCollider`, so a card cannot be turned while the pack is
  // still opening.
  _coll->SetEnabled(false);
  _anim->ResetTrigger(kSelect);
}

void ChallengeCard::Init(std::optional<CardData> card, Listener onSelect, Listener onFlipped) {
  _onSelect = std::move(onSelect);
  _onFlipped = std::move(onFlipped);
  _normalEffect->SetActive(false);
  _highEffect->SetActive(false);
  // The pack holds a card for each place; a place without one stays empty.
  SetNodeActive(card.has_value());
  // The effects and both listeners are already reset by now, so an empty place keeps nothing from
  // an earlier `Init`.
  if (!card) return;
  UpdateFront(*card);
  UpdateBack(Challenges().PackType);
  UpdateText(*card);
}

void ChallengeCard::UpdateFront(const CardData& card) {
  _coin->SetActive(false);
  _gem->SetActive(false);
  _dailyspin->SetActive(false);
  if (card.type == CardData::GEM_HIGH || card.type == CardData::GEM_LOW) _gem->SetActive(true);
  if (card.type == CardData::COIN_HIGH || card.type == CardData::COIN_LOW) _coin->SetActive(true);
  if (card.type == CardData::DAILYSPIN) _dailyspin->SetActive(true);
  // `OnTap` picks the effect by this flag and the scene picks the sound, so it has to be set
  // before the card can be tapped. A daily spin counts as not high.
  IsHigh = card.type == CardData::GEM_HIGH || card.type == CardData::COIN_HIGH;
}

void ChallengeCard::UpdateBack(PackType grade) {
  for (size_t i = 0; i < _backs.size(); ++i) {
    // Grades count from 1 and the list from 0: grade 2 shows `_backs[1]` and hides the others.
    // Grade 0, or one past the list, hides them all.
    _backs[i]->SetActive(static_cast<int>(grade) == static_cast<int>(i) + 1);
  }
}

void ChallengeCard::UpdateText(const CardData& card) {
  _valueText->SetText(card.type == CardData::DAILYSPIN ? "Daily\nSpin"
                                                       : StringUtil::ToComma(card.amount));
}

void ChallengeCard::EnableCollider() { _coll->SetEnabled(true); }

// The collider is null until `OnCreate` has run; until then the card refuses clicks.
bool ChallengeCard::AcceptsClicks() const { return _coll && _coll->IsEnabled(); }

void ChallengeCard::OnTap() {
  if (!_coll->IsEnabled()) return;
  _highEffect->SetActive(IsHigh);
  _normalEffect->SetActive(!IsHigh);
  _anim->SetTrigger(kSelect);
  // Closed before the listener runs, so a second tap can neither restart the flip nor call the
  // listener again.
  _coll->SetEnabled(false);
  _onSelect.CallOnce(*this);
}

void ChallengeCard::CardFlipped() { _onFlipped.CallOnce(*this); }

// ---- The pack

LUMORA_COMPONENT(ChallengeCardPack);

void ChallengeCardPack::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_cardLeft", _cardLeft);
  b.Field("_cardRight", _cardRight);
  b.Field("_cardLeftAdd", _cardLeftAdd);
  b.Field("_cardRightAdd", _cardRightAdd);
}

void ChallengeCardPack::OnCreate() {
  _coll = GetNode().Get<Collider>();
  _coll->SetEnabled(false);
}

void ChallengeCardPack::Init(ChallengeScene& parent, Callback<> callback) {
  _parent = &parent;
  _coll->SetEnabled(true);
  _cb = std::move(callback);
  // Null for a grade without pictures; `SetPicture` then puts an empty picture on all four
  // sprites.
  const ChallengeCardSprite* pictures = parent.FindSprites(Challenges().PackType);
  SetPicture(_cardLeft, pictures, &ChallengeCardSprite::left);
  SetPicture(_cardLeftAdd, pictures, &ChallengeCardSprite::left);
  SetPicture(_cardRight, pictures, &ChallengeCardSprite::right);
  SetPicture(_cardRightAdd, pictures, &ChallengeCardSprite::right);
}

bool ChallengeCardPack::AcceptsClicks() const { return _coll && _coll->IsEnabled(); }

void ChallengeCardPack::OnTap() {
  if (!_coll->IsEnabled()) return;
  _coll->SetEnabled(false);
  _cb.CallOnce();
}

}  // namespace lumora
