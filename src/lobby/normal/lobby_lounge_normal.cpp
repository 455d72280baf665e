/*
 * Runs the normal lounge from loading to closing. `Prepare` fetches the slot lists, loads an event
 * bundle, starts listening for the resolution and preloads icons and banners, reporting progress
 * on `_sceneYield`. `Open` goes to the current slot's page and starts the routines that `Close`
 * stops. The preload steps and `MoveToSlot` work on `_allItems`, so the grid has to stand before
 * they run. Page turns from swipes and jumps meet in `MovePage`.
 */
#include "lobby/normal/lobby_lounge_normal.h"

#include "app/core/constants.h"
#include "app/core/lumora.h"
#include "app/core/model/lm_model.h"
#include "app/core/requests/lm_http.h"
#include "app/framework/bundles/ab_manager.h"
#include "framework/sound/sound_manager.h"
#include "lobby/banners/lobby_lounge_banner_item.h"
#include "lobby/icons/icon_slot.h"
#include "lobby/normal/lobby_lounge_normal_item.h"
#include "lobby/normal/lobby_lounge_page_ui.h"
#include "platform/render/camera.h"
#include "platform/templates/binder.h"
#include "platform/ui/canvas.h"

namespace lumora {
namespace {

// Where each step of the preparation begins.
constexpr float kEventBundleProgress = 0.1f;
constexpr float kLayoutProgress = 0.3f;
constexpr float kIconsProgress = 0.4f;
constexpr float kBannersProgress = 0.6f;
constexpr float kPreparedProgress = 0.8f;

constexpr float kBundlePollSeconds = 0.1f;
// Pages with index 0 and 1 are loaded before opening; the background routine covers the rest.
constexpr int kPreloadedPages = 2;

// Pairs each category with its key in the server's answer.
constexpr std::pair<SlotListCategory, const char*> kListKeys[] = {
    {SlotListCategory::POPULAR, "popular"},
    {SlotListCategory::FAVORITE, "favorite"},
    {SlotListCategory::CLASSIC, "classic"},
};

}  // namespace

LUMORA_COMPONENT(LobbyLoungeNormal);

void LobbyLoungeNormal::Bind(Binder& b) {
  ScrollingLounge::Bind(b);
  b.Field("_templateBanner", _templateBanner);
  b.Field("_templateBigItem", _templateBigItem);
  b.Field("_templateSmallItem", _templateSmallItem);
  b.Field("_slotPanel", _slotPanel);
  b.Field("_gap", _gap);
  b.Field("_itemSizeH", _itemSizeH);
  b.Field("_itemSizeV", _itemSizeV);
  b.Field("_pageSpace", _pageSpace);
  b.Field("_selector", _selector);
  b.Field("_swipeDetector", _swipeDetector);
  b.Field("_pageControl", _pageControl);
}

void LobbyLoungeNormal::OnCreate() {
  _canvas = GetNode().GetInChildren<Canvas>(Inactive::Include);
  _swipeDetector->OnSwipeListener.Subscribe(this, &LobbyLoungeNormal::OnSwipe);
  _swipeDetector->OnBackToNearest.Subscribe(this, &LobbyLoungeNormal::OnBackToNearest);
  _pageControl->Parent = this;
}

void LobbyLoungeNormal::OnStart() {
  _templateBanner->SetNodeActive(false);
  _templateBigItem->SetNodeActive(false);
  _templateSmallItem->SetNodeActive(false);
}

Routine LobbyLoungeNormal::Prepare(std::shared_ptr<WaitForScene> sceneYield) {
  _sceneYield = std::move(sceneYield);
  // A scene that has already failed leaves the lounge inactive.
  if (_sceneYield->IsError()) co_return;
  SetNodeActive(true);
  _canvas->SetCamera(Camera::Main());
  co_await NextFrame();

  co_await LoadSlotLists();
  _sceneYield->SetProgress(kEventBundleProgress);
  co_await LoadEventBundle();
  _sceneYield->SetProgress(kLayoutProgress);
  // Comes after the lists are in, and before the icon and banner steps, which need the cells and
  // `_banner`.
  Lumora::Instance().Resolution->AddListener({this, &LobbyLoungeNormal::OnUpdateResolution}, true);
  co_await NextFrame();
  _sceneYield->SetProgress(kIconsProgress);
  co_await PreloadSlotIcons();
  _sceneYield->SetProgress(kBannersProgress);
  co_await LoadBanners();
  _sceneYield->SetProgress(kPreparedProgress);
}

Routine LobbyLoungeNormal::LoadSlotLists() {
  const RequestPtr query = co_await LMHTTP::Instance().QuerySlotList("all");
  if (query->IsError()) co_return _sceneYield->Fail(query->ErrorMessage(), query->ErrorCode());

  const Json& lists = query->Data["list"];
  for (const auto& [category, key] : kListKeys) {
    // A category that the answer lacks keeps the list it had; one that is present is replaced, not
    // extended.
    if (!lists[key].IsArray()) continue;
    std::vector<LobbyLoungeItemInfo>& list = _slotCategoryList[category];
    list.clear();
    for (const Json& entry : lists[key].Items()) list.emplace_back(entry);
  }
  _bannerList = JsonWrapper::GetArray(lists, "banner");
}

Routine LobbyLoungeNormal::LoadEventBundle() {
  if (!_model->Puzzle.isEnable && !_model->Bingo.isEnable) co_return;
  // At most one event bundle is loaded, and the puzzle wins when both events are on.
  const auto load = ABManager::Instance().LoadAssetBundle(
      _model->Puzzle.isEnable ? Constants::AssetBundle::EVENT_PUZZLE
                              : Constants::AssetBundle::EVENT_BINGO);
  while (!load->IsDone()) {
    // Maps the bundle's own progress into this step's share: half loaded gives 0.2, midway between
    // 0.1 and 0.3.
    _sceneYield->SetProgress(Lerp(kEventBundleProgress, kLayoutProgress, load->Progress()));
    co_await Seconds(kBundlePollSeconds);
  }
}

Routine LobbyLoungeNormal::PreloadSlotIcons() {
  // A copy, so that the filter leaves the grid alone and the loop does not depend on `_allItems`
  // while it waits.
  std::vector<Cell> cells = _allItems;
  std::erase_if(cells, [](const Cell& cell) {
    return !cell->SlotInfo || cell->PageIndex >= kPreloadedPages;
  });
  for (size_t i = 0; i < cells.size(); ++i) {
    co_await LoadSlotIcon(cells[i]);
    // After the fifth of ten icons this is 0.5. With no cells the loop is skipped, so the division
    // never meets a zero.
    _sceneYield->SetProgress(Lerp(kIconsProgress, kBannersProgress, (i + 1.0f) / cells.size()));
  }
}

Routine LobbyLoungeNormal::LoadBanners() {
  // The banner's node is active just for the load and is switched off again below.
  _banner->SetNodeActive(true);
  const auto load = _banner->LoadBanner();
  while (!load->IsDone()) {
    _sceneYield->SetProgress(Lerp(kBannersProgress, kPreparedProgress, load->Progress()));
    co_await NextFrame();
  }
  _banner->SetNodeActive(false);
}

std::shared_ptr<MyLoad::WaitForLoad> LobbyLoungeNormal::LoadSlotIcon(const Cell& cell) {
  if (!cell || !cell->SlotInfo) return nullptr;
  // Uses the same address builder as `IconSlot`, with S for a small cell and L for a big one, so
  // both name the same file.
  return MyLoad::Get(IconSlot::IconUrl(cell->SlotInfo->ID, cell->IsSmall() ? 'S' : 'L'));
}

void LobbyLoungeNormal::StartBackgroundLoadIcons() {
  // Stops the earlier pass first, or two would walk the cells at once.
  _backgroundIconLoadCoroutine.Stop();
  _backgroundIconLoadCoroutine = StartRoutine(LoadAllSlotIcons());
}

// By index, because the grid may be rebuilt meanwhile. A cell without a game takes a frame.
Routine LobbyLoungeNormal::LoadAllSlotIcons() {
  for (size_t i = 0; i < _allItems.size(); ++i) {
    if (const auto load = LoadSlotIcon(_allItems[i])) {
      co_await load;
    } else {
      co_await NextFrame();
    }
  }
}

void LobbyLoungeNormal::Open() {
  ScrollingLounge::Open();
  // Without a current slot, or with one not in the grid, the page stays as it is.
  MoveToSlot(Lumora::Instance().CurrentSlotID());
  _watchCoroutine = StartRoutine(ItemActivator());
  // Set before subscribing, so that this first choice does not come back as a change and rebuild
  // the view.
  _selector->SetCategory(_currentCategory);
  _selector->OnUpdate.Subscribe(this, &LobbyLoungeNormal::OnCategoryChanged);
  StartBackgroundLoadIcons();
}

void LobbyLoungeNormal::Close() {
  ScrollingLounge::Close();
  RemoveAllItems();
  // The banner outlasts the other cells, so it needs its own removal. The field is emptied before
  // the node is destroyed.
  if (const auto banner = std::exchange(_banner, nullptr)) banner->GetNode().Destroy();
  _selector->OnUpdate.Unsubscribe(this);
  _slotCategoryList.clear();
  _watchCoroutine.Stop();
  _backgroundIconLoadCoroutine.Stop();
  SoundManager::Instance().StopBGM(static_cast<bool>(bgm));
  Lumora::Instance().Resolution->RemoveListener(this);
  // With the listener gone, the stored resolution could go stale.
  _currentResolution = ScreenResolution::UNKNOWN;
  StopMove();
  SetNodeActive(false);
}

void LobbyLoungeNormal::OnCategoryChanged() {
  _currentCategory = _selector->CurrentCategory;
  SetView();
  // Starts over from the first cell, since the earlier pass was partway through the previous
  // category.
  StartBackgroundLoadIcons();
}

void LobbyLoungeNormal::OnSwipe(SwipeType type) {
  // May ask for a page before the first or after the last; `MovePage` clamps it.
  MovePage(_pageControl->CurrentPage() + (type == SwipeType::Next ? 1 : -1), true);
}

void LobbyLoungeNormal::MovePage(int page, bool animating) {
  // The lower bound is applied last, so even a `MaxPage` of 0 gives page 1.
  page = std::max(std::min(page, _pageControl->MaxPage()), 1);
  _swipeDetector->SetPage(page - 1);
  // Page 1 lies at 0. With a width of 976 and a space of 100, page 3 lies at -2152.
  const float x = -(_widthPerPage + _pageSpace) * (page - 1);
  if (animating) {
    // Compares with the page being left, so `SetCurrentPage` must come after this. An unchanged
    // page, as after a swipe past the end, overshoots to the right.
    GlideTo(x, page > _pageControl->CurrentPage() ? Overshoot::Left : Overshoot::Right);
  } else {
    JumpTo(x);
  }
  _pageControl->SetCurrentPage(page);
}

void LobbyLoungeNormal::MoveToSlot(int slotID) {
  if (slotID < 1) return;
  for (const Cell& cell : _allItems) {
    if (!cell->SlotInfo || cell->SlotInfo->ID != slotID) continue;
    // `PageIndex` counts from 0 and pages from 1. The first matching cell decides, even if the
    // slot appears again later.
    if (cell->PageIndex + 1 != _pageControl->CurrentPage()) MovePage(cell->PageIndex + 1, false);
    return;
  }
}

}  // namespace lumora
