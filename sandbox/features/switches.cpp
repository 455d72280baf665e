// The switches of the settings screen.

#include "sandbox/core/features.h"

namespace lumora::sandbox {
namespace {

// The starting object is also the list of known switches, because Modify walks through its
// members. A new switch has to be added here.
Json& Switches(Call& call) {
  return call.player.State("switches", JsonObject{{"soundFX", true},
                                                  {"music", true},
                                                  {"broadcast", true},
                                                  {"push", true},
                                                  {"stamp", true}});
}

void Query(Call& call) { call.answer = Switches(call); }

void Modify(Call& call) {
  // Goes through the saved switches and not the request, so unknown names are ignored and a switch
  // left out keeps its value.
  for (auto& [name, isOn] : Switches(call).EditMembers()) {
    isOn = call.body[name].AsBool(isOn.AsBool());
  }
  Query(call);
}

}  // namespace

LUMORA_SANDBOX_FEATURE(Switches) {
  features.Serve("user/setting", "query", Query);
  features.Serve("user/setting", "modify", Modify);
  features.OnSummary([](Call& call) { call.answer.Set("setting", Switches(call)); });
}

}  // namespace lumora::sandbox
