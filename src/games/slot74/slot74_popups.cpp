/*
 * Drives the popups of the slot machine: the pick of free spins, the retrigger, the run's result,
 * the jackpot and the bet choice. Where a popup has a selection or skin of its own, Init() sets it
 * before the base popup's Init() gets the timer. A free-spin pick travels from the item's button
 * through OnClick() to the start popup, which keeps the first selection, disables the other items
 * and closes after a delay; Close() then reports the kind and the spins. What one showing leaves
 * behind is cleared in Init(), Close() or OnDeactivate().
 */
#include "games/slot74/slot74_popups.h"

#include "app/core/constants.h"
#include "framework/sound/sound_manager.h"
#include "platform/animation/particle_emitter.h"
#include "platform/scene/clock.h"
#include "platform/templates/binder.h"
#include "platform/ui/button.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

// The item in front of the others once picked.
constexpr int kPickedSibling = 4;
// Seconds from the jackpot popup's Init() to its particles.
constexpr float kParticlesAfter = 0.5f;

void PlayCommonClose() { SoundManager::Instance().PlayFX(Constants::Sound::COMMON_CLOSE); }

}  // namespace

LUMORA_COMPONENT(Slot74_FreeSpinPickItem);
LUMORA_COMPONENT(Slot74_FreeSpinStartPopup);
LUMORA_COMPONENT(Slot74_FreeSpinRetriggerPopup);
LUMORA_COMPONENT(Slot74_FreeSpinEndPopup);
LUMORA_COMPONENT(Slot74_JackpotPopup);
LUMORA_COMPONENT(Slot74_BetChoicePopup);

// ---- The pick items

void Slot74_FreeSpinPickItem::Bind(Binder& b) { Component::Bind(b); }

void Slot74_FreeSpinPickItem::OnCreate() {
  // The search includes inactive nodes, so a hidden item still finds its button. Without a button
  // `_skel` stays null too, which is why the other methods check both.
  _button = GetNode().GetInChildren<Button>(Inactive::Include);
  if (_button) {
    _skel = _button->GetNode().GetInChildren<Skeleton>(Inactive::Include);
    _button->onClick.Subscribe(this, [this] { OnClick(); });
  }
}

void Slot74_FreeSpinPickItem::Init(Slot74_FreeSpinStartPopup& parent, int index, int count,
                                   Picked callback) {
  _parent = Ref<Slot74_FreeSpinStartPopup>(&parent);
  _index = index;
  _count = count;
  _callback = std::move(callback);
}

void Slot74_FreeSpinPickItem::OnClick() {
  if (_isClicked) return;
  // Set before the callback runs and lowered only by ResetItem(), so a second click changes
  // nothing.
  _isClicked = true;
  GetNode().SetSiblingIndex(kPickedSibling);
  if (_skel) _skel->Play("Select");
  if (_callback) _callback(_index, _count);
}

void Slot74_FreeSpinPickItem::ButtonDisable() {
  if (_button) _button->SetEnabled(false);
  if (_skel) _skel->Play("Disable");
}

// Separate from ButtonDisable(): this leaves the button enabled and plays no animation.
// UpdateButtons() uses it for kinds that the bet does not open.
void Slot74_FreeSpinPickItem::ButtonInteractable(bool interactable) {
  if (_button) _button->SetInteractable(interactable);
}

bool Slot74_FreeSpinPickItem::IsEnabled() const { return _button && _button->IsEnabled(); }

void Slot74_FreeSpinPickItem::ResetItem() {
  _isClicked = false;
  ButtonInteractable(true);
  if (_button) _button->SetEnabled(true);
}

void Slot74_FreeSpinPickItem::PlayIntro() {
  if (!_skel) return;
  // The tracks and the pose are cleared first, so nothing of an earlier "Select" or "Disable"
  // mixes into the intro.
  _skel->ClearTracks();
  _skel->SetToSetupPose();
  _skel->Play("Intro");
}

void Slot74_FreeSpinPickItem::OnIntro() {
  PlayIntro();
  if (_skel) _skel->AdvanceBy(0);
}

// Rewinds to the intro on the way out, so the item does not come back in its picked or disabled
// look.
void Slot74_FreeSpinPickItem::OnDeactivate() { PlayIntro(); }

// ---- The start popup

void Slot74_FreeSpinStartPopup::Bind(Binder& b) {
  GamePopup::Bind(b);
  b.Field("_sfxFreeStartPick", _sfxFreeStartPick);
}

void Slot74_FreeSpinStartPopup::OnCreate() {
  GamePopup::OnCreate();
  // The list is taken once, so the index of an item holds even after a pick moves its node among
  // its siblings.
  _items = GetNode().GetAllInChildren<Slot74_FreeSpinPickItem>(Inactive::Include);
  for (int i = 0; i < std::ssize(_items); ++i) {
    _items[i]->Init(*this, i, SpinsOfItem(i),
                    [this](int index, int count) { OnClickButton(index, count); });
  }
}

void Slot74_FreeSpinStartPopup::Init(Coins totalBet, const Slot74_GoldenSymbolInfo& symbolInfo,
                                     int /*count*/, float autoCloseDelay, Picked onCloseCallback) {
  // Must come before UpdateButtons(): ResetItem() makes every button interactable, and
  // UpdateButtons() then narrows that to the open kinds.
  ResetItems();
  UpdateButtons(totalBet, symbolInfo);
  _onCloseCallback = std::move(onCloseCallback);
  _reported = false;
  // The base gets the timer but no callback, because Close() reports with the kind and the spins
  // added.
  GamePopup::Init(autoCloseDelay);
  EnableSpace();
}

void Slot74_FreeSpinStartPopup::Init(float autoCloseDelay, CloseCallback onCloseCallback) {
  Init(0, Slot74_GoldenSymbolInfo::At(0), kDefaultCount, autoCloseDelay,
       [onCloseCallback](CloseType type, int, int) { onCloseCallback(type); });
}

void Slot74_FreeSpinStartPopup::ResetItems() {
  for (const Ref<Slot74_FreeSpinPickItem>& item : _items) item->ResetItem();
  _selectedIndex = -1;
  _selectedCount = -1;
  _currentT = 0;
}

// Only the kinds whose golden symbol the bet shows can be picked.
void Slot74_FreeSpinStartPopup::UpdateButtons(Coins /*totalBet*/,
                                              const Slot74_GoldenSymbolInfo& symbolInfo) {
  // All go off first, then each listed symbol turns its items on. A symbol listed twice does no
  // harm, and an empty list leaves nothing to pick.
  for (const Ref<Slot74_FreeSpinPickItem>& item : _items) item->ButtonInteractable(false);
  for (const int id : symbolInfo.GoldenSymbolList()) {
    for (int i = 0; i < std::ssize(_items) && i < ITEMS_LENGTH; ++i) {
      if (GoldenSymbolOfItem(i) == id) _items[i]->ButtonInteractable(true);
    }
  }
}

void Slot74_FreeSpinStartPopup::OnClickButton(int index, int count) {
  // The first pick wins; the selection stays until ResetItems() sets it back to -1.
  if (_selectedIndex >= 0) return;
  PlaySFX(_sfxFreeStartPick);
  _selectedIndex = index;
  _selectedCount = count;
  DisableItems(index);
  StartRoutine(DelayCoroutine(kCloseAfterPick));
}

void Slot74_FreeSpinStartPopup::DisableItems(int index) {
  for (const Ref<Slot74_FreeSpinPickItem>& item : _items) {
    // Skips the picked item, and items already disabled, so "Disable" does not start over on them.
    // Kinds that were merely not interactable are disabled here as well.
    if (item->Index() != index && item->IsEnabled()) item->ButtonDisable();
  }
}

Routine Slot74_FreeSpinStartPopup::DelayCoroutine(float seconds) {
  co_await Seconds(seconds);
  Close();
}

// The pick is reported once, with the 15 spins where nothing was picked.
void Slot74_FreeSpinStartPopup::Close() {
  // While locked, the call goes to the base alone: nothing is reported and the selection stays.
  if (IsLocked()) {
    GamePopup::Close();
    return;
  }
  GamePopup::Close();
  if (_reported) return;
  // Raised before the callback, so a Close() made from inside it cannot report again. Init()
  // lowers it for the next showing.
  _reported = true;
  const bool picked = _selectedIndex >= 0;
  if (_onCloseCallback) {
    // With item 2 picked, this passes FreeKindOfItem(2) and that item's spins; with
    // `_selectedIndex` at -1, it passes kind 5 and 15 spins.
    _onCloseCallback(m_CloseType, picked ? FreeKindOfItem(_selectedIndex) : kDefaultChoice,
                     picked ? _selectedCount : kDefaultCount);
  }
  // Only after the report, since this wipes the selection that the report reads.
  ResetItems();
}

// Each press adds the frame's time; held long enough, Space closes the popup.
void Slot74_FreeSpinStartPopup::onSpaceInput() {
  // The sum returns to zero only in ResetItems(). At 60 frames a second each call adds about 0.017
  // s, so some 90 calls pass the 1.5 s limit.
  _currentT += Clock::Delta();
  if (_currentT > kSpaceCloses) Close();
}

void Slot74_FreeSpinStartPopup::ActiveItem(int index) {
  if (index >= 0 && index < std::ssize(_items)) _items[index]->OnIntro();
}

// ---- The retrigger popup

void Slot74_FreeSpinRetriggerPopup::Bind(Binder& b) {
  GamePopup::Bind(b);
  b.Field("_skel", _skel);
}

void Slot74_FreeSpinRetriggerPopup::Init(int freeKind, float autoCloseDelay,
                                         CloseCallback onCloseCallback) {
  SetSkelSkin(freeKind);
  GamePopup::Init(autoCloseDelay, std::move(onCloseCallback));
}

void Slot74_FreeSpinRetriggerPopup::Init(float autoCloseDelay, CloseCallback onCloseCallback) {
  Init(0, autoCloseDelay, std::move(onCloseCallback));
}

void Slot74_FreeSpinRetriggerPopup::SetSkelSkin(int freeKind) {
  if (!_skel) return;
  // A kind without a skin keeps the current one; the pose is reset either way.
  if (const std::string_view skin = RetriggerSkinOfKind(freeKind); !skin.empty()) {
    _skel->SetSkin(skin);
  }
  _skel->SetToSetupPose();
  _skel->AdvanceBy(0);
}

void Slot74_FreeSpinRetriggerPopup::OnDeactivate() {
  GamePopup::OnDeactivate();
  if (_skel) {
    // Drops the kind's skin, so a later showing whose kind has none does not inherit it.
    _skel->SetSkin("default");
    _skel->SetToSetupPose();
  }
}

// ---- The end popup

void Slot74_FreeSpinEndPopup::Bind(Binder& b) {
  ResultPopup::Bind(b);
  b.Handler("OnClose", &Slot74_FreeSpinEndPopup::OnClose);
  b.Handler("OnShare", &Slot74_FreeSpinEndPopup::OnShare);
}

void Slot74_FreeSpinEndPopup::Init(Coins winCoin, Coins totalBet, float autoCloseDelay,
                                   CloseCallback onCloseCallback, bool /*isOk*/) {
  ResultPopup::Init(winCoin, totalBet, autoCloseDelay, std::move(onCloseCallback));
}

void Slot74_FreeSpinEndPopup::OnClose() {
  PlayCommonClose();
  Close();
}

void Slot74_FreeSpinEndPopup::OnShare() {
  PlayCommonClose();
  Share();
}

// ---- The jackpot popup

void Slot74_JackpotPopup::Bind(Binder& b) {
  JackpotWinPopup::Bind(b);
  b.Field("_partilceArr", _partilceArr);
  b.Handler("OnClose", &Slot74_JackpotPopup::OnClose);
  b.Handler("OnShare", &Slot74_JackpotPopup::OnShare);
}

void Slot74_JackpotPopup::Init(Slot74::JackpotType jackpotType, Coins winCoin, Coins /*totalBet*/,
                               float autoCloseDelay, CloseCallback onCloseCallback, bool /*isOk*/) {
  UpdateJackpotSkin(jackpotType);
  JackpotWinPopup::Init(winCoin, autoCloseDelay, std::move(onCloseCallback));
  // Runs beside the popup, so Init() returns without waiting for the delay.
  StartRoutine(ParticlesAfter(kParticlesAfter));
}

// The tier's title; its skeleton, where it has one, takes the tier's skin.
void Slot74_JackpotPopup::UpdateJackpotSkin(Slot74::JackpotType jackpotType) {
  const int tier = static_cast<int>(jackpotType);
  ShowTier(tier);
  if (!m_Skeleton) return;
  constexpr std::string_view kSkins[] = {"Grand", "Major", "Minor", "Mini"};
  // Tier 1 takes "Major". A tier outside 0 to 3 leaves the skin as it was, though the pose below
  // is still reset.
  if (tier >= 0 && tier < std::ssize(kSkins)) m_Skeleton->SetSkin(kSkins[tier]);
  m_Skeleton->SetToSetupPose();
}

Routine Slot74_JackpotPopup::ParticlesAfter(float seconds) {
  co_await Seconds(seconds);
  PlayPartilces();
}

void Slot74_JackpotPopup::PlayPartilces() {
  for (const Ref<ParticleEmitter>& particles : _partilceArr) {
    if (particles) particles->Play();
  }
}

void Slot74_JackpotPopup::StopParticles() {
  for (const Ref<ParticleEmitter>& particles : _partilceArr) {
    // Clears the particles already in the air as well, so none remain at the next showing.
    if (particles) particles->StopAndClear();
  }
}

void Slot74_JackpotPopup::OnDeactivate() {
  JackpotWinPopup::OnDeactivate();
  StopParticles();
}

void Slot74_JackpotPopup::OnClose() {
  PlayCommonClose();
  Close();
}

void Slot74_JackpotPopup::OnShare() {
  PlayCommonClose();
  Share();
}

// ---- The bet choice popup

void Slot74_BetChoicePopup::Bind(Binder& b) {
  GamePopup::Bind(b);
  b.Field("_buttonSkelArr", _buttonSkelArr);
  b.Field("_sfxBetChoicePick", _sfxBetChoicePick);
  b.Handler("OnClose", &Slot74_BetChoicePopup::OnClose);
  b.Handler("OnPick", &Slot74_BetChoicePopup::OnPick);
}

void Slot74_BetChoicePopup::Init(CloseCallback onCloseCallback,
                                 std::function<void(int)> onClickCallback, bool isEnter) {
  _isEnter = isEnter;
  // Opens the popup to a new pick; OnPick() ignores presses while this is 0 or more.
  _index = -1;
  _onClickCallback = std::move(onClickCallback);
  GamePopup::Init(BET_CHOICE_AUTO_CLOSE_TIME, std::move(onCloseCallback));
}

// The delay passed in is ignored: the popup keeps its own 60 s, and a pick is reported to no one.
void Slot74_BetChoicePopup::Init(float /*autoCloseDelay*/, CloseCallback onCloseCallback) {
  Init(std::move(onCloseCallback), {}, false);
}

void Slot74_BetChoicePopup::OnClose() {
  PlayCommonClose();
  Close();
}

void Slot74_BetChoicePopup::OnPick(int index) {
  if (_index >= 0 || IsLocked()) return;
  _index = index;
  PlaySFX(_sfxBetChoicePick);
  // An index without a skeleton skips only the animation; the pick is still reported and the popup
  // still closes.
  if (index >= 0 && index < std::ssize(_buttonSkelArr) && _buttonSkelArr[index]) {
    _buttonSkelArr[index]->Play("Select");
  }
  // Runs before Close(), so the caller knows the tier by the time the popup closes.
  if (_onClickCallback) _onClickCallback(index);
  Close();
}

}  // namespace lumora
