#pragma once

#include <string>

#include "platform/assets/packed_content.h"

namespace lumora {

// Brings `output` up to date with the hand-written tree in `contentFolder`; docs/content.md
// describes both. Needs a `Runtime`. Throws a `Fault` that names the file at fault.
//
// `painterVersion` stands for the code that draws pictures: when it changes they are drawn again.
void PackContent(const std::string& contentFolder, const PackedContent& output,
                 const std::string& painterVersion);

}  // namespace lumora
