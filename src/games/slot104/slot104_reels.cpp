#include "games/slot104/slot104_reels.h"

#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "slot/engine/machine/slot_machine.h"

namespace lumora {
namespace {

constexpr char kRespinMode[] = "respin";

}  // namespace

LUMORA_COMPONENT(Slot104_ReelController);
LUMORA_COMPONENT(Slot104_ReelLayout);

void Slot104_ReelController::Init(SlotMachine& slot) {
  _slot = Ref<SlotMachine>(&slot);
  UpdateReelStrip();
  ReelController::Init();
}

void Slot104_ReelController::UpdateReelStrip() {
  if (!_slot) return;
  const BaseSlotModel& model = *_slot->model;
  _reelStripsHelper = ReelStripsHelper(model.reelStripList(), model.mysterySymbolsList());
  _reelStripsHelper.mode = kRespinMode;
  if (_slot->randomizeMysterySymbolsType == RandomMysterySymbolsType::ONCE) {
    _reelStripsHelper.SetRandomMysterySymbols();
  }
  // Data without the mode leaves the strips as they are.
  if (!_reelStripsHelper.GetReelStripIdListWithMode(kRespinMode)) return;
  for (int reel = 0; reel < GetCount(); ++reel) {
    ReelStrips strip = _reelStripsHelper.CreateReelStrips(reel);
    strip.Jump(Random::Range(0, strip.length()));
    GetReel(reel).SetReelStrips(strip);
  }
}

void Slot104_ReelController::Active() { GetNode().SetActive(true); }

void Slot104_ReelController::InActive() {
  StopAllRoutines();
  GetNode().SetActive(false);
}

void Slot104_ReelLayout::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("column", column);
  b.Field("reelWidth", reelWidth);
  b.Field("reelHeight", reelHeight);
  b.Field("spaceX", spaceX);
  b.Field("spaceY", spaceY);
}

void Slot104_ReelLayout::OnCreate() { m_ReelController = GetNode().Get<ReelController>(); }

void Slot104_ReelLayout::UpdatePosition() {
  if (!m_ReelController || column <= 0) return;
  const int count = m_ReelController->GetCount();
  const int rows = (count + column - 1) / column;
  const float left = reelWidth / 2 - (reelWidth * column + spaceX * (column - 1)) / 2;
  const float top = (reelHeight * rows + spaceY * (rows - 1)) / 2 - reelHeight / 2;
  for (int i = 0; i < count; ++i) {
    Node& reel = m_ReelController->GetReel(i).GetNode();
    const Vec3 at = reel.LocalPosition();
    reel.SetLocalPosition({left + (reelWidth + spaceX) * static_cast<float>(i / column),
                           top - (reelHeight + spaceY) * static_cast<float>(i % column), at.z});
  }
}

}  // namespace lumora
