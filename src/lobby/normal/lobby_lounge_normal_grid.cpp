/*
 * Lays out the grid of the normal lounge and keeps it fitted to the screen. A new resolution class
 * sets the columns per page and the scale, then SetView rebuilds the tiles, fills the gaps on the
 * last page and gives the page positions to the swipe detector. The methods share _allItems, which
 * is filled column by column from left to right; FillEmptyItems and ItemActivator rely on that
 * order.
 */
#include <algorithm>

#include "app/core/lumora.h"
#include "app/framework/extensions/ui_rect_extension.h"
#include "lobby/banners/lobby_lounge_banner_item.h"
#include "lobby/normal/lobby_lounge_normal.h"
#include "lobby/normal/lobby_lounge_normal_item.h"
#include "lobby/normal/lobby_lounge_page_ui.h"
#include "platform/ui/canvas.h"

namespace lumora {
namespace {

constexpr int kWideColumns = 5;
constexpr int kNarrowColumns = 4;
constexpr float kSquarishScale = 0.9f;

}  // namespace

void LobbyLoungeNormal::OnUpdateResolution(ScreenResolution resolution, float /*ratio*/) {
  if (std::exchange(_currentResolution, resolution) != resolution) {
    _countPerPage = resolution < ScreenResolution::RESOLUTION_16_9 ? kNarrowColumns : kWideColumns;
    _viewScale = resolution <= ScreenResolution::RESOLUTION_4_3 ? kSquarishScale : 1;
    // Has to be set before SetView, because CreateItems sizes the content from it.
    _widthPerPage = (_itemSizeH + _gap) * _countPerPage;
    SetView();
  }
  // A window, unlike a phone, also changes its width within a class.
  AlignView();
}

void LobbyLoungeNormal::SetView() {
  CreateItems();
  FillEmptyItems();
  std::vector<Vec2> pagePositions;
  for (const Cell& cell : _allItems) {
    // Order 0 marks the leftmost top cell of a page, so this yields one position per page. X is
    // negated because the content moves left to bring a later page into view.
    if (cell->PageOrder == 0)
      pagePositions.emplace_back(-cell->GetX(), Content().AnchoredPosition().y);
  }
  _swipeDetector->Init(0, std::move(pagePositions));
  MovePage(1, false);
}

// Centres the selector's tab and the grid together.
void LobbyLoungeNormal::AlignView() {
  _canvas->FitToScreen();
  const float tabWidth = _selector->GetWidth();
  // Half of the space left over, or 0 when there is none. A canvas of 1000 with a tab of 100 and a
  // scaled grid of 800 gives 50.
  const float margin =
      std::max(0.0f, (_canvas->GetNode().Size().x - (tabWidth + _widthPerPage * _viewScale)) / 2);
  UIRectExtension::SetX(*_slotPanel, tabWidth + margin);
  UIRectExtension::SetWidth(*_slotPanel, _widthPerPage);
  _slotPanel->SetLocalScale(_viewScale);
  _selector->Align(margin);
}

// Column by column: a big tile takes both rows, and two small ones in succession share them.
void LobbyLoungeNormal::CreateItems() {
  RemoveAllItems();
  if (!_banner) _banner = Instantiate(*_templateBanner, Content());
  _banner->SetList(_bannerList);
  AddItem(*_banner, 0, 0, 0);

  int col = 0;
  int order = 0;
  bool bottomIsFree = false;
  for (const LobbyLoungeItemInfo& info : _slotCategoryList[_currentCategory]) {
    LobbyLoungeNormalItem& tile =
        Instantiate(info.IsBig ? *_templateBigItem : *_templateSmallItem, Content());
    tile.SetInfo(info);
    ++order;
    // Small, small, big, small lands in columns 1, 1, 2 and 3, the second of them in the bottom
    // row. The order restarts at 0 on a page's first column, as SetView needs.
    const bool goesBelow = bottomIsFree && info.IsSmall();
    bottomIsFree = !goesBelow && info.IsSmall();
    if (!goesBelow && ++col % _countPerPage == 0) order = 0;
    AddItem(tile, col, goesBelow ? 1 : 0, order);
  }

  // With five columns, a last column of 4 makes one page and 5 makes two.
  _pageControl->SetMaxPage(col / _countPerPage + 1);
  UIRectExtension::SetWidth(Content(), (_pageSpace + _widthPerPage) * _pageControl->MaxPage());
}

void LobbyLoungeNormal::FillEmptyItems() {
  // The banner is in the list by now, so there is a last item. This refers to the item and not to
  // its slot in the list, so it stays valid while AddItem appends.
  const LobbyLoungeItem& last = *_allItems.back();
  int order = last.PageOrder;
  const auto fill = [&](int col, int row) {
    AddItem(Instantiate(*_templateSmallItem, Content()), col, row, ++order);
  };
  if (last.IsSmall() && last.Row == 0) fill(last.Col, 1);
  // With five columns and the last tile in column 6, this fills 7, 8 and 9 and stops at 10. A last
  // column of 4 adds nothing, as 5 already begins a page.
  for (int col = last.Col + 1; col % _countPerPage != 0; ++col) {
    fill(col, 0);
    fill(col, 1);
  }
}

void LobbyLoungeNormal::AddItem(LobbyLoungeItem& cell, int col, int row, int order) {
  const int page = col / _countPerPage;
  cell.Coordinate(col, row, page, order);
  cell.SetPos((_itemSizeH + _gap) * col + _pageSpace * page, -_itemSizeV * row);
  _allItems.push_back(cell);
}

void LobbyLoungeNormal::RemoveAllItems() {
  for (const Cell& cell : std::exchange(_allItems, {})) {
    cell->Deactive();
    // The banner outlives a rebuild, since CreateItems reuses it; the tiles are made anew.
    if (cell.Get() != _banner.Get()) cell->GetNode().Destroy();
  }
  if (_banner) _banner->Clear();
}

// Keeps the columns in view live, and one more on either side.
Routine LobbyLoungeNormal::ItemActivator() {
  int first = 0;
  while (IsOpen) {
    const float left = -ContentX();
    const auto firstInView =
        std::ranges::find_if(_allItems, [left](const Cell& cell) { return cell->GetX() >= left; });
    // When no cell lies at or beyond the left edge, the column of the previous frame stays in
    // force.
    if (firstInView != _allItems.end()) first = (*firstInView)->Col;
    for (const Cell& cell : _allItems) {
      // With first at 5 and five columns, 4 to 10 are live. The extra one on the left also covers
      // a column that is half scrolled out, as first is then the one after it.
      if (cell->Col >= first - 1 && cell->Col <= first + _countPerPage) {
        cell->Active();
      } else {
        cell->Deactive();
      }
    }
    co_await NextFrame();
  }
}

}  // namespace lumora
