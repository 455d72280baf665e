#include "app/core/analytics/log_app_event.h"

#include "app/core/constants.h"
#include "app/core/requests/lm_http.h"
#include "platform/device/advertising_id.h"

namespace lumora {

void LogAppEvent::SendAdvertisingID() {
  RequestAdvertisingId({this, [](const std::string& id) {
                          LMHTTP::Instance().SendHiEvent(Constants::HiEvents::ADVERTISING_ID,
                                                         JsonObject{{"adid", id}});
                        }});
}

}  // namespace lumora
