/*
 * Runs the scene displays around the reels: win digits, highlight panel, guardian, jackpot board,
 * golden looks and golden notice. Both golden displays read the one table held by Slot74 and do
 * nothing while it has none, so the machine must have its table for the bet before they are
 * refreshed. A stopped wild is handed to the machine from here, while the guardian plays whatever
 * state it is given. Shared references are checked before use, so a template without an optional
 * part loses only that part's effect.
 */
#include "games/slot74/slot74_displays.h"

#include "games/slot74/slot74.h"
#include "games/slot74/slot74_rules.h"
#include "platform/animation/animator.h"
#include "platform/animation/particle_emitter.h"
#include "platform/input/input.h"
#include "platform/render/sprite.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "slot/app/screen/slot_ui.h"
#include "slot/kit/displays/sprite_digits.h"

namespace lumora {

LUMORA_COMPONENT(Slot74_SpriteNumberCount);
LUMORA_COMPONENT(Slot74_InstantWinCoinHUD);
LUMORA_COMPONENT(Slot74_HighlightPannel);
LUMORA_COMPONENT(Slot74_ResolutionLocalPosition);
LUMORA_COMPONENT(Slot74_SkeletonResetAnimation);
LUMORA_COMPONENT(Slot74_WildSymbolTrigger);
LUMORA_COMPONENT(Slot74_Center);
LUMORA_COMPONENT(Slot74_AfterImage);
LUMORA_COMPONENT(Slot74_GoldenSymbol);
LUMORA_COMPONENT(Slot74_JackpotUI);
LUMORA_COMPONENT(Slot74_Top);
LUMORA_COMPONENT(Slot74_MachineUI);
LUMORA_COMPONENT(Slot74_SymbolIcon);
LUMORA_COMPONENT(Slot74_GoldenSymbolNotice);

// ---- The instant win

void Slot74_InstantWinCoinHUD::ShowInstantWinCoins(Coins coins, float durationTime) {
  // Ends the wait of an earlier ShowAnimation, which would otherwise hide the text in the middle
  // of this win's count.
  StopAllRoutines();
  if (m_InstantWinCoinsText) {
    m_InstantWinCoinsText->duration = durationTime;
    m_InstantWinCoinsText->GetNode().SetActive(true);
    m_InstantWinCoinsText->SetNumber(static_cast<int64_t>(coins), true);
  }
  StartRoutine(ShowAnimation(durationTime));
}

// The tween runs from kPopFrom up to the scale the node has when it starts. An earlier pop is
// therefore killed and the scale put back to 1 first, or an interrupted pop would leave a smaller
// size as the new goal. The pop runs inside the wait and adds nothing to it: with a durationTime
// of 2 and a delayTime of 0.5, the text goes after 2.5 s.
Routine Slot74_InstantWinCoinHUD::ShowAnimation(float durationTime) {
  Node& node = GetNode();
  KillTweens(node);
  node.SetLocalScale({1, 1, 1});
  ScaleTo(Ref<Node>(&node), Vec3{kPopFrom, kPopFrom, 1}, kPopSeconds).From().Ease(Ease::OutBack);
  co_await Seconds(durationTime + delayTime);
  if (m_InstantWinCoinsText) m_InstantWinCoinsText->GetNode().SetActive(false);
}

void Slot74_InstantWinCoinHUD::HideInstantWinCoinsText() {
  StopAllRoutines();
  if (!m_InstantWinCoinsText) return;
  m_InstantWinCoinsText->SetNumber(0, false);
  m_InstantWinCoinsText->GetNode().SetActive(false);
}

// ---- The highlight panel

void Slot74_HighlightPannel::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("color", color);
  b.Field("durationShow", durationShow);
  b.Field("durationHide", durationHide);
}

// Starts from the panel's own colour at alpha 0, so the first Show changes only the alpha and does
// not drift in from another tint.
void Slot74_HighlightPannel::OnCreate() {
  m_sprite = GetNode().Get<Sprite>();
  if (!m_sprite) return;
  m_sprite->SetEnabled(false);
  m_sprite->color = color.WithAlpha(0);
}

// The fade that Hide starts is killed before the colour tween begins, so the two never pull at the
// alpha together. The panel ends at the alpha of `color`, 0.5 unless the template sets another.
void Slot74_HighlightPannel::Show() {
  Hide();
  if (!m_sprite) return;
  KillTweens(m_sprite);
  m_sprite->SetEnabled(true);
  ColorTo(m_sprite, color, durationShow).Ease(Ease::Linear);
}

void Slot74_HighlightPannel::Hide() {
  if (!m_sprite) return;
  KillTweens(m_sprite);
  FadeTo(m_sprite, 0, durationHide).Ease(Ease::Linear);
}

// ---- The position by the screen's shape

void Slot74_ResolutionLocalPosition::ScaleCondition::Bind(Binder& b) {
  b.Field("resolution", resolution);
  b.Field("comparison", comparison);
  b.Field("targetLocalPosition", targetLocalPosition);
}

void Slot74_ResolutionLocalPosition::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_conditions", _conditions);
  b.Field("_originLocalPosition", _originLocalPosition);
}

// The immediate notification places the object at once, without waiting for the screen to change.
void Slot74_ResolutionLocalPosition::OnStart() {
  ResolutionDetecter::Instance().AddListener(
      {this,
       [this](ScreenResolution resolution, float ratio) { UpdateResolution(resolution, ratio); }},
      /*notifyImmediately=*/true);
}

// Both arguments are ignored and the detecter is asked directly, so a notification and a forced
// update give the same place. The order of `_conditions` matters: a narrow condition must stand
// before a broader one that also holds.
void Slot74_ResolutionLocalPosition::UpdateResolution(ScreenResolution /*resolution*/,
                                                      float /*ratio*/) {
  const ResolutionDetecter& detecter = ResolutionDetecter::Instance();
  for (const ScaleCondition& condition : _conditions) {
    if (detecter.CheckResolution(condition.resolution, condition.comparison)) {
      UpdateObjects(condition);
      return;
    }
  }
  GetNode().SetLocalPosition(_originLocalPosition);
}

void Slot74_ResolutionLocalPosition::UpdateObjects(const ScaleCondition& condition) {
  GetNode().SetLocalPosition(condition.targetLocalPosition);
}

void Slot74_ResolutionLocalPosition::UpdateResolutionForce() {
  const ResolutionDetecter& detecter = ResolutionDetecter::Instance();
  UpdateResolution(detecter.Current(), detecter.ScrenRatio());
  _isInit = true;
}

void Slot74_ResolutionLocalPosition::OnFrame() {
  if (Input::KeyWentDown(Key::Escape)) UpdateResolutionForce();
}

// The listener captures `this`, so it must be gone before the component is.
void Slot74_ResolutionLocalPosition::OnDestroy() {
  ResolutionDetecter::Instance().RemoveListener(this);
}

// ---- The skeleton that starts again

void Slot74_SkeletonResetAnimation::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_type", _type);
  b.Field("_animName", _animName);
  b.Field("_loop", _loop);
}

void Slot74_SkeletonResetAnimation::OnCreate() { _skel = GetNode().Get<Skeleton>(); }

// Clearing the tracks alone would leave the last pose standing, hence the setup pose. Advancing by
// 0 applies the first frame now, so the old pose does not flash when the object is shown again.
// With an empty `_animName` the skeleton rests in its setup pose.
void Slot74_SkeletonResetAnimation::OnDeactivate() {
  if (!_skel) return;
  _skel->ClearTracks();
  _skel->SetToSetupPose();
  if (!_animName.empty()) _skel->Play(_animName, _loop);
  _skel->AdvanceBy(0);
}

// ---- The wild's trigger

void Slot74_WildSymbolTrigger::Bind(Binder& b) { Component::Bind(b); }

void Slot74_WildSymbolTrigger::Send(Slot74& slot, Symbol& symbol, SymbolParam /*param*/) {
  slot.MoveWildObjectInSymbol(symbol.GetNode().WorldPosition(), symbol);
}

// ---- The golden look of a placed symbol

void Slot74_GoldenSymbol::OnCreate() {
  _symbol = GetNode().Get<Symbol>();
  if (_symbol) _symbol->OnChangeReel.Subscribe(this, &Slot74_GoldenSymbol::OnChangeReel);
}

// The slot is looked up at the first placement that needs it, then kept. The look is set both
// ways: a symbol that was golden loses it when its new id is not. For example, id 1024 turns
// golden if the table says so, while 64 is given false whatever the table says.
void Slot74_GoldenSymbol::OnChangeReel(int /*reelIndex*/) {
  if (!_slot) {
    const Ref<VeskScene> scene = VeskScene::runningScene();
    if (scene) _slot = scene->GetNode().GetInChildren<Slot74>();
  }
  if (!_slot || !_symbol || !_slot->goldenSymInfo()) return;
  const int id = _symbol->ID();
  Slot74::SetGoldenLook(*_symbol, id != Slot74::SYMBOL_M1 && _slot->goldenSymInfo()->IsGolden(id));
}

// ---- The jackpot board

void Slot74_JackpotUI::OnInitSlotUI(SlotUI& slotUI) {
  blink = true;
  firstTurnRepeats = false;  // The first swap comes a single delay after set-up.
  JackpotHUD::OnInitSlotUI(slotUI);
}

// The turns stop even for a type outside the groups, such as -1 for NONE; then nothing is
// highlighted, and StopJackpotAnimation still sets the turns going again.
void Slot74_JackpotUI::StartJackpotAnimation(int jackpotType) {
  blink = false;
  if (jackpotType < 0 || jackpotType >= std::ssize(m_TierGroups)) return;
  ShowWonTier(jackpotType);
  SetJackpotState(jackpotType);
}

// The turns go on from the group on show, a whole delay later.
void Slot74_JackpotUI::StopJackpotAnimation() {
  if (highlightedTier() != kNoTier) SetJackpotState(kNoTier);
  // While the turns are running they are left alone, so a call with no jackpot held does not
  // restart their delay.
  if (!blink) ResumeTurns();
}

// ---- The guardian

void Slot74_Top::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_skel", _skel);
  b.Field("_particle", _particle);
}

void Slot74_Top::OnCreate() {
  if (!_skel) _skel = GetNode().Get<Skeleton>();
  _currentState.Subscribe(this, [this](SkelState state) { UpdateSkelAnim(state); });
  UpdateState(SkelState::Default);
  if (_particle) _particle->Clear();
}

// A repeated state is dropped, except Collect: each further spark bursts the particles and asks
// for the animation again, directly, since the state itself has not changed.
void Slot74_Top::UpdateState(SkelState state) {
  if (state == SkelState::Collect && _particle) _particle->Play();
  if (state == _currentState.Get()) {
    if (state == SkelState::Collect) UpdateSkelAnim(state);
    return;
  }
  _currentState.Set(state);
}

void Slot74_Top::UpdateSkelAnim(SkelState state) {
  if (!_skel) return;
  switch (state) {
    case SkelState::Default:
      // Forgets the last Collect, so the next one plays at once however soon it comes.
      _entry.reset();
      _skel->Loop("Default");
      break;
    case SkelState::Collect:
      // Sparks arriving close together share one animation. A second spark 0.4 s into Collect
      // leaves it running and uncounted; one at 0.7 s starts it over and raises `m_collects`.
      if (_entry && _entry->Name() == "Collect" && _entry->time < kCollectReplayAfter) return;
      _entry = _skel->Play("Collect");
      ++m_collects;
      break;
    case SkelState::Open: _skel->Play("Open"); break;
  }
}

// ---- The golden notice

void Slot74_SymbolIcon::Bind(Binder& b) {
  Component::Bind(b);
  // Holds a symbol id, since UpdateIcons passes it to IsGolden.
  b.Field("_type", _type);
  b.Field("_normalIcon", _normalIcon);
  b.Field("_goldenIcon", _goldenIcon);
}

void Slot74_SymbolIcon::ShowGoldenIcon() {
  if (_goldenIcon) _goldenIcon->SetActive(true);
  if (_normalIcon) _normalIcon->SetActive(false);
}

void Slot74_SymbolIcon::HideGoldenIcon() {
  if (_goldenIcon) _goldenIcon->SetActive(false);
  if (_normalIcon) _normalIcon->SetActive(true);
}

void Slot74_GoldenSymbolNotice::Bind(Binder& b) {
  SlotUIModule::Bind(b);
  b.Field("_iconArr", _iconArr);
  b.Field("_choiceButton", _choiceButton);
  b.Field("_choiceGraphicCast", _choiceGraphicCast);
  b.Field("_animator", _animator);
  b.Handler("OnClickBetUI", &Slot74_GoldenSymbolNotice::OnClickBetUI);
  b.Handler("OnClickChoice", &Slot74_GoldenSymbolNotice::OnClickChoice);
}

void Slot74_GoldenSymbolNotice::OnInitSlotUI(SlotUI& slotUI) {
  SlotUIModule::OnInitSlotUI(slotUI);
  _slot74 = slot.As<Slot74>();
  ChoiceAvailable(false);  // Until the base game rests.
  UpdateIcons();
}

// Opens the notice even if the player had closed it. The icons follow the machine's table and not
// `totalBet`, so that table must already be the new bet's.
void Slot74_GoldenSymbolNotice::OnBetChange(Coins totalBet) {
  SlotUIModule::OnBetChange(totalBet);
  Show();
  UpdateIcons();
}

void Slot74_GoldenSymbolNotice::Show() {
  _isOn = true;
  Play();
}

void Slot74_GoldenSymbolNotice::Hide() {
  _isOn = false;
  Play();
}

void Slot74_GoldenSymbolNotice::Play() {
  if (_animator) _animator->SetBool(ANIM_STATE_NAME, _isOn);
}

void Slot74_GoldenSymbolNotice::UpdateIcons() {
  if (!_slot74 || !_slot74->goldenSymInfo()) return;
  for (const Ref<Slot74_SymbolIcon>& icon : _iconArr) {
    if (_slot74->goldenSymInfo()->IsGolden(icon->CurrentType())) {
      icon->ShowGoldenIcon();
    } else {
      icon->HideGoldenIcon();
    }
  }
}

void Slot74_GoldenSymbolNotice::OnClickBetUI() {
  _isOn = !_isOn;
  Play();
}

void Slot74_GoldenSymbolNotice::OnClickChoice() {
  // The routine belongs to the machine, so it does not depend on this notice staying active. A
  // second press is harmless: the routine returns at once while the popup is open or a bet change
  // is not allowed.
  if (_slot74) _slot74->StartRoutine(_slot74->OpenBetChoicePopup(false));
}

void Slot74_GoldenSymbolNotice::ChoiceAvailable(bool available) {
  if (_choiceButton) _choiceButton->SetInteractable(available);
  if (_choiceGraphicCast) _choiceGraphicCast->SetActive(available);
}

void Slot74_GoldenSymbolNotice::OnFreespinActive(bool value) {
  SlotUIModule::OnFreespinActive(value);
  ChoiceAvailable(!value);
}

void Slot74_GoldenSymbolNotice::FreeSpinIdleState() {
  SlotUIModule::FreeSpinIdleState();
  ChoiceAvailable(false);
}

void Slot74_GoldenSymbolNotice::NormalIdleState() {
  SlotUIModule::NormalIdleState();
  UpdateIcons();  // Also those of the bet that the game entered with.
  ChoiceAvailable(true);
}

// NormalIdleState gives the choice button back but does not reopen the notice; that takes a bet
// change or the player's click.
void Slot74_GoldenSymbolNotice::SpinStateFromIdle() {
  SlotUIModule::SpinStateFromIdle();
  Hide();
  ChoiceAvailable(false);
}

}  // namespace lumora
