#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>

namespace lumora {

// Hours, minutes and seconds in two digits each. Whole days are left out.
inline std::string ClockText(int seconds, std::string_view separator) {
  return fmt::format("{1:02}{0}{2:02}{0}{3:02}", separator, seconds / 3600 % 24, seconds / 60 % 60,
                     seconds % 60);
}

}  // namespace lumora
