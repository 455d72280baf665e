#pragma once

#include <string_view>

#include "platform/scene/scene_graph.h"
#include "platform/services/local/plain_dialog.h"
#include "platform/ui/text.h"

namespace lumora {

// The button with that label in the dialog of the stand-in store or plug-in; none when none is
// shown.
inline Ref<Node> PlainDialogButton(std::string_view label) {
  const Ref<PlainDialog> dialog = SceneGraph::Get().FindFirst<PlainDialog>();
  if (!dialog) return nullptr;
  for (const Ref<Text>& text : dialog->GetNode().GetAllInChildren<Text>()) {
    if (text->GetText() == label) return text->GetNode().Parent();
  }
  return nullptr;
}

}  // namespace lumora
