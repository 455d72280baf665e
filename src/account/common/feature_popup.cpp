/*
 * Handles the query that makes a popup ready, and holds back an unasked close while a purchase or
 * spin runs. `CloseWhenIdle` notes the wish, and `SetBusy(false)` carries it out.
 */
#include "account/common/feature_popup.h"

#include "app/core/requests/lm_http.h"
#include "platform/ui/canvas_group.h"

namespace lumora {

bool FeaturePopup::Interactable() const { return !_group || _group->interactable; }

void FeaturePopup::SetInteractable(bool interactable) {
  if (_group) _group->interactable = interactable;
}

void FeaturePopup::SetBusy(bool busy) {
  m_isBusy = busy;
  // The wish is cleared before closing, so it is carried out once only.
  if (!busy && std::exchange(m_closesWhenIdle, false)) Close();
}

void FeaturePopup::CloseWhenIdle() {
  m_closesWhenIdle = m_isBusy;
  if (!m_isBusy) Close();
}

Task<bool> FeaturePopup::Query(RequestPtr query, QueryOptions options) {
  Spinner spinner(options.spinner);
  co_await query;
  spinner.Close();

  // After a failure `_queryData` keeps what it held before.
  _isReady = query->IsSuccess();
  if (_isReady) {
    _queryData = query->Data;
  } else if (options.alert) {
    options.alert->Open(query);
  }
  co_return _isReady;
}

void FeaturePopup::SendOpenEvent(std::string_view eventName) const {
  LMHTTP::Instance().SendHiEvent(eventName, _queryData);
}

void FeaturePopup::Clear() {
  CustomPopup::Clear();
  m_isBusy = false;
  m_closesWhenIdle = false;
  SetInteractable(true);
}

}  // namespace lumora
