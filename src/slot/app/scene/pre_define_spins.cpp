/*
 * Hands out the spins supplied in advance, oldest first, and counts each one in the shared
 * `PreDefineSpinState`.
 */
#include "slot/app/scene/pre_define_spins.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "app/core/requests/predefined_spin_state.h"
#include "framework/json/json_wrapper.h"
#include "platform/scene/fault.h"
#include "platform/scene/service.h"

namespace lumora {

PreDefineSpins::Data::Data(const Json& json) : extras(JsonWrapper::GetLongArray(json, "extras")) {
  for (const Json& id : json["syms"].Items()) syms.push_back(JsonWrapper::GetInt(id));
}

std::string PreDefineSpins::Data::ToString() const {
  // One symbol 4 without extras reads "syms: 4, extras:null".
  return fmt::format("syms: {}, extras:{}", fmt::join(syms, ", "),
                     extras.empty() ? "null" : fmt::to_string(fmt::join(extras, ", ")));
}

PreDefineSpins::Data PreDefineSpins::GetNext(Coins lineBet) {
  if (IsEmpty()) throw Fault("there is no predefined spin left");
  // Moved out first, because `pop_front` destroys the element.
  Data next = std::move(_preDefineSpins.front());
  _preDefineSpins.pop_front();

  PreDefineSpinState& state = Service<PreDefineSpinState>();
  ++state.Used;
  state.Linebet = lineBet;
  return next;
}

bool PreDefineSpins::EnablePredefine(float elapsed) const {
  // The limit itself is enough: were INTERVAL 3, a wait of 3.0 seconds would pass and 2.9 would
  // not.
  return HasNext() && elapsed >= static_cast<float>(Service<PreDefineSpinState>().INTERVAL);
}

void PreDefineSpins::Clear() {
  Service<PreDefineSpinState>().ResetCount();
  _preDefineSpins.clear();
}

}  // namespace lumora
