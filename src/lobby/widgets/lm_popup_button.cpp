/*
 * Turns the popup type set in a template into a call on the popup manager. OnCreate looks up the
 * surrounding popup if the button is to close it, and ClickAction closes that popup before it
 * opens the new one. The switch in Open is the whole mapping, so a new PopupType needs a case
 * there before a button can open it.
 */
#include "lobby/widgets/lm_popup_button.h"

#include "app/core/constants.h"
#include "app/core/lumora.h"
#include "app/core/popups/lm_popup_manager.h"
#include "app/framework/popups/custom_popup.h"
#include "platform/templates/binder.h"

namespace lumora {
namespace {

// Supplies the arguments that a template cannot give, and returns the manager's Opening, or null
// for a type without a case. ClickAction ignores the result.
LMPopupManager::Opening Open(LMPopupManager& popups, PopupType type) {
  switch (type) {
    case PopupType::FBConnect: return popups.OpenFBConnect();
    case PopupType::FreeGift: return popups.OpenFreeGift();
    case PopupType::DailyBonus: return popups.OpenDailyBonus();
    case PopupType::DailySpin: return popups.OpenDailySpin();
    case PopupType::LuckyBonus: return popups.OpenLuckyBonus();
    case PopupType::WelcomeGift: return popups.OpenWelcomeGift();
    case PopupType::WelcomeBackBonus: return popups.OpenWelcomeBackBonus();
    case PopupType::VIP: return popups.OpenVIP();
    case PopupType::VIP_CONGRAT: return popups.OpenVIPCongrat();
    case PopupType::Inbox: return popups.OpenInbox();
    case PopupType::Profile: return popups.OpenProfile();
    case PopupType::ProfileModify: return popups.OpenProfileModify();
    case PopupType::Setting: return popups.OpenSettingPopup();
    case PopupType::Friends: return popups.OpenFriends();
    case PopupType::Bonus: return popups.OpenBonus();
    case PopupType::Vault: return popups.OpenVault();
    case PopupType::PuzzleRemind: return popups.OpenPuzzleRemind();
    // The alert has no text of its own, so it gets fixed ones.
    case PopupType::Alert: return popups.OpenSystemAlert("TestMessasge", "OK", "WARNING");
    case PopupType::Notice: return popups.OpenNotice();
    case PopupType::NeedHelp: return popups.OpenNeedHelp();
    case PopupType::NeedHelpQuestion: return popups.OpenNeedHelpQuestion();
    case PopupType::FirstPurchase: return popups.OpenFirstPurchase();
    case PopupType::ReserveNewSlot: return popups.OpenReserveNewSlotPopup();
    case PopupType::BROADCAST: return popups.OpenBroadcast();
    case PopupType::SlotCoinDefault:
      // Runs with zeros and empty values; only the duration comes from the shared slot constants.
      return popups.OpenCoinAnimation(0, 0, true, {}, {}, {}, {},
                                      Constants::Slot::COIN_UP_DURATION_TIME);
    case PopupType::LuckyYou: return popups.OpenLuckyYou();
    case PopupType::SlotFreespinGift: return popups.OpenSlotFreeGiftPopup();
    case PopupType::SlotFreespinResultGift: return popups.OpenSlotFreeResultPopup();
    case PopupType::Bingo: return popups.OpenBingo();
    case PopupType::Puzzle: return popups.OpenPuzzle();
    case PopupType::Challenge: return popups.OpenChallenge();
    case PopupType::StampCollection: return popups.OpenStampCollection();
    case PopupType::StampReceive: return popups.OpenStampReceive();
    case PopupType::GemExchange: return popups.OpenGemExchange();
    case PopupType::LuckyBall: return popups.OpenLuckyBall();
    case PopupType::LuckySpin: return popups.OpenLuckySpin();
    case PopupType::LuckyBox: return popups.OpenLuckyBox();
    case PopupType::LuckyMachine: return popups.OpenLuckyMachine();
    // The names differ here: the type MegaWheel is opened by OpenVIPWheel.
    case PopupType::MegaWheel: return popups.OpenVIPWheel();
    case PopupType::HighBetSelector: return popups.OpenHighBet(nullptr);
    case PopupType::RateUS: return popups.OpenRateUs();
    case PopupType::Loading: return popups.OpenLoading();
    // PopupType::None, the default of the field, ends here too. Such a click opens nothing, but a
    // parent popup has already been closed by then.
    default: return nullptr;
  }
}

}  // namespace

LUMORA_COMPONENT(LMPopupButton);

void LMPopupButton::Bind(Binder& b) {
  VeskButton::Bind(b);
  b.Field("popupType", popupType);
  b.Field("closeParentPopup", closeParentPopup);
}

void LMPopupButton::OnCreate() {
  // The override replaces the base method, so VeskButton's own set-up depends on this call.
  VeskButton::OnCreate();
  // The search is made once, so closeParentPopup must be set before creation; changing it later
  // has no effect on clicks.
  if (closeParentPopup) _parentPopup = GetNode().GetInParents<CustomPopup>();
}

void LMPopupButton::ClickAction() {
  // Empty when the option is off or no CustomPopup was found among the parents; the click then
  // only opens.
  if (_parentPopup) _parentPopup->Close();
  Open(*Lumora::Instance().Popup, popupType);
}

}  // namespace lumora
