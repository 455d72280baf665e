#pragma once

#include <vector>

#include "slot/app/screen/slot_ui_module.h"
#include "slot/engine/reels/reel_controller.h"
#include "slot/engine/reels/reel_strips_helper.h"
#include "slot/kit/reels/linked_stop_reel_controller.h"

namespace lumora {

class Sprite;

// The coin board's reels: fifteen one-cell reels stopped in the template's order, each stop
// taking along the next two cells of that order while their indexes keep rising.
class Slot66_IndvReelController final : public LinkedStopReelController {};

// The coin board: built from the reel set "coin_respin", shown in place of the main reels while
// the coin respin runs, and lit cell by cell for the picks.
class Slot66_CoinRespinReel final : public SlotUIModule {
 public:
  static constexpr char kMode[] = "coin_respin";

  void Bind(Binder& b) override;
  void OnInitSlotUI(SlotUI& slotUI) override;

  void InitReel();
  ReelStrips CreateReelStrips(int reelIndex, const SharedList<int>& symbolIdList) const;
  // Each cell shows what the main reels show there, its neighbours those of the main reel.
  void SetSymbolMatch(const ReelController& NormalReelController);
  void SetHighLightPanel(bool bOn);

  const Ref<Slot66_IndvReelController>& reels() const { return reelController; }
  const ReelStripsHelper& reelStripsHelper() const { return m_ReelStripsHelper; }

 private:
  Ref<Slot66_IndvReelController> reelController;
  std::vector<Ref<Sprite>> highlightPanelList;
  ReelStripsHelper m_ReelStripsHelper;
  float highlightPanelAlpha = 1;
};

}  // namespace lumora
