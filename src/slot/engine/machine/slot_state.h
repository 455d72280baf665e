#pragma once

namespace lumora {

// Each is also the name of the machine's routine that runs in it. A spin goes from `IdleState`
// through `SpinState`, `EndSpinState`, `ResultState` and `EndResultState` back to `IdleState`.
enum class SlotState {
  IdleState,
  SpinState,
  ResultState,
  EnterState,
  EndSpinState,
  EndResultState
};

}  // namespace lumora
