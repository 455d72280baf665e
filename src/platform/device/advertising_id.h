#pragma once

#include <string>

#include "platform/scene/runtime.h"

namespace lumora {

// Answers in the next frame. A desktop has no advertising identifier, so the answer is empty.
inline void RequestAdvertisingId(const Callback<const std::string&>& onAnswer) {
  Post(Callback<>::Unowned([onAnswer] { onAnswer(""); }));
}

}  // namespace lumora
