#pragma once

#include <string_view>
#include <vector>

#include "platform/events/event.h"
#include "slot/engine/reels/reel_controller.h"
#include "slot/engine/reels/reel_strips_helper.h"
#include "slot/engine/symbols/symbol_manager.h"

namespace lumora {

enum class SmallSlotState { EnterState, IdleState, PlayState, ResultState };

// What a feature does in the states of its `SmallSlot`.
class SmallSlotGame {
 public:
  virtual void IdleState() {}
  // The reels have started. They turn until the game calls one of the `StopOn`s.
  virtual void PlayState() = 0;
  // The reels are at rest. The slot is idle again when this ends.
  virtual Routine ResultState() = 0;

 protected:
  ~SmallSlotGame() = default;
};

// The reels and the states of a little machine inside a feature. It shares its node with its game.
// Its symbols are its own, so it can run above a slot game. For reels on a canvas there are the
// templates "kit/features/small_reels" and "kit/features/small_symbol".
class SmallSlot final : public Component {
 public:
  // The middle one of three, where a result lands.
  static constexpr int kPayRow = 1;

  void Bind(Binder& b) override;

  // Makes the symbols, and fills `_reelController` from the strips "normal".
  void Init();
  // After `Init`: fills a further set of reels.
  void InitReels(ReelController& reels, std::string_view mode);
  // The set that the next spin turns.
  void UseReels(ReelController& reels, std::string_view mode);

  // Runs the states from `EnterState`, also when they were running.
  void Run(SmallSlotGame& game);
  void Stop() { _fsmCoroutine.Stop(); }

  SmallSlotState State() const { return _state; }
  bool IsSpin() const { return _state != SmallSlotState::IdleState; }
  bool CanSpin(bool force) const { return force || !IsSpin(); }
  // Check `CanSpin` first.
  void Play() { _state = SmallSlotState::PlayState; }

  // Stops each reel on its column, given from the top down. False, with the reels still turning,
  // when a column is missing or holds an unknown symbol.
  [[nodiscard]] bool StopOnColumns(const std::vector<std::vector<int>>& columns);
  // The same for one symbol on each reel, between random ones from 1 to `lastFillerID`.
  [[nodiscard]] bool StopOnSymbols(const std::vector<int>& symbols, int lastFillerID);
  // Lights up the pay row, with `secondsPerReel` after each reel.
  Routine HitSymbols(float secondsPerReel);

  Event<SmallSlotState> onStateChange;

 protected:
  void OnDestroy() override { m_pools.ReleasePools(); }

 private:
  Routine FSMCoroutine(SmallSlotGame* game);
  bool HasSymbol(int id) const;

  Ref<ReelController> _reelController;
  SharedList<SlotDataReelStrips> _reelStrips;
  SharedList<SlotDataSymbolInfo> _symbolInfoList;

  SymbolPools m_pools;
  ReelStripsHelper _reelStripsHelper;
  SmallSlotState _state = SmallSlotState::EnterState;
  RoutineHandle _fsmCoroutine;
};

}  // namespace lumora
