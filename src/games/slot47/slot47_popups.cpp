#include "games/slot47/slot47_popups.h"

#include <string>

#include "framework/sound/sound_manager.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "slot/kit/displays/showing.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

constexpr float kDimAlpha = 0.67f;
constexpr float kMusicFadeOut = 0.3f;
// Shares of the "down" animation: when the background starts to fade, for how long, and how
// long after that start the popup closes, as "down" ends.
constexpr float kFadeStartShare = 0.3f;
constexpr float kFadeShare = 0.45f;
constexpr float kCloseAfterFadeStartShare = 0.7f;
constexpr float kContentAfterShare = 0.3f;  // Of the animated background's "win".

}  // namespace

LUMORA_COMPONENT(Slot47_FreespinChoicePopup);
LUMORA_COMPONENT(Slot47_ButtonOver);
LUMORA_COMPONENT(Slot47_FreespinExtraPopup);
LUMORA_COMPONENT(Slot47_FreespinResultPopup);
LUMORA_COMPONENT(Slot47_FreespinCounter);

// ---- The pick

void Slot47_FreespinChoicePopup::Bind(Binder& b) {
  ChoicePopup::Bind(b);
  b.Field("_sndChoiceBtnSFX", _sndChoiceBtnSFX);
  b.Field("_sndChoicePopupBGM", _sndChoicePopupBGM);
  b.Field("_spnMotion", _spnMotion);
  b.Field("_imgBG", _imgBG);
  b.Handler("OnClickChoiceBtn", &Slot47_FreespinChoicePopup::OnClickChoiceBtn);
}

void Slot47_FreespinChoicePopup::Init(float autoCloseDelay, Callback<int> onChoiceCallback,
                                      CloseCallback onCloseCallback) {
  for (const Ref<Node>& button : m_Buttons) OfferButton(button, true);
  _onChoiceCallback = std::move(onChoiceCallback);
  m_answered = false;
  GamePopup::Init(autoCloseDelay, std::move(onCloseCallback));
  SoundManager::Instance().PlayBGM(_sndChoicePopupBGM.audioClip);
  for (const Ref<Node>& button : m_Buttons) {
    if (!button->Children().empty()) button->Children().front()->SetActive(false);
  }
}

// The buttons come once the popup's "intro" has played.
Routine Slot47_FreespinChoicePopup::Opening() {
  if (_spnMotion) _spnMotion->GetNode().SetActive(false);
  SetButtons(false);
  if (_imgBG) _imgBG->SetAlpha(kDimAlpha);
  Unlock();
  if (!_spnMotion) {
    SetButtons(true);
    co_return;
  }
  _spnMotion->GetNode().SetActive(true);
  _spnMotion->Play("intro");
  co_await Seconds(_spnMotion->LengthOf("intro"));
  if (_onChoiceCallback) SetButtons(true);
}

void Slot47_FreespinChoicePopup::SetButtons(bool visible) {
  if (visible) {
    ShowButtons();
  } else {
    HideButtons();
  }
  SetButtonsUsable(visible);
}

void Slot47_FreespinChoicePopup::OnClickChoiceBtn(int freeKind) {
  SetButtons(false);
  StopRoutine(kAutoCloseRoutine);
  PlaySFX(_sndChoiceBtnSFX);
  RequestChoiceResult(freeKind);
}

// A pick is sent once: the callback is gone after it.
void Slot47_FreespinChoicePopup::RequestChoiceResult(int freeKind) {
  if (!_onChoiceCallback) return;
  const Callback<int> onChoice = std::exchange(_onChoiceCallback, {});
  onChoice(freeKind);
}

void Slot47_FreespinChoicePopup::ReceiveChoiceResult() {
  if (m_answered) return;
  m_answered = true;
  if (GetNode().IsActiveInScene()) GamePopup::Close();
}

void Slot47_FreespinChoicePopup::Close() {
  if (_onChoiceCallback) {
    OnClickChoiceBtn(kDefaultKind);
    StartRoutine(RestartedAutoClose(), kAutoCloseRoutine);
    return;
  }
  GamePopup::Close();
}

// After the pick made for the player the timer runs once more.
Routine Slot47_FreespinChoicePopup::RestartedAutoClose() {
  m_CloseType = CloseType::MANUAL;
  co_await Seconds(m_AutoCloseDelay);
  m_CloseType = CloseType::AUTO;
  Close();
}

// The answer fades the popup out before it goes; the timer's close, which no answer came before,
// takes it away at once. Its music goes with it either way.
Routine Slot47_FreespinChoicePopup::Outro() {
  if (m_answered && _spnMotion) {
    const float length = _spnMotion->LengthOf("down");
    _spnMotion->Play("down");
    co_await Seconds(kFadeStartShare * length);
    if (_imgBG) FadeTo(_imgBG, 0, kFadeShare * length);
    co_await Seconds(kCloseAfterFadeStartShare * length);
  }
  SoundManager::Instance().StopBGM(/*fadeOut=*/true, kMusicFadeOut);
  if (_imgBG) KillTweens(*_imgBG);
}

// ---- The button's nudge

void Slot47_ButtonOver::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_v2EnterOffSet", _v2EnterOffSet);
  b.Field("_v2DownOffSet", _v2DownOffSet);
}

void Slot47_ButtonOver::OnCreate() { _origin = Vec2(GetNode().LocalPosition()); }

// The row places its cards after they are made, and again when they come back: the card's resting
// place is where it is when the pointer first finds it there.
void Slot47_ButtonOver::MoveTo(Vec2 offset) {
  if (!m_moved) _origin = Vec2(GetNode().LocalPosition());
  GetNode().SetLocalPosition({_origin + offset, 0});
  m_moved = offset != Vec2{};
}

void Slot47_ButtonOver::OnActivate() { m_moved = false; }

void Slot47_ButtonOver::OnPointerEnter(const PointerEvent& /*event*/) { MoveTo(_v2EnterOffSet); }
void Slot47_ButtonOver::OnPointerExit(const PointerEvent& /*event*/) { MoveTo({}); }
void Slot47_ButtonOver::OnPointerDown(const PointerEvent& /*event*/) { MoveTo(_v2DownOffSet); }

// ---- The run's result

void Slot47_FreespinResultPopup::Bind(Binder& b) {
  ResultPopup::Bind(b);
  b.Field("_objBG_1", _objBG_1);
  b.Field("_spnBG_2", _spnBG_2);
  b.Field("_content", _content);
}

void Slot47_FreespinResultPopup::Init(Coins winCoin, Coins totalBet, int resultKind,
                                      float autoCloseDelay, CloseCallback onCloseCallback) {
  m_resultKind = resultKind;
  ResultPopup::Init(winCoin, totalBet, autoCloseDelay, std::move(onCloseCallback));
}

// From the total bet on, the texts and the buttons come in over the animated background. Space is
// live from the start.
Routine Slot47_FreespinResultPopup::Opening() {
  co_await Inline(ResultPopup::Opening());
  const bool animated = m_resultKind == 1 && _spnBG_2;
  ShowNodes({_objBG_1}, !animated);
  if (_spnBG_2) {
    _spnBG_2->Reset();
    _spnBG_2->GetNode().SetActive(animated);
  }
  if (animated) {
    ShowNodes({_content}, false);
    HideButtons();  // They belong with the texts, though they sit beside them.
    _spnBG_2->Play("win");
    co_await Seconds(kContentAfterShare * _spnBG_2->LengthOf("win"));
  }
  ShowNodes({_content});
  ShowButtons();
}

void Slot47_FreespinResultPopup::OnClosing() {
  if (_spnBG_2) _spnBG_2->ClearTracks();
}

// ---- The counter

void Slot47_FreespinCounter::Bind(Binder& b) {
  SlotUIModule::Bind(b);
  b.Field("_txtFreespinCount", _txtFreespinCount);
  b.Field("_objNormalTitle", _objNormalTitle);
  b.Field("_objFreespinTitle", _objFreespinTitle);
  b.Field("_objFreespinReelBG", _objFreespinReelBG);
}

void Slot47_FreespinCounter::OnInitSlotUI(SlotUI& slotUI) {
  SlotUIModule::OnInitSlotUI(slotUI);
  OnFreespinActive(false);
}

void Slot47_FreespinCounter::OnFreespinActive(bool active) {
  SlotUIModule::OnFreespinActive(active);
  ShowNodes({_objNormalTitle}, !active);
  ShowNodes({_objFreespinTitle, _objFreespinReelBG}, active);
  if (_txtFreespinCount) _txtFreespinCount->GetNode().SetActive(active);
}

void Slot47_FreespinCounter::OnFreespinProgress(int current, int total) {
  SlotUIModule::OnFreespinProgress(current, total);
  if (_txtFreespinCount) _txtFreespinCount->SetText(std::to_string(total - current));
}

}  // namespace lumora
