#pragma once

#include "platform/tweens/tween.h"
#include "slot/app/screen/slot_ui_module.h"
#include "slot/engine/paylines/object_paylines.h"

namespace lumora {

class AnimatedNumberCountImage;

// Shows how far the free spins have come, and frames the reels while they last.
class Slot8FreeSpinCounter final : public SlotUIModule {
 public:
  void Bind(Binder& b) override;
  void OnInitSlotUI(SlotUI& slotUI) override;
  void OnFreespinActive(bool value) override;
  void OnFreespinProgress(int cnt, int totalCnt) override;

 private:
  Ref<Node> m_Content;
  Ref<Node> _freeReelFrame;
  Ref<AnimatedNumberCountImage> m_CurrentText;
  Ref<AnimatedNumberCountImage> m_TotalText;
  Tween m_TextTween;
};

// A twinkling star on each paying cell. The scatters' stars stay until a line is drawn.
class Slot8_ObjectPaylines final : public ObjectPaylines {
 public:
  using ObjectPaylines::Draw;
  void Draw(int lineIndex, int length, bool clear) override;

 private:
  void PlaceMarker(Node& marker, SymbolCoord cell) override;
};

}  // namespace lumora
