/*
 * Asks for a total bet and turns it into an index into the game's line bets. Ready fetches the
 * numbers and ReadBets checks them before OpenAction fills the buttons, the icon and the jackpot.
 * A tap then runs SelectBet, which writes StartingBetIndex into the shared SlotInfo and closes the
 * popup. If the index is still unset after closing, no bet was chosen.
 */
#include "lobby/popups/high_bet_select_popup.h"

#include <fmt/format.h>

#include <algorithm>

#include "app/core/constants.h"
#include "app/core/lumora.h"
#include "app/core/model/json_lists.h"
#include "app/core/model/lm_model.h"
#include "app/core/popups/lm_popup_manager.h"
#include "app/core/requests/lm_http.h"
#include "app/framework/bundles/ab_manager.h"
#include "framework/json/json_wrapper.h"
#include "framework/text/string_util.h"
#include "lobby/high/lobby_lounge_high_item_jackpot.h"
#include "lobby/icons/icon_slot.h"
#include "platform/templates/binder.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace lumora {
namespace {

constexpr int kDefaultSlotID = 1001;

}  // namespace

LUMORA_COMPONENT(HighBetSelectPopup);

void HighBetSelectPopup::HighBetButton::Bind(Binder& b) {
  b.Field("button", button);
  b.Field("tm", tm);
}

void HighBetSelectPopup::HighBetButton::SetTotalBet(Coins totalBet) {
  _totalBet = totalBet;
  // Hide may have switched the button off at an earlier opening.
  button->SetNodeActive(true);
  tm->SetText("PLAY " + StringUtil::ToComma(totalBet));
}

void HighBetSelectPopup::HighBetButton::Hide() { button->SetNodeActive(false); }

void HighBetSelectPopup::Bind(Binder& b) {
  CustomPopup::Bind(b);
  b.Field("_icon", _icon);
  b.Field("_buttons", _buttons);
  b.Field("_jackpotHolder", _jackpotHolder);
}

void HighBetSelectPopup::OnCreate() {
  CustomPopup::OnCreate();
  for (const HighBetButton& choice : _buttons) {
    // The handler keeps a reference into _buttons, so the vector must not grow or be reassigned
    // after this.
    choice.button->onClick.Subscribe(this, [this, &choice] { SelectBet(choice); });
  }
}

// Keeps the request and the icon working when the popup was given no game.
int HighBetSelectPopup::SlotID() const { return SlotInfo ? SlotInfo->ID : kDefaultSlotID; }

Routine HighBetSelectPopup::Ready() {
  // Before anything can fail: the lounge enters the game whenever the popup closes with an index.
  if (SlotInfo) SlotInfo->StartingBetIndex.reset();

  Lumora& root = Lumora::Instance();
  root.Popup->OpenLoading();
  const RequestPtr answer = co_await LMHTTP::Instance().PreEnterHighSlot(SlotID());
  // Comes before the answer is examined, so the loading display ends on success and on failure
  // alike.
  root.Popup->CloseLoading();

  if (const std::string trouble = ReadBets(*answer); !trouble.empty()) {
    root.Popup->OpenSystemAlert(trouble, "OK", "WARNING");
    co_return;
  }
  _isReady = true;
  root.Model->LinkJackpot.SetData(_payline, _betChans, _betInfo);
}

std::string HighBetSelectPopup::ReadBets(const WaitForHTTPReq& answer) {
  if (answer.IsError()) return answer.ErrorMessage();
  _payline = JsonWrapper::GetInt(answer.Data, "payline");
  // SelectBet divides by this number, so an answer with 0 is refused.
  if (_payline == 0) return "payline must not be 0";
  if (!answer.Data["betchans"].IsArray()) return "Invalid betchans";
  if (!answer.Data["betInfo"].IsArray()) return "Invalid betInfo";
  // The lists are replaced after all the checks have passed; a refused answer leaves the former
  // ones in place.
  _betChans = ReadAmounts(answer.Data["betchans"]);
  _betInfo = ReadAmounts(answer.Data["betInfo"]);
  return {};
}

void HighBetSelectPopup::OpenAction() {
  CustomPopup::OpenAction();
  _icon->UpdateIcon(SlotID());
  UpdateBets();
  UpdateJackpot();
}

void HighBetSelectPopup::CloseAction() {
  CustomPopup::CloseAction();
  _icon->Clear();
  // Each opening may create a new display, so the old one is destroyed and the reference emptied;
  // closing again then does nothing.
  if (_jackpot) std::exchange(_jackpot, nullptr)->Destroy();
}

void HighBetSelectPopup::UpdateBets() {
  for (size_t i = 0; i < _buttons.size(); ++i) {
    // Four buttons and three bets leave the last button hidden. Bets beyond the number of buttons
    // are not offered.
    if (i < _betInfo.size()) {
      _buttons[i].SetTotalBet(_betInfo[i]);
    } else {
      _buttons[i].Hide();
    }
  }
}

void HighBetSelectPopup::UpdateJackpot() {
  if (!SlotInfo || !SlotInfo->GroupID) return;
  // The object is looked up by group, so group 3 asks for "HighGroup_3_jackpot".
  _jackpot = ABManager::Instance().GetSceneObject(
      Constants::AssetBundle::LOUNGE_SKIN_HIGH,
      fmt::format("HighGroup_{}_jackpot", *SlotInfo->GroupID), _jackpotHolder);
  if (const auto display = _jackpot ? _jackpot->Get<LobbyLoungeHighItemJackpot>() : nullptr) {
    display->SetLinkJackpot(SlotInfo->LinkJackpot);
    display->Active();
  }
}

void HighBetSelectPopup::SelectBet(const HighBetButton& choice) {
  // A total bet of 5000 with a _payline of 50 is a line bet of 100. In a list of 50, 100, 200 the
  // first entry that is at least 100 has index 1. The list has to be ascending for this to be the
  // nearest one.
  const Coins lineBet = _payline > 0 ? choice.GetTotalBet() / _payline : 0;
  const auto channel =
      std::ranges::find_if(_betChans, [lineBet](Coins bet) { return bet >= lineBet; });
  if (SlotInfo) {
    // If every line bet is smaller than the one wanted, the first is taken.
    SlotInfo->StartingBetIndex =
        channel == _betChans.end() ? 0 : static_cast<int>(channel - _betChans.begin());
  }
  // Closing comes last, because the lounge looks at the index when the popup closes.
  Close();
}

}  // namespace lumora
