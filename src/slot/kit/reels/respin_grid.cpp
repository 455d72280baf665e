/*
 * Fills a respin grid with strips from the machine's data, and switches its node on and off.
 */
#include "slot/kit/reels/respin_grid.h"

#include "platform/scene/random.h"
#include "slot/engine/machine/slot_machine.h"

namespace lumora {
namespace {

constexpr char kRespinMode[] = "respin";

}  // namespace

void RespinGridReelController::Init(SlotMachine& slot) {
  // Must be set first, as `UpdateReelStrip` does nothing without a machine.
  _slot = Ref<SlotMachine>(&slot);
  UpdateReelStrip();
  ReelController::Init();
}

void RespinGridReelController::UpdateReelStrip() {
  if (!_slot || !_slot->model) return;
  _reelStripsHelper.Init(_slot->model->reelStripList(), _slot->model->mysterySymbolsList(),
                         kRespinMode);
  if (_slot->randomizeMysterySymbolsType == RandomMysterySymbolsType::ONCE) {
    // Done before the loop, so that the strips created there follow the substitutes picked here.
    _reelStripsHelper.SetRandomMysterySymbols();
  }
  if (!_reelStripsHelper.GetReelStripIdListWithMode(kRespinMode)) return;
  for (int i = 0; i < GetCount(); ++i) {
    ReelStrips strip = _reelStripsHelper.CreateReelStrips(i);
    // Each reel draws its own start, so reels with equal strips need not show the same symbol.
    strip.Jump(Random::Range(0, strip.length()));
    GetReel(i).SetReelStrips(strip);
  }
}

void RespinGridReelController::Active() { GetNode().SetActive(true); }

void RespinGridReelController::InActive() {
  StopAllRoutines();
  GetNode().SetActive(false);
}

}  // namespace lumora
