#include "slot/kit/reels/respin_grid.h"

#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "slot/engine/machine/slot_machine.h"

namespace lumora {
namespace {

constexpr char kRespinMode[] = "respin";

}  // namespace

void RespinGridReelController::Init(SlotMachine& slot) {
  _slot = Ref<SlotMachine>(&slot);
  UpdateReelStrip();
  ReelController::Init();
}

void RespinGridReelController::UpdateReelStrip() {
  if (!_slot || !_slot->model) return;
  _reelStripsHelper.Init(_slot->model->reelStripList(), _slot->model->mysterySymbolsList(),
                         kRespinMode);
  if (_slot->randomizeMysterySymbolsType == RandomMysterySymbolsType::ONCE) {
    _reelStripsHelper.SetRandomMysterySymbols();
  }
  if (!_reelStripsHelper.GetReelStripIdListWithMode(kRespinMode)) return;
  for (int i = 0; i < GetCount(); ++i) {
    ReelStrips strip = _reelStripsHelper.CreateReelStrips(i);
    strip.Jump(Random::Range(0, strip.length()));
    GetReel(i).SetReelStrips(strip);
  }
}

void RespinGridReelController::Active() { GetNode().SetActive(true); }

void RespinGridReelController::InActive() {
  StopAllRoutines();
  GetNode().SetActive(false);
}

void ColumnGridLayout::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("column", column);
  b.Field("reelWidth", reelWidth);
  b.Field("reelHeight", reelHeight);
  b.Field("spaceX", spaceX);
  b.Field("spaceY", spaceY);
}

void ColumnGridLayout::OnCreate() { m_ReelController = GetNode().Get<ReelController>(); }

void ColumnGridLayout::UpdatePosition() {
  if (!m_ReelController || column < 1) return;
  const int count = m_ReelController->GetCount();
  if (count < 1) return;
  const int rows = (count + column - 1) / column;
  const auto columns = static_cast<float>(column);
  const float x0 = reelWidth / 2 - (reelWidth * columns + spaceX * (columns - 1)) / 2;
  const float y0 =
      (reelHeight * static_cast<float>(rows) + spaceY * static_cast<float>(rows - 1)) / 2 -
      reelHeight / 2;
  for (int i = 0; i < count; ++i) {
    Node& reel = m_ReelController->GetReel(i).GetNode();
    reel.SetLocalPosition({x0 + static_cast<float>(i / column) * (reelWidth + spaceX),
                           y0 - static_cast<float>(i % column) * (reelHeight + spaceY),
                           reel.LocalPosition().z});
  }
}

}  // namespace lumora
