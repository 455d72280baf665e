/*
 * Asks the advertising service for its id and passes the answer on as an ADVERTISING_ID event,
 * with the id in the adid field.
 */
#include "app/core/analytics/log_app_event.h"

#include "app/core/constants.h"
#include "app/core/requests/lm_http.h"
#include "platform/scene/service.h"
#include "platform/services/advertising.h"

namespace lumora {

void LogAppEvent::SendAdvertisingID() {
  const auto report = [](const AdvertisingId& answer) {
    LMHTTP::Instance().SendHiEvent(Constants::HiEvents::ADVERTISING_ID,
                                   JsonObject{{"adid", answer.id}});
  };
  Service<Advertising>().RequestId({this, report});
}

}  // namespace lumora
