/*
 * Keeps a win and its callback, runs the counter up to that win and pauses the background music
 * from opening to closing. A derived class calls SetWin first, then StartCount once it is open,
 * and SkipCount to jump to the end.
 */
#include "account/slot_popups/slot_count_popup.h"

#include "framework/counting/animated_number_count.h"
#include "framework/sound/sound_manager.h"
#include "platform/templates/binder.h"
#include "platform/ui/button.h"

namespace lumora {

void SlotCountPopup::Bind(Binder& b) {
  CustomPopup::Bind(b);
  b.Field("_coinsText", _coinsText);
  b.Field("_skipButton", _skipButton);
}

void SlotCountPopup::OnCreate() {
  CustomPopup::OnCreate();
  if (_skipButton) _skipButton->onClick.Subscribe(this, &SlotCountPopup::Skip);
}

void SlotCountPopup::SetWin(Coins winCoin, CountDurationCallback durationTime) {
  _wincoin = winCoin;
  _durationTime = std::move(durationTime);
}

void SlotCountPopup::ShowNothingWon() { _coinsText->SetNumber(0, /*animation=*/false); }

void SlotCountPopup::OpenAction() {
  CustomPopup::OpenAction();
  SkipEnable(true);
  SoundManager::Instance().PauseBGM(/*fadeOut=*/true);
}

void SlotCountPopup::CloseAction() { SoundManager::Instance().ResumeBGM(/*fadeIn=*/true); }

// SetWin must come first, since both the amount and the callback come from it. The callback hears
// the same length that the counter gets.
void SlotCountPopup::StartCount(float seconds) {
  _coinsText->duration = seconds;
  _durationTime(seconds);
  _coinsText->SetNumber(static_cast<int64_t>(_wincoin), /*animation=*/true);
}

// Reports a length of 0 to the callback, as no count is left to wait for, and turns skipping off.
void SlotCountPopup::SkipCount() {
  _coinsText->SetNumber(static_cast<int64_t>(_wincoin), /*animation=*/false);
  _durationTime(0);
  SkipEnable(false);
}

// The flag is kept apart from the button, so Skip overrides can test it even where no button is
// bound.
void SlotCountPopup::SkipEnable(bool value) {
  _skipable = value;
  if (_skipButton) _skipButton->SetInteractable(value);
}

}  // namespace lumora
