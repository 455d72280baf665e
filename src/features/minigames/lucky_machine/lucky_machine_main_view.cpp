/*
 * Keeps the machines in step and links them to the popup. Init comes first and wires both
 * directions; SetData then fills in prices and deals out the places, starting from
 * centerMachineIndex. An arrow or a swipe shifts every machine by one place and looks up the new
 * centre one. During a draw the machines call back here for sounds, for locking the controls and
 * for showing the result.
 */
#include "features/minigames/lucky_machine/lucky_machine_main_view.h"

#include "app/core/constants.h"
#include "app/core/model/shop_category.h"
#include "app/framework/widgets/swipe_detector.h"
#include "features/minigames/lucky_machine/lucky_machine_popup.h"
#include "framework/json/json_wrapper.h"
#include "framework/sound/sound_manager.h"
#include "platform/base/enum_names.h"
#include "platform/templates/binder.h"
#include "platform/ui/button.h"

namespace lumora {

LUMORA_COMPONENT(LuckyMachineMainView);

void LuckyMachineMainView::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_items", _items);
  b.Field("_leftButton", _leftButton);
  b.Field("_rightButton", _rightButton);
  b.Field("ARROW_LEFTSIDE_POS", ARROW_LEFTSIDE_POS);
  b.Field("ARROW_RIGHTSIDE_POS", ARROW_RIGHTSIDE_POS);
  b.Field("ARROW_CENTER_POS", ARROW_CENTER_POS);
  b.Field("POSITION", POSITION);
  b.Field("CurveX", CurveX);
  b.Field("CurveY", CurveY);
  b.Field("CurveBehind", CurveBehind);
  b.Field("_sfxClickArrowButton", _sfxClickArrowButton);
  b.Field("_sfxClickReady", _sfxClickReady);
  b.Field("_sfxClickLever", _sfxClickLever);
  b.Field("_sfxDropBall", _sfxDropBall);
  b.Field("_sfxWinCoinCount", _sfxWinCoinCount);
  b.Field("_sfxClickBackButton", _sfxClickBackButton);
}

void LuckyMachineMainView::OnCreate() {
  _leftButton->onClick.Subscribe(this, [this] {
    PlayClickArrowButtonSound();
    OnMovingToLeft();
  });
  _rightButton->onClick.Subscribe(this, [this] {
    PlayClickArrowButtonSound();
    OnMovingToRight();
  });
}

void LuckyMachineMainView::Init(LuckyMachinePopup& popup, Ref<SwipeDetector> swipe) {
  _parent = &popup;
  for (const Ref<LuckyMachineItem>& item : _items) item->Init(*this);
  // No machine has been placed at first, so all of them still count as Center and the last one
  // becomes current. SetMachinePosition corrects this once data arrives.
  UpdateCurrentItem();
  centerMachineIndex = 0;
  _isInitialized = true;
  // The detector is kept after the first call, so a second Init cannot subscribe OnSwipe twice and
  // turn the carousel two steps for one swipe.
  if (swipe && !_swipeDetector) {
    _swipeDetector = swipe;
    _swipeDetector->OnSwipeListener.Subscribe(this, &LuckyMachineMainView::OnSwipe);
  }
}

// Expects centerMachineIndex to be set already, because the placing at the end reads it. Surplus
// entries are ignored, and a machine without an entry keeps the data it had. The position in the
// array becomes the index that a claim sends back.
void LuckyMachineMainView::SetData(const Json& info) {
  const std::string category(EnumName(ShopCategory::LuckyMachine));
  for (size_t i = 0; i < info.Size() && i < _items.size(); ++i) {
    const Json& machine = info[i];
    _items[i]->SetData({.matchedIndex = static_cast<int>(i),
                        .productInfo = {.productid = JsonWrapper::GetString(machine, "productID"),
                                        .category = category,
                                        .amount = JsonWrapper::GetDouble(machine, "amount"),
                                        .gem = JsonWrapper::GetInt(machine, "gems")}});
  }
  UpdateStepButtonTexts();
  SetMachinePosition();
}

void LuckyMachineMainView::SetMachinePosition() {
  const int count = std::ssize(_items);
  for (int place = 0; place < LuckyMachineItem::NumPosState; ++place) {
    // The double remainder wraps any index, negative ones included. With three machines and centre
    // 2, places 0, 1 and 2 go to machines 2, 0 and 1; a centre of -1 gives the same. The list must
    // not be empty, since count is the divisor.
    const int machine = ((centerMachineIndex + place) % count + count) % count;
    // POSITION needs an entry for each place; at() throws if the bound list is shorter.
    _items[machine]->SetPosition(POSITION.at(place), place);
  }
  UpdateCurrentItem();
}

void LuckyMachineMainView::UpdateCurrentItem() {
  for (const Ref<LuckyMachineItem>& item : _items) {
    if (item->CurrentState() == MachinePosState::Center) _currentItem = item;
  }
}

void LuckyMachineMainView::UpdateStepButtonTexts() {
  for (const Ref<LuckyMachineItem>& item : _items) item->UpdateButtonTexts();
}

void LuckyMachineMainView::OnMovingToLeft() {
  // The first machine speaks for all, as they turn together and their scale tweens have the same
  // length.
  if (_items.front()->IsMoving) return;
  for (const Ref<LuckyMachineItem>& item : _items) item->ToLeft();
  // Already correct while the tweens still run, because each machine takes its new state at the
  // start of the turn. centerMachineIndex does not follow; it matters only for the next placing.
  UpdateCurrentItem();
}

void LuckyMachineMainView::OnMovingToRight() {
  if (_items.front()->IsMoving) return;
  for (const Ref<LuckyMachineItem>& item : _items) item->ToRight();
  UpdateCurrentItem();
}

void LuckyMachineMainView::OnSwipe(SwipeType type) {
  // Prev turns right, and any other swipe turns left.
  type == SwipeType::Prev ? OnMovingToRight() : OnMovingToLeft();
}

void LuckyMachineMainView::EnableArrowButtons() { SetArrowButtons(true); }

void LuckyMachineMainView::DisableArrowButtons() { SetArrowButtons(false); }

void LuckyMachineMainView::SetArrowButtons(bool on) {
  _leftButton->SetInteractable(on);
  _rightButton->SetInteractable(on);
  // The close button and the swipes are locked along with the arrows, so a draw in progress can be
  // neither turned away nor closed with that button.
  if (_parent && _parent->CloseButton()) _parent->CloseButton()->SetInteractable(on);
  if (_swipeDetector) _swipeDetector->SetEnabled(on);
}

void LuckyMachineMainView::OpenResult(const LuckyMachineItem::InboxInfo& info) {
  _parent->OpenResult(info);
  // The claim has changed the balance, so each machine chooses between Ready and Buy again before
  // the controls unlock.
  UpdateStepButtonTexts();
  EnableArrowButtons();
}

// Gives the targets of a turn; SetMachinePosition takes its places from POSITION instead.
Vec2 LuckyMachineMainView::GetConvertToVector2(MachinePosState state) const {
  switch (state) {
    case MachinePosState::LeftSide: return ARROW_LEFTSIDE_POS;
    case MachinePosState::RightSide: return ARROW_RIGHTSIDE_POS;
    case MachinePosState::Center: break;
  }
  return ARROW_CENTER_POS;
}

void LuckyMachineMainView::Close() {
  if (_parent) _parent->Close();
}

// ---- Sounds

void LuckyMachineMainView::PlayClickArrowButtonSound() {
  SoundManager::Instance().PlayFX(_sfxClickArrowButton);
}

void LuckyMachineMainView::PlayClickReadyButtonSound() {
  SoundManager::Instance().PlayFX(_sfxClickReady);
}

// Also reached after a purchase, which starts the mixing without playing this sound.
void LuckyMachineMainView::StopClickReadyButtonSound() {
  SoundManager::Instance().StopFX(_sfxClickReady.id);
}

void LuckyMachineMainView::PlayClickLeverButtonSound() {
  SoundManager::Instance().PlayFX(_sfxClickLever);
}

void LuckyMachineMainView::PlayDropBallSound() { SoundManager::Instance().PlayFX(_sfxDropBall); }

void LuckyMachineMainView::PlayWinCoinCountSound() {
  SoundManager::Instance().PlayFX(_sfxWinCoinCount);
}

void LuckyMachineMainView::StopWinCoinCountSound() {
  SoundManager::Instance().StopFX(_sfxWinCoinCount.id);
}

void LuckyMachineMainView::PlayBackButtonSound() {
  SoundManager::Instance().PlayFX(_sfxClickBackButton);
}

void LuckyMachineMainView::PlayCommonCollect() {
  SoundManager::Instance().PlayFX(Constants::Sound::COMMON_COLLECT);
}

}  // namespace lumora
