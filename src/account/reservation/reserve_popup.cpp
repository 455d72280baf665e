#include "account/reservation/reserve_popup.h"

#include "app/core/constants.h"
#include "app/core/requests/lm_http.h"
#include "framework/json/json_wrapper.h"
#include "framework/sound/sound_manager.h"
#include "framework/text/string_util.h"
#include "lobby/icons/icon_slot.h"
#include "platform/templates/binder.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace lumora {

LUMORA_COMPONENT(ReservePopup);

void ReservePopup::Bind(Binder& b) {
  FeaturePopup::Bind(b);
  b.Field("_reserveButton", _reserveButton);
  b.Field("_slotTitle", _slotTitle);
  b.Field("_iconSlot", _iconSlot);
  b.Field("_rewardPayment", _rewardPayment);
}

void ReservePopup::OnCreate() {
  FeaturePopup::OnCreate();
  _reserveButton->onClick.Subscribe(this, &ReservePopup::OnClickReserve);
}

Routine ReservePopup::Ready() {
  if (co_await Query(LMHTTP::Instance().QueryReservation(), {.alert = kWarningAlert})) {
    SetData(_queryData);
  }
}

void ReservePopup::SetData(const Json& data) {
  _reservable = JsonWrapper::GetBoolean(data, "isUnreserved");
  _slotTitle->SetText(JsonWrapper::GetString(data, "slotName"));
  _rewardPayment->SetText(StringUtil::ToComma(JsonWrapper::GetULong(data, "reward")));
  _iconSlot->UpdateIcon(JsonWrapper::GetInt(data, "slotID"));
}

void ReservePopup::OpenAction() {
  FeaturePopup::OpenAction();
  SoundManager::Instance().PlayFX(Constants::Sound::COMMON_POPUP);
  _reserveButton->SetInteractable(_reservable);
}

void ReservePopup::OnClickReserve() {
  SoundManager::Instance().PlayFX(Constants::Sound::COMMON_TAB);
  if (!m_reserving.IsRunning()) m_reserving = StartRoutine(SendReserveCoroutine());
}

Routine ReservePopup::SendReserveCoroutine() {
  Spinner spinner;
  const RequestPtr reservation = co_await LMHTTP::Instance().ChangeReservation();
  spinner.Close();
  _reservable = reservation->IsError();
  _reserveButton->SetInteractable(_reservable);
  if (_reservable) {
    kWarningAlert.Open(reservation);
  } else {
    Close();
  }
}

}  // namespace lumora
