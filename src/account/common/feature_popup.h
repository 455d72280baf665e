#pragma once

#include <optional>

#include "account/common/failure_alert.h"
#include "account/common/spinner.h"
#include "app/framework/popups/custom_popup.h"

namespace lumora {

struct QueryOptions {
  SpinnerDim spinner = kUsualSpinner;
  std::optional<FailureAlert> alert;  // Not waited for. Without one a failure goes unreported.
};

// The base of a popup that talks to the server. See docs/features.md.
class FeaturePopup : public CustomPopup {
 public:
  // Whether the popup's controls take input. They do again after it has closed.
  bool Interactable() const;
  void SetInteractable(bool interactable);

  // Marks a purchase or a spin, which `CloseWhenIdle` must not cut short.
  bool IsBusy() const { return m_isBusy; }
  void SetBusy(bool busy);
  // For a close that the player did not ask for, such as at the end of a countdown.
  void CloseWhenIdle();

 protected:
  // For `Ready`: waits for the query. On success the popup is ready and has `_queryData`.
  Task<bool> Query(RequestPtr query, QueryOptions options = {});
  // Sends one of `Constants::HiEvents`, with `_queryData`.
  void SendOpenEvent(std::string_view eventName) const;

  void Clear() override;

  Json _queryData;

 private:
  bool m_isBusy = false;
  bool m_closesWhenIdle = false;
};

}  // namespace lumora
