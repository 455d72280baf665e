/*
 * Declares the paged lounge and the state its steps share. `Prepare` comes first, then `Open`, and
 * `Close` drops the cells, the banner and the lists. The lists feed the view, the cells in
 * `_allItems` feed icon loading and slot lookup, and the page methods move the strip.
 */
#pragma once

#include <map>
#include <vector>

#include "app/framework/images/my_load.h"
#include "app/framework/widgets/swipe_detector.h"
#include "framework/screen/resolution_detecter.h"
#include "lobby/lounge/lobby_lounge_item_info.h"
#include "lobby/lounge/scrolling_lounge.h"
#include "lobby/normal/slot_category_selector.h"

namespace lumora {

class Canvas;
class LobbyLoungeBannerItem;
class LobbyLoungeItem;
class LobbyLoungeNormalItem;
class LobbyLoungePageUI;

// The catalogue as pages of tiles, two rows high, with the banner in the first column.
class LobbyLoungeNormal final : public ScrollingLounge {
 public:
  void Bind(Binder& b) override;

  Routine Prepare(std::shared_ptr<WaitForScene> sceneYield) override;
  void Open() override;
  void Close() override;

  // Pages count from 1.
  void MovePage(int page, bool animating);
  void MoveToSlot(int slotID);

 private:
  using Cell = Ref<LobbyLoungeItem>;

  void OnCreate() override;
  void OnStart() override;

  // Preparation.
  Routine LoadSlotLists();
  Routine LoadEventBundle();
  Routine PreloadSlotIcons();
  Routine LoadBanners();
  // None for a cell without a game.
  static std::shared_ptr<MyLoad::WaitForLoad> LoadSlotIcon(const Cell& cell);
  void StartBackgroundLoadIcons();
  Routine LoadAllSlotIcons();

  // The grid.
  void OnUpdateResolution(ScreenResolution resolution, float ratio);
  void OnCategoryChanged();
  void SetView();
  void AlignView();
  void CreateItems();
  void FillEmptyItems();
  void AddItem(LobbyLoungeItem& cell, int col, int row, int order);
  void RemoveAllItems();
  Routine ItemActivator();

  void OnSwipe(SwipeType type);
  // The detector counts pages from 0, hence the added 1.
  void OnBackToNearest(int pageIndex) { MovePage(pageIndex + 1, true); }

  // The three templates are switched off in `OnStart`.
  Ref<LobbyLoungeBannerItem> _templateBanner;
  Ref<LobbyLoungeNormalItem> _templateBigItem;
  Ref<LobbyLoungeNormalItem> _templateSmallItem;
  Ref<Node> _slotPanel;
  float _gap = 8;
  float _itemSizeH = 244;  // A column's width.
  float _itemSizeV = 220;  // A row's height.
  float _pageSpace = 100;
  Ref<SlotCategorySelector> _selector;
  Ref<SwipeDetector> _swipeDetector;
  Ref<LobbyLoungePageUI> _pageControl;

  // Filled by `LoadSlotLists`, emptied by `Close`.
  std::map<SlotListCategory, std::vector<LobbyLoungeItemInfo>> _slotCategoryList;
  SlotListCategory _currentCategory = SlotListCategory::POPULAR;
  // Comes from the same answer as the lists, but is kept as raw entries.
  Json _bannerList;
  ScreenResolution _currentResolution = ScreenResolution::UNKNOWN;
  int _countPerPage = 1;  // Columns.
  float _viewScale = 1;
  float _widthPerPage = 0;
  Ref<Canvas> _canvas;
  // May be rebuilt while a routine waits, so no iterator into it may be held across a `co_await`.
  std::vector<Cell> _allItems;
  Ref<LobbyLoungeBannerItem> _banner;  // Outlasts the other cells.
  // Runs from `Open` to `Close`.
  RoutineHandle _watchCoroutine;
  // Also restarted on a change of category, as it follows the cells in view.
  RoutineHandle _backgroundIconLoadCoroutine;
};

}  // namespace lumora
