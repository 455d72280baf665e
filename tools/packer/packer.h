#pragma once

#include <string>
#include <string_view>

#include "platform/assets/packed_content.h"

namespace lumora {

// The resource that lists the games of the content's bundles, and of those the ones with the
// template `kSlotEditionTemplate`, a high-roller edition: {"games": [1, 2], "highRoller": [1]}.
inline constexpr std::string_view kSlotBundlesName = "SlotBundles";
inline constexpr std::string_view kSlotEditionTemplate = "SlotMachine_highRoller";

// Brings `output` up to date with the hand-written tree in `contentFolder`; docs/content.md
// describes both. Needs a `Runtime`. Throws a `Fault` that names the file at fault.
//
// `painterVersion` stands for the code that draws pictures: when it changes they are drawn again.
void PackContent(const std::string& contentFolder, const PackedContent& output,
                 const std::string& painterVersion);

}  // namespace lumora
