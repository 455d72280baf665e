#pragma once

#include <optional>
#include <string_view>

#include "platform/animation/keyframes.h"
#include "platform/templates/field_type.h"

namespace lumora {

// Reads a clip as docs/motion.md describes it. Its paths must lead somewhere from the context's
// node, if that has one.
Keyframes ReadKeyframes(const Json& value, const ReadContext& context);

// None unless the whole text is a finite number.
std::optional<float> ParseNumber(std::string_view text);

}  // namespace lumora
