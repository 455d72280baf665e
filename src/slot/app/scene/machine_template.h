#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/scene/node.h"

namespace lumora {

class Library;

// A game's bundle carries its machine in the template "SlotMachine", and may carry another for a
// tablet, "SlotMachine_pad". A game that has a high-roller edition names in that template's
// parameters the class that the edition plays:
//
//   {"extends": "kit/slot/machine", "params": {"class": "Slot15", "highRollerClass": "Slot1015"}}
//
// The edition plays the same template with its `class` set so.
inline constexpr std::string_view kHighRollerClassParam = "highRollerClass";

// The template that a game's machine is copied from: on a tablet "SlotMachine_pad" where the
// bundle has one, else "SlotMachine"; for a high-roller edition with the class that it names. None
// when the bundle has no such template. Throws a `Fault` for a template that cannot be read.
Ref<Node> MachineTemplate(Library& bundle, bool isPad, bool isHighRoller);

// The class that the template names for the high-roller edition, or none.
std::optional<std::string> HighRollerClass(const Library& bundle, const std::string& name);

}  // namespace lumora
