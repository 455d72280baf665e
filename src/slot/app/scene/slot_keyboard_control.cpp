/*
 * Turns key presses into actions on the scene and the paytable. The popup managers' events keep
 * the count of blocking popups and the open paytable up to date, and each frame reads both before
 * it looks at the keys. Until `Init` has set the scene, the keys do nothing.
 */
#include "slot/app/scene/slot_keyboard_control.h"

#include <algorithm>
#include <array>

#include "app/core/lumora.h"
#include "app/core/popups/lm_popup_manager.h"
#include "app/framework/settings/runtime_util.h"
#include "framework/popups/popup_manager.h"
#include "platform/input/input.h"
#include "slot/app/paytable/own_paytable_popup.h"
#include "slot/app/paytable/slot_paytable_popup.h"
#include "slot/app/scene/slot_scene.h"

namespace lumora {
namespace {

constexpr std::array kBlockingPopups{
    PopupType::Shop,      PopupType::Challenge,        PopupType::Vault,
    PopupType::LuckySpin, PopupType::FirstPurchase,    PopupType::Puzzle,
    PopupType::Bingo,     PopupType::NeedHelpQuestion, PopupType::GemExchange,
    PopupType::VIP,       PopupType::VIP_CONGRAT};

bool BackKeyWentDown() {
  // Escape stands for the back key on Android only; on other platforms it does nothing here.
  return Input::KeyWentDown(Key::Escape) && RuntimeUtil::GetPlatformType() == PlatformType::Android;
}

}  // namespace

void SlotKeyboardControl::Init(SlotScene& scene) {
  _scene = scene;
  Lumora::Instance().Popup->OnPopupEvent.Subscribe(this, &SlotKeyboardControl::OnPopupEvent);
  PopupManager::Instance().EventOpenPopup.Subscribe(this, &SlotKeyboardControl::OnOpenPopup);
  PopupManager::Instance().EventClosePopup.Subscribe(this, &SlotKeyboardControl::OnClosePopup);
}

bool SlotKeyboardControl::CheckPopup(int popupType) {
  // A listed type such as Shop counts 1 and gives false, so it blocks the keys; an unlisted one
  // counts 0 and gives true.
  return std::ranges::count(kBlockingPopups, static_cast<PopupType>(popupType)) == 0;
}

void SlotKeyboardControl::OnPopupEvent(CustomPopupManager::Event event, CustomPopup& popup) {
  if (CheckPopup(popup.PopupType)) return;
  if (event == CustomPopupManager::Event::Added) ++_isPopupOpened;
  // One that was open before the game began was never counted.
  if (event == CustomPopupManager::Event::Remove && _isPopupOpened > 0) --_isPopupOpened;
}

void SlotKeyboardControl::OnOpenPopup() {
  const PopupManager& popups = PopupManager::Instance();
  _payTablePopup = popups.GetPopup(SlotPaytablePopup::kName).As<SlotPaytablePopup>();
  // Only when the slot screen's paytable is not open are the open popups searched for a game's
  // own, up to the first that matches.
  for (int index = 0; !_payTablePopup && index < popups.Count(); ++index) {
    _payTablePopup = popups.GetPopup(index).As<OwnPaytablePopup>();
  }
}

void SlotKeyboardControl::OnFrame() {
  if (!_scene || !_interactable || _isPopupOpened > 0) return;
  if (const Ref<SlotPaytablePopup> slotPaytable = _payTablePopup.As<SlotPaytablePopup>();
      slotPaytable && !slotPaytable->LoadComplete) {
    // Space is ignored too, so a paytable that is still loading is not closed by a key and no spin
    // starts behind it.
    return;
  }

  if (Input::KeyWentDown(Key::Space)) {
    _scene->PressedSpaceBar();
    if (_payTablePopup) PopupManager::Instance().Close(*_payTablePopup);
  }
  if (!BackKeyWentDown()) return;
  // With a paytable open the back key only closes it; leaving the game takes another press.
  if (_payTablePopup) {
    PopupManager::Instance().Close(*_payTablePopup);
  } else {
    _scene->ExitSlotScene();
  }
}

}  // namespace lumora
