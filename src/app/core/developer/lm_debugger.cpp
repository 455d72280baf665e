/*
 * Keeps the developers' option pages and spin cheats in one State service behind free functions.
 * Init lists the two general pages and creates the scene pages, which UpdateScene then swaps in
 * the panel; before Init there are none to swap. The setters prepare a cheat, and SpinIfIdle puts
 * it into a spin by way of SetDebugCodeForSpin.
 */
#include "app/core/developer/lm_debugger.h"

#include <map>

#include "app/core/constants.h"
#include "app/core/developer/general_options.h"
#include "app/core/developer/options_panel.h"
#include "app/core/developer/scene_options.h"
#include "platform/scene/service.h"
#include "slot/engine/machine/slot_machine.h"

namespace lumora::LMDebugger {
namespace {

constexpr float kPanelScale = 2;

struct State {
  DefaultOptions defaultOptions;
  PerformanceOption performanceOption;
  std::map<std::string, std::unique_ptr<SceneDebugOptions>> s_sceneOptions;
  std::optional<std::string> _SpinCheatValue;
  std::optional<std::vector<int>> _userDefinedArray;
  int _spinDelay = 0;
};

State& Debugger() { return Service<State>(); }

// None for a scene that has no page.
SceneDebugOptions* TakeOffPage(const std::string& scene) {
  const auto found = Debugger().s_sceneOptions.find(scene);
  if (found == Debugger().s_sceneOptions.end()) return nullptr;
  OptionsPanel::Instance().RemoveOptionContainer(*found->second);
  found->second->Reset();
  return found->second.get();
}

}  // namespace

void Init() {
  State& state = Debugger();
  OptionsPanel& panel = OptionsPanel::Instance();
  // The panel lists pages in the order they are added, so the general pages come before those of
  // the scenes.
  panel.AddOptionContainer(state.defaultOptions);
  panel.SetScale(kPanelScale);
  panel.AddOptionContainer(state.performanceOption);
  state.s_sceneOptions[Constants::Scene::LOGIN] = std::make_unique<LoginOptions>();
  state.s_sceneOptions[Constants::Scene::LOBBY] = std::make_unique<LobbyOptions>();
  state.s_sceneOptions[Constants::Scene::SLOT] = std::make_unique<SlotOptions>();
}

void UpdateScene(const std::string& current, const std::string& last) {
  // The page to come also goes through TakeOffPage, so that it is reset before it is listed.
  if (SceneDebugOptions* page = TakeOffPage(current))
    OptionsPanel::Instance().AddOptionContainer(*page);
  TakeOffPage(last);
}

void SetDebugCode(std::optional<std::string> value) {
  Debugger()._SpinCheatValue = std::move(value);
}
void SetSpinDelay(int value) { Debugger()._spinDelay = value; }
int GetSpinDelay() { return Debugger()._spinDelay; }
void SetUserDefineedArray(std::vector<int> array) {
  Debugger()._userDefinedArray = std::move(array);
}

void ResetDebug() {
  SetDebugCode(std::nullopt);
  SetSpinDelay(0);
}

SpinDebug SetDebugCodeForSpin() {
  State& state = Debugger();
  // A composed array goes before the cheat value and is used up by this call, while the value
  // stays for later spins. With both set, the first call returns user_defined with the array, the
  // second the cheat value.
  if (auto composed = std::exchange(state._userDefinedArray, std::nullopt))
    return {"user_defined", std::move(*composed)};
  return state._SpinCheatValue ? SpinDebug{*state._SpinCheatValue} : SpinDebug();
}

void SpinIfIdle(SlotMachine& machine) {
  // The state is tested first, so a busy machine does not use up the composed array.
  if (machine.GetCurrentState() == SlotState::IdleState)
    machine.Spin({.developer = SetDebugCodeForSpin()});
}

}  // namespace lumora::LMDebugger
