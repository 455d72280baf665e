#pragma once

#include "app/core/model/slot_info.h"
#include "platform/scene/node.h"

namespace lumora {

// A cell of the normal lounge's grid.
class LobbyLoungeItem : public Component {
 public:
  // Only a live cell is shown, animates and downloads. Both do nothing in that state already.
  virtual void Active() = 0;
  virtual void Deactive() = 0;
  virtual bool IsSmall() const = 0;

  void Coordinate(int col, int row, int page, int pageOrder) {
    Col = col;
    Row = row;
    PageIndex = page;
    PageOrder = pageOrder;
  }
  void SetPos(float x, float y) { GetNode().SetAnchoredPosition({x, y}); }
  float GetX() const { return GetNode().AnchoredPosition().x; }

  // All count from 0.
  int Col = 0;
  int Row = 0;
  int PageIndex = 0;
  int PageOrder = 0;
  Ref<lumora::SlotInfo> SlotInfo;  // None for the banner and for fillers.
};

}  // namespace lumora
