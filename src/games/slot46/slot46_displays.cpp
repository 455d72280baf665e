/*
 * Binds the jackpot display's texts and switches the screen between its normal and free-spin
 * looks. The mode change swaps captions and reel backs and blanks the counter, which the progress
 * call then fills.
 */
#include "games/slot46/slot46_displays.h"

#include <string>

#include "platform/templates/binder.h"
#include "platform/ui/text.h"
#include "slot/kit/displays/showing.h"

namespace lumora {

LUMORA_COMPONENT(Slot46_AnimatedNumberCount);
LUMORA_COMPONENT(Slot46_JackpotHUD);
LUMORA_COMPONENT(Slot46_FreeModeHUD);
LUMORA_COMPONENT(Slot46_Paytable);

void Slot46_JackpotHUD::Bind(Binder& b) {
  JackpotHUD::Bind(b);
  b.Field("_jackpotText", m_JackpotAncArray);
}

void Slot46_FreeModeHUD::Bind(Binder& b) {
  SlotUIModule::Bind(b);
  b.Field("_freeSpinCountText", _freeSpinCountText);
  b.Field("_freeWord", _freeWord);
  b.Field("_normalWord", _normalWord);
  b.Field("_reelfreeBGArr", _reelfreeBGArr);
}

void Slot46_FreeModeHUD::OnFreespinActive(bool value) {
  SlotUIModule::OnFreespinActive(value);
  if (_freeSpinCountText) {
    // Blanked on both changes, so a count from an earlier run doesn't show before the first
    // progress call.
    _freeSpinCountText->SetText("");
    _freeSpinCountText->GetNode().SetActive(value);
  }
  ShowNodes({_freeWord}, value);
  for (const Ref<Node>& back : _reelfreeBGArr) ShowNodes({back}, value);
  ShowNodes({_normalWord}, !value);
}

// The spins that are left, not those played.
void Slot46_FreeModeHUD::OnFreespinProgress(int current, int total) {
  SlotUIModule::OnFreespinProgress(current, total);
  // With total 10 and current 3 the text reads 7.
  if (_freeSpinCountText) _freeSpinCountText->SetText(std::to_string(total - current));
}

}  // namespace lumora
