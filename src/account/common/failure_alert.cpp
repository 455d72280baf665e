/*
 * Puts an error message under this object's button and title; the overloads end in the same system
 * alert and return its opening, to be waited on or dropped.
 */
#include "account/common/failure_alert.h"

#include "app/core/lumora.h"

namespace lumora {

LMPopupManager::Opening FailureAlert::Open(const RequestPtr& failed, PopupCallback onSubmit) const {
  // Dereferences the pointer, so `failed` must not be null.
  return Open(*failed, std::move(onSubmit));
}

LMPopupManager::Opening FailureAlert::Open(const AwaitableOperation& failed,
                                           PopupCallback onSubmit) const {
  return Lumora::Instance().Popup->OpenSystemAlert(failed.ErrorMessage(), submit, title,
                                                   std::move(onSubmit));
}

LMPopupManager::Opening FailureAlert::Open(std::string message) const {
  return Lumora::Instance().Popup->OpenSystemAlert(std::move(message), submit, title);
}

}  // namespace lumora
