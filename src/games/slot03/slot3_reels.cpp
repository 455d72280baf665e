// What happens as the reels land: the flare of a full middle reel, the last reel's anticipation,
// and the marks on what a respin has added.

#include <algorithm>

#include "games/slot03/slot3.h"
#include "games/slot03/slot3_reel_effector.h"
#include "platform/templates/binder.h"
#include "slot/kit/board/visible_symbols.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

constexpr int kMiddleReel = 2;
constexpr int kFourthReel = 3;
constexpr int kLastReel = 4;
constexpr int kPaysForAnticipation = 3;
constexpr float kAnticipationSeconds = 1.55f;
constexpr float kAcceleratorZ = -7.83f;

bool IsWolf(int id) { return id == Slot3::HIGH_SYMBOL_ID; }
// Leans on the order of the ids: WILD_BLUE_SYMBOL_ID and those above it count, except
// FS_SYMBOL_INDEX, which is ruled out by name.
bool IsWildOrHigher(int id) {
  return id >= Slot3::WILD_BLUE_SYMBOL_ID && id != Slot3::FS_SYMBOL_INDEX;
}

// A reel with no visible symbols would count as full, as all_of holds for an empty range.
bool IsFullOf(const Reel& reel, bool (*isKind)(int id)) {
  return std::ranges::all_of(VisibleSymbols(reel),
                             [&](const SymbolInCell& each) { return isKind(each.symbol->ID()); });
}

// Takes the last listed cell for the pay's reach, and looks for the wolf in the result, not on the
// reels. A pay ending in column 3 or 4 counts if any of its cells holds one; a pay without cells
// does not.
bool IsLongWolfPay(const PaylineHitInfo& pay, const SpinResult& result) {
  const std::vector<SymbolCoord> cells = CellsOf(pay.reelPositionList);
  return !cells.empty() && cells.back().col >= kFourthReel &&
         std::ranges::any_of(cells,
                             [&](SymbolCoord cell) { return IsWolf(result.SymbolAt(cell)); });
}

void Hide(const Ref<Slot3_ReelEffector>& effect) {
  if (effect) effect->SetNodeActive(false);
}

// Sits on a reel, whose spin calls "CheckReelEvent" when it has come to rest.
class Slot3_ReelEventHandler final : public Component {
 public:
  void Bind(Binder& b) override {
    b.Field("m_StickyWaitingSFX", m_StickyWaitingSFX);
    b.Handler("CheckReelEvent", &Slot3_ReelEventHandler::CheckReelEvent);
  }

 private:
  void CheckReelEvent() {
    const Ref<Reel> reel = GetNode().GetInParents<Reel>();
    if (!reel) return;
    const BaseSlotModel& model = *GetNode().GetInParents<Slot3>()->model;
    if (model.isFreeSpin.Get() && !model.isFreeSpinStart.Get()) {
      // Comes before the marking below, because setting all symbols to NORMAL afterwards would
      // wipe out the ETC_3 marks.
      reel->SetAllSymbolsState(SymbolState::NORMAL, true, Slot3::kFreeSpinLook);
    }
    if (!model.isRespinEnd || !model.spinResult) return;

    bool hasMarked = false;
    for (const auto& [cell, symbol] : VisibleSymbols(*reel)) {
      if (!IsPayingNewcomer(model, cell, symbol->ID())) continue;
      symbol->SetState(SymbolState::ETC_3);
      hasMarked = true;
    }
    // Once per reel, however many symbols were marked.
    if (hasMarked) PlaySFX(m_StickyWaitingSFX);
  }

  static bool IsPayingNewcomer(const BaseSlotModel& model, SymbolCoord cell, int id) {
    const bool isHeldKind =
        IsWolf(id) || id == Slot3::WILD_BLUE_SYMBOL_ID || id == Slot3::WILD_RED_SYMBOL_ID;
    const SpinResult& result = *model.spinResult;
    // A cell counts as free only if its extra is present and 0; one with no entry reads as -1 and
    // is left out.
    const bool wasFree = result.extras.Get(model.board().ServerIndex(cell), -1) == 0;
    const std::vector<int> payingRows = result.hitReelIndexList.Get(cell.col);
    // A newcomer on the first reel needs no listed row; on the others its row must be among the
    // paying rows of its reel.
    return isHeldKind && wasFree && (cell.col == 0 || std::ranges::count(payingRows, cell.row) > 0);
  }

  SFXAudioClipInfo m_StickyWaitingSFX;
};

}  // namespace

LUMORA_COMPONENT(Slot3_ReelEventHandler);

Ref<Slot3_ReelEffector> Slot3::MakeReelEffector() {
  if (!m_ReelEffector) return nullptr;
  const Ref<Slot3_ReelEffector> effect = Instantiate(*m_ReelEffector, m_ReelController->GetNode());
  Hide(effect);
  return effect;
}

ReelStrips Slot3::OnSpinHandler(int reelIndex, ReelStrips reelStrips) {
  // The count is taken once per spin, with the call for the first reel, and read when the fourth
  // has slowed down. Three long wolf pays reach kPaysForAnticipation; two leave the last reel
  // alone. The strips pass through unchanged.
  if (reelIndex == 0) {
    const SpinResult& result = *model->spinResult;
    fourOfKindCount = static_cast<int>(std::ranges::count_if(
        result.paylineHitDataList,
        [&](const PaylineHitInfo& pay) { return IsLongWolfPay(pay, result); }));
  }
  return reelStrips;
}

void Slot3::OnReelSlowdownEndHandler(int reelIndex, Reel& reel) {
  VeskSlotMachine::OnReelSlowdownEndHandler(reelIndex, reel);
  if (reelIndex == kMiddleReel) FlareIfFull(reel);
  if (reelIndex == kFourthReel) AnticipateLastReel();
  if (reelIndex == kLastReel) OnLastReelLanded(reel);
}

void Slot3::OnReelEndHandler(int reelIndex, Reel& /*reel*/) {
  if (reelIndex == kLastReel) Hide(m_ReelAccel);
}

void Slot3::FlareIfFull(const Reel& reel) {
  if (!m_ReelFlare || !model->isRespinStart || !IsFullOf(reel, IsWolf)) return;
  // Set before Restart, since activation reads it to choose between flare and accelerator.
  m_ReelFlare->flare = true;
  m_ReelFlare->Restart();
}

void Slot3::AnticipateLastReel() {
  if (fourOfKindCount < kPaysForAnticipation) return;
  // A reel that is held from top to bottom has nothing to wait for.
  if (model->isRespinEnd && bFullLastReel) return Hide(m_ReelAccel);
  // In a forced stop it may be past its delay, which would then be left over for the next spin.
  if (!m_ReelController->IsForceStop()) {
    m_ReelController->SetAdditionalDurationTimeOnce(kLastReel, kAnticipationSeconds);
  }
  const Reel& lastReel = m_ReelController->GetReel(kLastReel);
  // A forced stop loses only the extra time: the light still shows if the last reel is turning.
  if (!m_ReelAccel || !lastReel.isSpin()) return;
  m_ReelAccel->GetNode().SetWorldPosition(
      {Vec2(lastReel.GetNode().WorldPosition()), kAcceleratorZ});
  m_ReelAccel->Restart();
}

void Slot3::OnLastReelLanded(const Reel& reel) {
  if (model->isRespinStart && (IsFullOf(reel, IsWolf) || IsFullOf(reel, IsWildOrHigher))) {
    bFullLastReel = true;
  }
  Hide(m_ReelFlare);
  // The exchange runs only at the respin's end, so the flag survives the landings in between and
  // is then used up.
  if (model->isRespinEnd && std::exchange(bFullLastReel, false)) Hide(m_ReelAccel);
}

}  // namespace lumora
