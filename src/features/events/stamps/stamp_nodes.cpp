/*
 * Helpers that change a template's nodes in place: one writes a text, the other picks a visible
 * child.
 */
#include "features/events/stamps/stamp_nodes.h"

#include <algorithm>

#include "platform/ui/text.h"

namespace lumora::StampNodes {

void Write(const Node& parent, std::string_view path, std::string text) {
  parent.Find(path)->GetInChildren<Text>(Inactive::Include)->SetText(std::move(text));
}

// An index of -1 hides all the counted children; those after them stay unchanged.
void ShowOnlyChild(const Node& parent, int index, int count) {
  for (int i = 0; i < std::min(count, parent.ChildCount()); ++i) {
    parent.Child(i).SetActive(i == index);
  }
}

}  // namespace lumora::StampNodes
