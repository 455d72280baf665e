#pragma once

#include <string>
#include <string_view>

#include "platform/assets/packed_content.h"
#include "slot/app/scene/machine_template.h"

namespace lumora {

// The resource that lists the games of the content's bundles, and of those the ones whose machine
// template names the class of a high-roller edition: {"games": [1, 2], "highRoller": [1]}.
inline constexpr std::string_view kSlotBundlesName = "SlotBundles";
inline constexpr std::string_view kSlotMachineTemplate = "SlotMachine";

// Brings `output` up to date with the hand-written tree in `contentFolder`; docs/content.md
// describes both. Needs a `Runtime`. Throws a `Fault` that names the file at fault.
//
// `painterVersion` stands for the code that draws pictures: when it changes they are drawn again.
void PackContent(const std::string& contentFolder, const PackedContent& output,
                 const std::string& painterVersion);

}  // namespace lumora
