/*
 * Drives the free spin popup and its choice buttons. Open shows either the start form or the
 * choice, depending on the number of spins, and Extra shows the form for added spins. A click on
 * an item raises its kind to Pick, which closes the popup after a short pause. Close is where the
 * ways out meet: it settles the kind, reports it with its spins, and hides the forms for the next
 * use.
 */
#include "games/slot08/slot8_popups.h"

#include <algorithm>

#include "app/framework/counters/animated_number_count_image.h"
#include "platform/animation/skeleton.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "slot/kit/displays/showing.h"

namespace lumora {
namespace {

constexpr float kItemFadeSeconds = 0.5f;
constexpr float kItemIdleAfter = 2;

// With 15 spins the start form opens, with 16 the choice.
constexpr int kLeastSpinsForChoice = 16;
constexpr float kFormOpenSeconds = 0.3f;
constexpr float kNormalFormFromScale = 2;
constexpr float kPickShownSeconds = 0.3f;

constexpr float kExtraFormSeconds = 2.5f;
constexpr float kExtraCountInDelay = 0.23f;
constexpr float kExtraCountInSeconds = 0.2f;
constexpr float kExtraCountOutDelay = 1.67f;
constexpr float kExtraCountOutSeconds = 0.26f;

}  // namespace

LUMORA_COMPONENT(Slot8_ChoiceItem);
LUMORA_COMPONENT(Slot8_FSPopup);
LUMORA_COMPONENT(Slot8_FSResultPopup);

void Slot8_ChoiceItem::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("m_FreespinCount", m_FreespinCount);
  b.Field("m_Anim", m_Anim);
  b.Field("m_Choice", m_Choice);
  b.Field("sfxOver", sfxOver);
}

void Slot8_ChoiceItem::OnCreate() {
  m_Button = GetNode().Get<Button>();
  m_Button->onClick.Subscribe(this, &Slot8_ChoiceItem::OnClickListener);
  // Items take no clicks until Open has faded them in.
  Deactive();
}

void Slot8_ChoiceItem::SetInteractable(bool interactable) {
  m_Button->SetInteractable(interactable);
}

void Slot8_ChoiceItem::Active() { SetInteractable(true); }

void Slot8_ChoiceItem::Deactive() {
  m_Anim->Reset();
  m_Anim->ClearTrack();
  SetInteractable(false);
}

void Slot8_ChoiceItem::Open() {
  // Resets an item that was used before, so it can't be clicked while it fades in again.
  Deactive();
  StartRoutine(OpenAction());
}

Routine Slot8_ChoiceItem::OpenAction() {
  m_Anim->SetNodeActive(true);
  m_Anim->Play("bg_bg_intro");
  m_Anim->Queue("bg_bg_idle", /*loop=*/false, kItemIdleAfter);
  m_Anim->SetAlpha(0);
  FadeTo(m_Anim, 1, kItemFadeSeconds).Ease(Ease::OutCubic);
  co_await Seconds(kItemFadeSeconds);
  // Waits for the fade to end, so a click can't pick an item that is still appearing.
  Active();
}

void Slot8_ChoiceItem::SetFreespinCount(int value) {
  FSCount = value;
  m_FreespinCount->SetText(std::to_string(value));
}

void Slot8_ChoiceItem::OnPointerEnter(const PointerEvent& /*event*/) {
  // Without this test, the hover animation would cut into the intro or light up an item that is
  // locked after a pick.
  if (!m_Button->Interactable()) return;
  m_Anim->Play("bg_bg_over");
  PlaySFX(sfxOver);
}

void Slot8_ChoiceItem::OnPointerExit(const PointerEvent& /*event*/) {
  if (m_Button->Interactable()) m_Anim->Play("bg_bg_idle");
}

void Slot8_ChoiceItem::OnClickListener() {
  m_Anim->Play("bg_bg_click");
  OnPick.Raise(m_Choice);
}

void Slot8_FSPopup::Bind(Binder& b) {
  AutoClosePopup::Bind(b);
  b.Field("m_WaitTime", m_WaitTime);
  b.Field("m_defaultChoice", m_defaultChoice);
  b.Field("m_ChoicePopup", m_ChoicePopup);
  b.Field("_items", _items);
  b.Field("m_NormalPopup", m_NormalPopup);
  b.Field("m_NormalGroup", m_NormalGroup);
  b.Field("m_FreeCountImage", m_FreeCountImage);
  b.Field("m_ButtonStart", m_ButtonStart);
  b.Field("m_ExtraPopup", m_ExtraPopup);
  b.Field("m_ExtraGroup", m_ExtraGroup);
  b.Field("m_ExFreeCountImage", m_ExFreeCountImage);
  b.Field("_skelExtraPopup", _skelExtraPopup);
}

void Slot8_FSPopup::OnCreate() {
  // Must be found before HideForms below, which kills the tweens on it.
  _extraTextTransform = m_ExtraPopup->Find("count");
  for (const Ref<Slot8_ChoiceItem>& item : _items)
    item->OnPick.Subscribe(this, &Slot8_FSPopup::Pick);
  m_ButtonStart->onClick.Subscribe(this, &Slot8_FSPopup::FreeSpinStart);
  HideForms();
}

void Slot8_FSPopup::Open(int freeCount, ChoiceCallback onChoiceCallback,
                         CloseCallback onCloseCallback) {
  // Starts the popup with its waiting time; if it runs out without a pick, Close falls back on the
  // default.
  Init(m_WaitTime, std::move(onCloseCallback));
  m_OnChoiceCallback = std::move(onChoiceCallback);
  m_FreeCount = freeCount;
  // Forgets the last pick, which Close would otherwise report again.
  m_Choice = kNoChoice;
  if (OffersChoice()) {
    FreeSpinChoice();
  } else {
    StartRoutine(FreeSpinNormal());
  }
}

bool Slot8_FSPopup::OffersChoice() const { return m_FreeCount >= kLeastSpinsForChoice; }

Routine Slot8_FSPopup::FreeSpinNormal() {
  ShowNodes({m_NormalPopup});
  m_FreeCountImage->SetText(std::to_string(m_FreeCount));
  m_NormalPopup->SetLocalScale(Vec3(kNormalFormFromScale));
  ScaleTo(m_NormalPopup, 1, kFormOpenSeconds).Ease(Ease::OutCubic);
  // The form ignores the pointer until it is fully open, and the Space key is enabled at the same
  // moment.
  m_NormalGroup->interactable = false;
  m_NormalGroup->SetAlpha(0);
  FadeTo(m_NormalGroup, 1, kFormOpenSeconds).Ease(Ease::OutCubic);
  co_await Seconds(kFormOpenSeconds);
  m_NormalGroup->interactable = true;
  m_EnableSpaceKey = true;
}

void Slot8_FSPopup::FreeSpinStart() {
  // The start form offers no choice, so it stands for kind 1.
  m_Choice = 1;
  Close();
}

// Each item offers the spins divided by its place, rounded up.
void Slot8_FSPopup::FreeSpinChoice() {
  m_ChoicePopup->SetNodeActive(true);
  for (int place = 1; const Ref<Slot8_ChoiceItem>& item : _items) {
    item->SetNodeActive(true);
    // With 20 spins the first three items offer 20, 10 and 7: (20 - 1) / 3 is 6 in whole numbers,
    // plus 1. Taking 1 off first keeps exact divisions exact.
    item->SetFreespinCount((m_FreeCount - 1) / place++ + 1);
    item->Open();
  }
  m_ChoicePopup->Reset();
  m_ChoicePopup->Play("bg_bg_intro");
}

void Slot8_FSPopup::Pick(int choice) { StartRoutine(PlayPickDirection(choice)); }

Routine Slot8_FSPopup::PlayPickDirection(int choice) {
  // Stored before the pause, so if the popup closes during it, the pick still counts and not the
  // default.
  m_Choice = choice;
  for (const Ref<Slot8_ChoiceItem>& item : _items) {
    // Locks the other items, so the pick can't change while it is being shown.
    if (item->m_Choice != choice) item->SetInteractable(false);
  }
  co_await Seconds(kPickShownSeconds);
  Close();
}

int Slot8_FSPopup::SpinsOf(int choice) const {
  // The start form gives all the spins; the items may still hold the counts of an earlier choice.
  if (!OffersChoice()) return m_FreeCount;
  const auto item = std::ranges::find_if(
      _items, [choice](const Ref<Slot8_ChoiceItem>& each) { return each->m_Choice == choice; });
  // A kind that no item stands for gets the full number.
  return item == _items.end() ? m_FreeCount : (*item)->FSCount;
}

void Slot8_FSPopup::Extra(int freeCount, CloseCallback onCloseCallback) {
  m_FreeCount = freeCount;
  Init(kExtraFormSeconds, std::move(onCloseCallback));
  StartRoutine(ExtraFreespin());
}

Routine Slot8_FSPopup::ExtraFreespin() {
  // The count starts at nothing, ready to pop in.
  _extraTextTransform->SetLocalScale({});
  ShowNodes({m_ExtraPopup});
  ActiveExtraAnim();
  m_ExFreeCountImage->SetText(std::to_string(m_FreeCount));
  ScaleTo(_extraTextTransform, 1, kExtraCountInSeconds)
      .Ease(Ease::OutBack)
      .Delay(kExtraCountInDelay);
  // Both tweens are set up now and kept apart by their delays: the count grows from 0.23 to 0.43
  // seconds and shrinks from 1.67 to 1.93, inside the form's 2.5.
  ScaleTo(_extraTextTransform, 0, kExtraCountOutSeconds)
      .Ease(Ease::InBack)
      .Delay(kExtraCountOutDelay);
  co_await Seconds(kFormOpenSeconds);
  m_ExtraGroup->interactable = true;
}

void Slot8_FSPopup::ActiveExtraAnim() { _skelExtraPopup->Play("extra"); }

void Slot8_FSPopup::DeactiveExtraAnim() {
  _skelExtraPopup->Reset();
  _skelExtraPopup->ClearTrack();
  // Kills a delayed shrink that is still waiting, which could otherwise hit the count at the next
  // showing.
  KillTweens(_extraTextTransform);
}

void Slot8_FSPopup::Close() {
  AutoClosePopup::Close();
  // Covers a close without a pick, such as the timer running out.
  if (m_Choice == kNoChoice) m_Choice = m_defaultChoice;
  // The callback is taken out of its field before it is called, so it isn't kept for a later
  // showing.
  std::exchange(m_OnChoiceCallback, {})(m_Choice, SpinsOf(m_Choice));
  HideForms();
}

void Slot8_FSPopup::HideForms() {
  HideNodes({m_ChoicePopup->GetNode(), m_NormalPopup, m_ExtraPopup});
  // Items are hidden one by one as well, and FreeSpinChoice turns each on again.
  for (const Ref<Slot8_ChoiceItem>& item : _items) item->SetNodeActive(false);
  DeactiveExtraAnim();
}

}  // namespace lumora
