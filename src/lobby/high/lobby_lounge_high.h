#pragma once

#include <optional>
#include <vector>

#include "app/framework/popups/custom_popup_manager.h"
#include "framework/screen/resolution_detecter.h"
#include "lobby/high/item_group_info.h"
#include "lobby/lounge/scrolling_lounge.h"

namespace lumora {

class Button;
class Canvas;
class CurvedCanvas;
class LobbyLoungeHighItem;
class MegaWheelUI;
class ParallelMove;
class RowLayout;

// The high-limit games, group beside group on a curved strip.
class LobbyLoungeHigh final : public ScrollingLounge {
 public:
  using ItemGroupInfo = lumora::ItemGroupInfo;

  void Bind(Binder& b) override;

  Routine Prepare(std::shared_ptr<WaitForScene> sceneYield) override;
  void Open() override;
  void Close() override;

  // `tx` is where the strip is to go: 0 or less.
  void MovePage(float tx, bool animating);
  void MovePrev();
  void MoveNext();
  void MoveToSlot(int slotID);
  // Ends at once: this lounge loads no icons ahead.
  Routine PreloadSlotIcons();

 private:
  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;

  Routine QueryGroups();
  Task<bool> LoadSkins();
  void OnUpdateResolution(ScreenResolution resolution, float ratio);
  void CreateItems();
  void UpdateMoveLimit();
  Routine WatchView();
  void ItemActivate();
  void ButtonActivate();
  void OnPopupEvent(CustomPopupManager::Event event, CustomPopup& popup);
  void OnWheel();

  Ref<CurvedCanvas> _curvedSetting;
  Ref<Canvas> _curvedRaycaster;  // The curved canvas, which takes the pointer.
  Ref<RowLayout> _layoutGroup;
  Ref<Node> _viewRect;
  Ref<Node> _buttons;
  Ref<Button> _left;
  Ref<Button> _right;

  bool _curvedUsing = false;
  Ref<MegaWheelUI> _wheelUI;
  std::vector<Ref<ParallelMove>> _parallelMoves;
  std::vector<ItemGroupInfo> _groupList;
  std::vector<Ref<LobbyLoungeHighItem>> _allItems;
  ScreenResolution _currentResolution = ScreenResolution::UNKNOWN;
  float _widthPerPage = 0;
  float _moveLimit = 0;  // The least x of the strip.
  float _contentScale = 1;
  std::optional<float> _lastContentX;
};

}  // namespace lumora
