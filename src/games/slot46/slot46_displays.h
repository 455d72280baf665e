#pragma once

#include <vector>

#include "framework/counting/animated_number_count.h"
#include "slot/app/screen/slot_ui_module.h"
#include "slot/kit/displays/jackpot_hud.h"
#include "slot/kit/popups/paged_paytable_popup.h"

namespace lumora {

class Text;

// A number that counts to its target in the text on its node. A value set while it is hidden is
// kept, and shown when it is shown again.
class Slot46_AnimatedNumberCount final : public AnimatedNumberCount {};

// The five jackpots, from nine eggs down to five, counted to as they change.
class Slot46_JackpotHUD final : public JackpotHUD {
 public:
  Slot46_JackpotHUD() { countsFirst = true; }
  void Bind(Binder& b) override;
};

// The captions of normal play and free spins, the spins left and the reels' free-spin backs.
class Slot46_FreeModeHUD final : public SlotUIModule {
 public:
  void Bind(Binder& b) override;
  void OnFreespinActive(bool value) override;
  void OnFreespinProgress(int current, int total) override;

 private:
  Ref<Text> _freeSpinCountText;
  Ref<Node> _freeWord;
  Ref<Node> _normalWord;
  std::vector<Ref<Node>> _reelfreeBGArr;
};

// The game's own paytable, paged round at both ends.
class Slot46_Paytable final : public PagedPaytablePopup {};

}  // namespace lumora
