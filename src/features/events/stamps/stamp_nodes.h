#pragma once

#include <string>
#include <string_view>

#include "platform/scene/node.h"

// The stamp popups find the parts of their templates by path and by order.
namespace lumora::StampNodes {

// The first text at or below the path.
void Write(const Node& parent, std::string_view path, std::string text);
// Of the first `count` children, shows only the one at `index`.
void ShowOnlyChild(const Node& parent, int index, int count);

}  // namespace lumora::StampNodes
