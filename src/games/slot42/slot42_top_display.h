#pragma once

#include "slot/kit/displays/jackpot_hud.h"

namespace lumora {

class Text;

// Above the reels: the jackpot, the first amount at once and later ones counted; and in free
// spins their own title and reel backdrop with the spins left.
class Slot42_TopDisplay final : public JackpotHUD {
 public:
  void Bind(Binder& b) override;
  void OnInitSlotUI(SlotUI& slotUI) override;

  void SetFreeSpin(int count);
  void SetNormal();

 private:
  Ref<Node> NormalTitle;
  Ref<Node> FreespinTitle;
  Ref<Node> FreespinReelBG;
  Ref<Text> FreespinCount;
};

}  // namespace lumora
