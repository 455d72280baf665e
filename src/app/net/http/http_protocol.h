#pragma once

#include <string_view>

namespace lumora {

// A kind of request. Its texts are literals, so a table of these is `constexpr`.
struct HTTPProtocol {
  std::string_view Proto;  // Sent in the form; the reply must echo it.
  std::string_view Path;   // Of the script, below the web path.
};

}  // namespace lumora
