/*
 * Reads an announced maintenance out of a server answer and freezes the game for it, until
 * LoginScene::Retry lets time run again.
 */
#include "app/core/login/maintenance.h"

#include <limits>

#include "app/core/constants.h"
#include "app/core/lumora.h"
#include "app/core/popups/lm_popup_manager.h"
#include "framework/json/json_wrapper.h"
#include "platform/scene/clock.h"

namespace lumora {
namespace {
constexpr float kNoticeOpeningSeconds = 1;
}

std::optional<int> MaintenanceHours(const Json& answer) {
  const Json& maintenance = answer["maintenance"];
  if (!maintenance.IsObject()) return std::nullopt;
  return JsonWrapper::GetInt(maintenance, "hours");
}

Routine FreezeForMaintenance(int hours) {
  Lumora::Instance().Popup->OpenSystemNoti(Constants::Popups::GetUpdateSTART(hours),
                                           std::numeric_limits<float>::max(), "Update started!");
  // The wait comes before the stop, so that the notice can open while the game's time still runs.
  co_await Seconds(kNoticeOpeningSeconds);
  Clock::SetTimeScale(0);
}

}  // namespace lumora
