/*
 * Runs the category tab and the window that slides out from it. A tap on the tab opens the window,
 * and a choice there goes to OnSelectCategory, which stores it, raises OnUpdate if it differs and
 * closes the window. CurrentCategory holds the choice, while _isOpen separates a player's pick
 * from a toggle set by code. The dimmer and the window move as a pair, so opening and closing both
 * stop running tweens first.
 */
#include "lobby/normal/slot_category_selector.h"

#include "app/framework/extensions/ui_rect_extension.h"
#include "app/net/user/user.h"
#include "framework/sound/sound_manager.h"
#include "lobby/icons/icon_vip_card.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/toggle.h"

namespace lumora {
namespace {

using enum SlotListCategory;

constexpr float kDimAlpha = 0.7f;
constexpr float kOpenSeconds = 0.5f;
constexpr float kCloseSeconds = 0.3f;

}  // namespace

LUMORA_COMPONENT(SlotCategorySelector);

void SlotCategorySelector::Bind(Binder& b) {
  LobbyUIModule::Bind(b);
  b.Field("_openButton", _openButton);
  b.Field("_openPopular", _openPopular);
  b.Field("_openClassic", _openClassic);
  b.Field("_openFavofrite", _openFavofrite);
  b.Field("_window", _window);
  b.Field("_windowClosePos", _windowClosePos);
  b.Field("_windowOpenPos", _windowOpenPos);
  b.Field("_windowPopular", _windowPopular);
  b.Field("_windowClassic", _windowClassic);
  b.Field("_windowFavofrite", _windowFavofrite);
  b.Field("_dimmed", _dimmed);
  b.Field("_dimmedButton", _dimmedButton);
  b.Field("_vipIcon", _vipIcon);
  b.Field("_vipButton", _vipButton);
  b.Field("_sfxSelectorClick", _sfxSelectorClick);
  b.Field("_sfxSelectorSubClick", _sfxSelectorSubClick);
}

void SlotCategorySelector::OnCreate() {
  _openButton->onClick.Subscribe(this, &SlotCategorySelector::OpenWindow);
  _dimmedButton->onClick.Subscribe(this, &SlotCategorySelector::CloseWindow);
  _vipButton->onClick.Subscribe(this, &SlotCategorySelector::OnVIP);
  for (const SlotListCategory category : {POPULAR, CLASSIC, FAVORITE}) {
    // The toggles on the tab merely display the category; SetCategory switches them from code.
    OpenToggle(category)->SetInteractable(false);
    const Ref<Toggle> choice = WindowToggle(category);
    choice->onValueChanged.Subscribe(this, [this, category](bool on) {
      // A toggle going off is ignored, or the category being left would count as chosen.
      if (on) OnSelectCategory(category);
    });
    // A toggle that is on already says nothing when it is tapped again.
    if (const Ref<Button> tap = choice->GetNode().Get<Button>()) {
      tap->onClick.Subscribe(this, [this, category, choice] {
        // A tap that switches the toggle on can get here as well as through onValueChanged.
        // Whichever call comes first clears _isOpen by closing the window, so the other returns at
        // once.
        if (choice->IsOn()) OnSelectCategory(category);
      });
    }
  }
  // Start from the closed pose, so that the first opening animates from there.
  _dimmed->SetAlpha(0);
  UIRectExtension::SetX(*_window, _windowClosePos);
  ShowWindow(false);
}

Ref<Toggle> SlotCategorySelector::OpenToggle(SlotListCategory category) const {
  return category == POPULAR ? _openPopular : category == CLASSIC ? _openClassic : _openFavofrite;
}

Ref<Toggle> SlotCategorySelector::WindowToggle(SlotListCategory category) const {
  return category == POPULAR   ? _windowPopular
         : category == CLASSIC ? _windowClassic
                               : _windowFavofrite;
}

void SlotCategorySelector::SetCategory(SlotListCategory category) {
  CurrentCategory = category;
  OpenToggle(category)->SetOn(true);
}

void SlotCategorySelector::ShowWindow(bool shown) {
  _dimmed->SetNodeActive(shown);
  _window->SetActive(shown);
}

void SlotCategorySelector::OpenWindow() {
  SoundManager::Instance().PlayFX(_sfxSelectorClick);
  ShowWindow(true);
  WindowToggle(CurrentCategory)->SetOn(true);  // No selection, as the window is not open yet.
  _isOpen = true;
  // A fade left over from CloseWindow would otherwise end with ShowWindow(false) and hide the
  // window that has just opened.
  KillTweens(_dimmed);
  KillTweens(_window);
  FadeTo(_dimmed, kDimAlpha, kOpenSeconds).Ease(Ease::OutCubic);
  SlideXTo(_window, _windowOpenPos, kOpenSeconds).Ease(Ease::OutBack);
  _vipIcon->UpdateIcon(User::Me().VIPInfo.Get().grade);
}

void SlotCategorySelector::CloseWindow() {
  // The flag drops as soon as closing begins, not when the slide ends. Taps during the slide are
  // therefore ignored, and a second close does not restart the animation.
  if (!std::exchange(_isOpen, false)) return;
  KillTweens(_dimmed);
  KillTweens(_window);
  // The nodes go off when the fade ends; the slide takes the same time, so the window is not cut
  // off halfway.
  FadeTo(_dimmed, 0, kCloseSeconds).Ease(Ease::OutCubic).OnComplete({this, [this] {
                                                                       ShowWindow(false);
                                                                     }});
  SlideXTo(_window, _windowClosePos, kCloseSeconds).Ease(Ease::InBack);
}

void SlotCategorySelector::OnSelectCategory(SlotListCategory category) {
  if (!_isOpen) return;
  // Picking the category already on show closes the window without a sound or an event.
  if (category != CurrentCategory) {
    SoundManager::Instance().PlayFX(_sfxSelectorSubClick);
    // Comes before the event, so that listeners find the new value in CurrentCategory.
    SetCategory(category);
    OnUpdate.Raise();
  }
  CloseWindow();
}

float SlotCategorySelector::GetWidth() const { return _openButton->GetNode().Size().x; }

void SlotCategorySelector::Align(float x) { UIRectExtension::SetX(_openButton->GetNode(), x); }

}  // namespace lumora
