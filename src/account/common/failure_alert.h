#pragma once

#include "app/core/popups/lm_popup_manager.h"
#include "app/net/http/wait_for_http_req.h"

namespace lumora {

// The button and the title of the alert in which a screen reports a failed request.
struct FailureAlert {
  // Shows the request's error message. Waiting on the result waits until the alert has closed.
  LMPopupManager::Opening Open(const RequestPtr& failed, PopupCallback onSubmit = {}) const;
  LMPopupManager::Opening Open(const AwaitableOperation& failed, PopupCallback onSubmit = {}) const;
  LMPopupManager::Opening Open(std::string message) const;

  const char* submit;
  const char* title;
};

inline constexpr FailureAlert kWarningAlert{"OK", "WARNING"};
inline constexpr FailureAlert kErrorAlert{"ok", "Error"};

// For a good claim whose result names a segment or a symbol that the screen does not have.
inline constexpr char kUnplayableResult[] =
    "The result cannot be shown. Your prize is in your inbox.";

}  // namespace lumora
