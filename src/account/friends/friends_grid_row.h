/*
 * Lays out a flat, indexed set of entries as rows of equal width for a scrolling list. RowsFor
 * tells the list how many rows to set up, Init clones the cells of a row from a template, and
 * UpdateItem hands each cell its entry index whenever the row is given a new place.
 */
#pragma once

#include <vector>

#include "app/framework/lists/infinity_scroll_view.h"
#include "platform/templates/binder.h"

namespace lumora {

// A row of a grid of players. A `Cell` has `Init(view)`, and `ShowEntry(index)` for any index.
template <class Cell>
class FriendsGridRow : public InfinityBaseItem {
 public:
  static constexpr int COL_LIMIT = 5;

  // Division rounded up: 11 entries give 15 / 5 = 3 rows, 10 give 14 / 5 = 2, and 0 give none.
  static int RowsFor(int entries) { return (entries + COL_LIMIT - 1) / COL_LIMIT; }

  // Of all the rows that `list` has now.
  static std::vector<Ref<Cell>> CellsOf(const InfinityScrollView& list) {
    std::vector<Ref<Cell>> cells;
    for (const Ref<FriendsGridRow>& row : list.GetItems<FriendsGridRow>()) {
      cells.insert(cells.end(), row->_items.begin(), row->_items.end());
    }
    return cells;
  }

  void Bind(Binder& b) override {
    InfinityBaseItem::Bind(b);
    b.Field("_colItemTemplate", _colItemTemplate);
  }

  // To be run once per row, since each run appends COL_LIMIT more cells. The template is switched
  // off first, and a clone is switched on after its own Init.
  void Init(auto& view) {
    _colItemTemplate->SetNodeActive(false);
    for (int column = 0; column < COL_LIMIT; ++column) {
      Cell& cell = Instantiate(*_colItemTemplate, GetNode());
      cell.Init(view);
      cell.SetNodeActive(true);
      _items.push_back(cell);
    }
  }

  void UpdateItem() override {
    // Row 2 shows entries 10 to 14. With 11 entries, indexes 11 to 14 have nothing behind them but
    // are still passed on, so ShowEntry must cope with them.
    for (int index = Index() * COL_LIMIT; const Ref<Cell>& cell : _items) cell->ShowEntry(index++);
  }

  const std::vector<Ref<Cell>>& GetColItems() const { return _items; }

 private:
  Ref<Cell> _colItemTemplate;
  std::vector<Ref<Cell>> _items;
};

}  // namespace lumora
