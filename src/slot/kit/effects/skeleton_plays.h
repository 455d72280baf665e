#pragma once

#include <string_view>

#include "platform/scene/object.h"

namespace lumora {

class Skeleton;

// A one-time animation followed by a loop; nothing on a skeleton the template lacks.
void PlayThenLoop(const Ref<Skeleton>& skeleton, std::string_view once, std::string_view loop);

}  // namespace lumora
