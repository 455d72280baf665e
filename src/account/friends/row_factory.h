#pragma once

#include "app/framework/lists/infinity_scroll_view.h"
#include "platform/scene/node.h"

namespace lumora {

// Hides `original`, and has `list` make its rows from it, each with `Init(view)`.
template <class Row, class View>
void MakeRowsFrom(const Ref<Row>& original, InfinityScrollView& list, View& view) {
  original->SetNodeActive(false);
  list.SetItemInitializer([original, &list, view = Ref<View>(view)]() -> InfinityBaseItem& {
    Row& row = Instantiate(*original, list.content);
    row.SetNodeActive(true);
    row.Init(*view);
    return row;
  });
}

}  // namespace lumora
