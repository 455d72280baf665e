#pragma once

#include "platform/base/geometry.h"

namespace lumora {

// Turns `from` toward `to` about the origin at an even rate, while its length changes evenly.
Vec3 Slerp(Vec3 from, Vec3 to, float t);

}  // namespace lumora
