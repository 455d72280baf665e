/*
 * Runs the high-roller lounge: it fetches the groups and their skins, builds a tile for each
 * group, and moves the strip that holds them. Prepare does the loading, Open places the strip and
 * starts the watch over tiles and arrows, and Close drops the listeners. The strip's x is 0 at its
 * left end and falls to _moveLimit at its right end. Tile positions are in the content's own
 * units, which _contentScale turns into those of x.
 */
#include "lobby/high/lobby_lounge_high.h"

#include <algorithm>

#include "app/core/constants.h"
#include "app/core/lumora.h"
#include "app/core/model/json_lists.h"
#include "app/core/model/lm_model.h"
#include "app/core/popups/lm_popup_manager.h"
#include "app/core/requests/lm_http.h"
#include "app/framework/bundles/ab_manager.h"
#include "framework/json/json_wrapper.h"
#include "lobby/high/lobby_lounge_high_item.h"
#include "lobby/high/mega_wheel_ui.h"
#include "lobby/high/parallel_move.h"
#include "platform/templates/binder.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/curved_canvas.h"
#include "platform/ui/layout.h"

namespace lumora {
namespace {

constexpr float kQueriedProgress = 0.2f;
constexpr float kSkinsShareOfProgress = 0.5f;
constexpr float kLayoutProgress = 0.3f;
constexpr float kPreparedProgress = 0.6f;

// Less than a full page, so part of the old view stays in sight. On a page 1000 wide, one step
// from 0 goes to -600, or to _moveLimit if that is nearer.
constexpr float kPagesPerStep = 0.6f;
constexpr float kArrowDeadZone = 100;  // An arrow is off this near to its end of the strip.

}  // namespace

LUMORA_COMPONENT(LobbyLoungeHigh);

void LobbyLoungeHigh::Bind(Binder& b) {
  ScrollingLounge::Bind(b);
  b.Field("_curvedSetting", _curvedSetting);
  b.Field("_curvedRaycaster", _curvedRaycaster);
  b.Field("_layoutGroup", _layoutGroup);
  b.Field("_viewRect", _viewRect);
  b.Field("_buttons", _buttons);
  b.Field("_left", _left);
  b.Field("_right", _right);
}

void LobbyLoungeHigh::OnCreate() {
  // Stays off until the end of Prepare, when the tiles have been laid out.
  _curvedSetting->SetEnabled(false);
  _wheelUI = GetNode().GetInChildren<MegaWheelUI>(Inactive::Include);
  _parallelMoves = GetNode().GetAllInChildren<ParallelMove>(Inactive::Include);
  _buttons->SetActive(false);
  _left->onClick.Subscribe(this, &LobbyLoungeHigh::MovePrev);
  _right->onClick.Subscribe(this, &LobbyLoungeHigh::MoveNext);
}

// Read once; a scale set on the content later would not reach the position arithmetic.
void LobbyLoungeHigh::OnStart() { _contentScale = Content().LocalScale().x; }

Routine LobbyLoungeHigh::Prepare(std::shared_ptr<WaitForScene> sceneYield) {
  _sceneYield = std::move(sceneYield);
  if (_sceneYield->IsError()) co_return;
  SetNodeActive(true);
  co_await NextFrame();

  co_await QueryGroups();
  _sceneYield->SetProgress(kQueriedProgress);
  if (!co_await LoadSkins()) co_return;
  _sceneYield->SetProgress(kLayoutProgress);
  // Comes after the groups and skins, because this listener is what builds the tiles from both.
  Lumora::Instance().Resolution->AddListener({this, &LobbyLoungeHigh::OnUpdateResolution}, true);
  co_await EndOfFrame();

  _sceneYield->SetProgress(kPreparedProgress);
  _curvedUsing = true;
  _curvedRaycaster->takesPointer = true;
  _curvedSetting->SetEnabled(true);
}

Routine LobbyLoungeHigh::QueryGroups() {
  // Emptied before the query, so a repeated Prepare does not add to the old groups and a failed
  // one leaves none.
  _groupList.clear();
  const RequestPtr query = co_await LMHTTP::Instance().QueryHighLobby();
  if (query->IsError()) co_return _sceneYield->Fail(query->ErrorMessage(), query->ErrorCode());

  _model->MegaWheel.SetData(query->Data["megawheel"]);
  for (const Json& entry : query->Data["list"].Items()) {
    // The ID and the jackpot must be set before the games are added: AddSlot copies both into each
    // game.
    ItemGroupInfo group{.GroupID = JsonWrapper::GetInt(entry, "groupID"),
                        .LinkJackpot = ReadAmounts(entry["linkjackpot"])};
    for (const Json& slot : entry["slots"].Items()) group.AddSlot(*SlotInfo::GetSlotInfo(slot));
    _groupList.push_back(std::move(group));
  }
}

// No tile can be built without them.
Task<bool> LobbyLoungeHigh::LoadSkins() {
  const auto load = ABManager::Instance().LoadAssetBundle(Constants::AssetBundle::LOUNGE_SKIN_HIGH);
  while (!load->IsDone()) {
    _sceneYield->SetProgress(kSkinsShareOfProgress * load->Progress());
    co_await NextFrame();
  }
  if (load->IsError()) _sceneYield->Fail(load->ErrorMessage());
  co_return load->IsSuccess();
}

void LobbyLoungeHigh::Open() {
  ScrollingLounge::Open();
  MoveToSlot(Lumora::Instance().CurrentSlotID());
  Lumora::Instance().Popup->OnPopupEvent.Subscribe(this, &LobbyLoungeHigh::OnPopupEvent);
  // Needs no handle to stop it, as the loop ends by itself once IsOpen is false.
  StartRoutine(WatchView());
  _wheelUI->Init();
  _wheelUI->OnClick.Subscribe(this, &LobbyLoungeHigh::OnWheel);
}

void LobbyLoungeHigh::Close() {
  ScrollingLounge::Close();
  SetNodeActive(false);
  // Forgets the old position, so that the jump at the next opening is not passed to the parallel
  // layers as movement.
  _lastContentX.reset();
  if (_wheelUI) _wheelUI->OnClick.Unsubscribe(this);
  Lumora::Instance().Resolution->RemoveListener(this);
  Lumora::Instance().Popup->OnPopupEvent.Unsubscribe(this);
}

void LobbyLoungeHigh::OnUpdateResolution(ScreenResolution resolution, float /*ratio*/) {
  // The exchange stores the new resolution and returns the old one; a repeat of the same value
  // leaves the tiles alone.
  if (std::exchange(_currentResolution, resolution) == resolution) return;
  // Has to precede CreateItems, which derives the move limit from it; MovePage then clamps to that
  // limit.
  _widthPerPage = Constants::App::SCREEN_RESOLUTION_SIZE.x;
  CreateItems();
  MovePage(0, false);
}

void LobbyLoungeHigh::CreateItems() {
  for (const auto& tile : std::exchange(_allItems, {})) {
    tile->Deactive();
    tile->SetNodeActive(false);  // Out of the layout at once.
    tile->GetNode().Destroy();
  }
  for (const ItemGroupInfo& group : _groupList) {
    auto& tile =
        Node::Create("Group" + std::to_string(group.GroupID), Content()).Add<LobbyLoungeHighItem>();
    // Equals the tile's place in _allItems, which ItemActivate relies on when it compares
    // neighbours.
    tile.Index = static_cast<int>(_allItems.size());
    tile.SetInfo(group);
    _allItems.emplace_back(tile);
  }
  // The move limit reads the last tile's right edge, which is right only after the layout has run.
  Layout::UpdateAll();
  UpdateMoveLimit();
}

void LobbyLoungeHigh::UpdateMoveLimit() {
  if (_allItems.empty()) return;
  const float width = _contentScale * (_allItems.back()->GetRight() + _layoutGroup->padding.right);
  // At scale 1, with a page of 1000, a last right edge of 2450 and padding of 50, the limit is
  // 1000 - 2500 = -1500. A strip that fits the page gets 0 and cannot move.
  _moveLimit = std::min(0.0f, _widthPerPage - width);
}

void LobbyLoungeHigh::OnFrame() {
  if (!IsOpen || _allItems.empty()) return;
  UpdateMoveLimit();
  // The first frame after opening just records the position, since there is no earlier one to take
  // a difference from.
  if (_lastContentX) {
    for (const Ref<ParallelMove>& layer : _parallelMoves) layer->MoveX(ContentX() - *_lastContentX);
  }
  _lastContentX = ContentX();
}

Routine LobbyLoungeHigh::WatchView() {
  while (IsOpen) {
    co_await EndOfFrame();
    ItemActivate();
    ButtonActivate();
  }
}

// Keeps the tiles in view live, and one more on either side.
void LobbyLoungeHigh::ItemActivate() {
  std::optional<int> first;
  std::optional<int> last;
  for (const auto& tile : _allItems) {
    // At scale 1, with a page of 1000, x at -1000 and six tiles 600 wide set edge to edge, `first`
    // is tile 1 (right edge 1200) and `last` is tile 3 (left edge 1800). Tiles 0 to 4 are then
    // live and tile 5 is not.
    if (!first && tile->GetRight() * _contentScale > -ContentX()) first = tile->Index;
    if (tile->GetX() * _contentScale < _widthPerPage - ContentX()) last = tile->Index;
  }
  for (const auto& tile : _allItems) {
    if ((!first || tile->Index >= *first - 1) && (!last || tile->Index <= *last + 1)) {
      tile->Active();
    } else {
      tile->Deactive();
    }
  }
}

void LobbyLoungeHigh::ButtonActivate() {
  // With a limit of -1500 the left arrow works below -100 and the right one above -1400. If the
  // strip fits the page, both are off at rest.
  _left->SetInteractable(ContentX() < -kArrowDeadZone);
  _right->SetInteractable(ContentX() > _moveLimit + kArrowDeadZone);
}

void LobbyLoungeHigh::MovePage(float tx, bool animating) {
  // std::clamp needs its lower bound no greater than the upper one; UpdateMoveLimit keeps
  // _moveLimit at 0 or less for that.
  tx = std::clamp(tx, _moveLimit, 0.0f);
  if (animating) {
    GlideTo(tx, tx < ContentX() ? Overshoot::Left : Overshoot::Right);
  } else {
    JumpTo(tx);
  }
}

void LobbyLoungeHigh::MovePrev() { MovePage(ContentX() + kPagesPerStep * _widthPerPage, true); }

void LobbyLoungeHigh::MoveNext() { MovePage(ContentX() - kPagesPerStep * _widthPerPage, true); }

// An ID of zero or less, or one that no tile holds, leads to the start of the strip.
void LobbyLoungeHigh::MoveToSlot(int slotID) {
  for (const auto& tile : _allItems) {
    if (slotID > 0 && tile->HasSlot(slotID)) {
      return MovePage((_viewRect->Size().x - tile->GetWidth()) / 2 - tile->GetX(), false);
    }
  }
  MovePage(0, false);
}

Routine LobbyLoungeHigh::PreloadSlotIcons() { co_return; }

void LobbyLoungeHigh::OnPopupEvent(CustomPopupManager::Event event, CustomPopup& /*popup*/) {
  const bool covered = event == CustomPopupManager::Event::AddedFirst;
  // Two events matter: the first popup to open and the removal of all. Those between, such as a
  // second popup on top, change nothing, and neither counts before Prepare has switched the curved
  // canvas on.
  if (!_curvedUsing || (!covered && event != CustomPopupManager::Event::RemoveAll)) return;
  _curvedRaycaster->takesPointer = !covered;
  for (const auto& tile : _allItems) covered ? tile->PauseAnim() : tile->ResumeAnim();
}

void LobbyLoungeHigh::OnWheel() { Lumora::Instance().Popup->OpenVIPWheel(); }

}  // namespace lumora
