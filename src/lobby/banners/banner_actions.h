#pragma once

#include <string_view>

namespace lumora {

class Node;

// Opens what a banner advertises, and logs the tap. An unknown action does nothing.
void RunBannerAction(std::string_view action, const Node& banner);

}  // namespace lumora
