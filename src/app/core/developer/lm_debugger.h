#pragma once

#include <optional>
#include <string>
#include <vector>

namespace lumora {

class SlotMachine;
struct SpinDebug;

// The developers' option pages, and the cheats that they prepare for the next spins. A build that
// wants them calls `Init`, `UpdateScene` and `OptionsPanel::Show`; this one does not.
namespace LMDebugger {

void Init();
// Puts the page of the scene that has come in place of the page of the one that has gone.
void UpdateScene(const std::string& current, const std::string& last);

void SetDebugCode(std::optional<std::string> value);
void SetSpinDelay(int value);
int GetSpinDelay();
// Symbol ids, row by row, for one spin.
void SetUserDefineedArray(std::vector<int> array);
void ResetDebug();
// What the next spin request is to carry.
SpinDebug SetDebugCodeForSpin();
// A paid spin that carries it.
void SpinIfIdle(SlotMachine& machine);

}  // namespace LMDebugger
}  // namespace lumora
