#include "platform/services/local/stand_in.h"

#include <stdexcept>

#include "platform/base/crypto.h"
#include "platform/device/host.h"
#include "platform/scene/runtime.h"

namespace lumora {

StandIn::Conduct StandIn::Begin(std::string_view call, std::string_view detail) {
  const auto special = conductOf.find(call);
  const Conduct chosen = special == conductOf.end() ? conduct : special->second;
  if (chosen == Conduct::RefuseToStart) {
    throw std::runtime_error(std::string(call) + " could not be started");
  }
  onCall.Raise(call, detail);
  return chosen;
}

void StandIn::AnswerLater(std::string_view call, std::string_view detail,
                          std::function<void(Conduct)> answer) {
  const Conduct chosen = Begin(call, detail);
  if (chosen == Conduct::StaySilent) return;
  Post({this, [answer = std::move(answer), chosen] { answer(chosen); }});
}

std::string StandIn::StableId(std::string_view purpose) {
  std::string digits = crypto::Md5(Service<Host>().DeviceId() + std::string(purpose));
  for (char& each : digits) each = static_cast<char>('0' + static_cast<unsigned char>(each) % 10);
  return digits;
}

}  // namespace lumora
