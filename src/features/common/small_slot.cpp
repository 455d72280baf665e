/*
 * Runs a small slot machine as a loop of states in a single routine. Play merely sets the state,
 * and the idle wait in FSMCoroutine notices it and starts the reels. The game then supplies a
 * result through a StopOn method, and the machine is idle again once the reels stand still and
 * ResultState has ended. Init has to come before Run.
 */
#include "features/common/small_slot.h"

#include <algorithm>

#include "platform/scene/random.h"
#include "platform/templates/binder.h"

namespace lumora {

LUMORA_COMPONENT(SmallSlot);

void SmallSlot::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_reelController", _reelController);
  b.Field("_reelStrips", _reelStrips);
  b.Field("_symbolInfoList", _symbolInfoList);
}

void SmallSlot::Init() {
  m_pools.Init(_symbolInfoList);
  _reelStripsHelper.Init(_reelStrips);
  InitReels(*_reelController, ReelStripsHelper::kDefaultMode);
}

void SmallSlot::InitReels(ReelController& reels, std::string_view mode) {
  const SharedList<SharedList<int>> strips = _reelStripsHelper.GetReelStripIdListWithMode(mode);
  for (int reel = 0; reel < reels.GetCount(); ++reel) {
    SharedList<ReelStripsSymbolInfo> entries;
    // The mode needs a strip for each reel, as both are read with the same index.
    for (const int id : strips[reel]) entries.push_back({.id = id, .originID = id});
    reels.GetReel(reel).SetReelStrips({reel, 0, entries});
  }
  reels.UseSymbolPools(m_pools);
  reels.Init();
}

// Fills nothing itself, so the reels should have been through InitReels first.
void SmallSlot::UseReels(ReelController& reels, std::string_view mode) {
  _reelController = &reels;
  _reelStripsHelper.mode = mode;
}

void SmallSlot::Run(SmallSlotGame& game) {
  Stop();
  _state = SmallSlotState::EnterState;
  // The routine holds a bare pointer, so the game has to outlive it or call Stop.
  _fsmCoroutine = StartRoutine(FSMCoroutine(&game));
}

Routine SmallSlot::FSMCoroutine(SmallSlotGame* game) {
  using enum SmallSlotState;
  for (;;) {
    onStateChange.Raise(_state);
    switch (_state) {
      case EnterState:
        co_await NextFrame();
        _state = IdleState;
        break;
      case IdleState:
        game->IdleState();
        co_await While([this] { return _state == IdleState; });
        break;
      case PlayState:
        // Started first, so that the game may stop the reels from within PlayState.
        _reelController->StartSpin();
        game->PlayState();
        co_await While([this] { return _reelController->IsSpin(); });
        _state = ResultState;
        break;
      case ResultState:
        co_await game->ResultState();
        _state = IdleState;
        break;
    }
  }
}

bool SmallSlot::HasSymbol(int id) const {
  return std::ranges::count(_symbolInfoList, id, &SlotDataSymbolInfo::id) > 0;
}

bool SmallSlot::StopOnColumns(const std::vector<std::vector<int>>& columns) {
  const int count = _reelController->GetCount();
  if (std::ssize(columns) < count) return false;
  // Every reel is checked before the first is changed, so a refusal leaves the strips as they
  // were. Surplus columns are ignored.
  for (int reel = 0; reel < count; ++reel) {
    if (!std::ranges::all_of(columns[reel], [this](int id) { return HasSymbol(id); })) return false;
  }

  for (int reel = 0; reel < count; ++reel) {
    _reelController->GetReel(reel).SetReelStrips(
        _reelStripsHelper.CreateReelStrips(reel, columns[reel]));
  }
  _reelController->StopSpin(/*forceStop=*/false);
  return true;
}

bool SmallSlot::StopOnSymbols(const std::vector<int>& symbols, int lastFillerID) {
  const auto filler = [lastFillerID] { return Random::Range(1, lastFillerID + 1); };
  std::vector<std::vector<int>> columns;
  // The symbol is third of four: symbol 7 with a lastFillerID of 5 may give {3, 1, 7, 5}. The
  // upper bound of the random range is exclusive, hence the + 1.
  for (const int symbol : symbols) columns.push_back({filler(), filler(), symbol, filler()});
  return StopOnColumns(columns);
}

Routine SmallSlot::HitSymbols(float secondsPerReel) {
  for (const Ref<Reel>& reel : _reelController->Reels()) {
    reel->GetSymbol(kPayRow).SetState(SymbolState::HIT);
    co_await Seconds(secondsPerReel);
  }
}

}  // namespace lumora
