#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/node.h"

// What a person makes of the screen.
namespace lumora::autoplay {

struct Writing {
  Ref<Node> node;
  std::string text;  // Without tags; picture digits read as digits, and line breaks as spaces.
};

// The visible texts at and below `root`, in the order of the tree.
std::vector<Writing> WritingsBelow(const Node& root);
// The same, joined by spaces.
std::string TextBelow(const Node& root);

std::string WithoutMarkup(std::string_view text);
// Whether one of the numbers in the text is this amount, in full or cut short as in "1.25M".
bool ShowsAmount(std::string_view text, uint64_t amount);
std::optional<uint64_t> FirstAmount(std::string_view text);

// The class of a component, without its namespaces.
std::string ClassOf(const Component& component);

// Where to tap `node`, or the button that it is on. None when it is covered or locked.
std::optional<Vec2> TapPointOf(Node& node);
// The nodes at and below `root` that would take a tap now.
std::vector<Ref<Node>> TappablesBelow(Node& root);

}  // namespace lumora::autoplay
