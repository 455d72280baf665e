/*
 * Builds the slot screen around a machine and fans the events of the machine and the scene out to
 * the modules. `Init` adds the bars and widgets first and collects the modules afterwards, so that
 * those it has just added are among them. From then on each event method goes through
 * `OrderToModules`. Leaving takes two calls: `OnExit` cuts the modules off, and `MoveSlot`
 * destroys the widgets that `Show` has recorded.
 */
#include "slot/app/screen/slot_ui.h"

#include "app/core/constants.h"
#include "app/core/lumora.h"
#include "app/core/model/lm_model.h"
#include "app/core/model/slot_info.h"
#include "app/framework/bundles/ab_manager.h"
#include "app/framework/scenes/vesk_scene.h"
#include "platform/templates/binder.h"
#include "platform/templates/library.h"
#include "platform/ui/canvas.h"
#include "slot/app/controls/slot_auto_button_ui.h"
#include "slot/app/controls/slot_bet_ui.h"
#include "slot/app/controls/slot_bottom_ui.h"
#include "slot/app/controls/slot_top_ui.h"
#include "slot/engine/machine/slot_machine.h"

namespace lumora {

LUMORA_COMPONENT(SlotUI);

// The layout must hold a canvas here, as the result is used unchecked. Built-in and bundled
// widgets are placed under it.
void SlotUI::OnCreate() { m_canvas = GetNode().GetInChildren<Canvas>()->GetNode(); }

void SlotUI::Init(SlotMachine& machine) {
  // Must be set before the modules are initialised: `SlotUIModule::OnInitSlotUI` copies it from
  // the hub.
  slot = machine;
  CreateTopUI();
  // Precedes the high roller widgets, one of which is handed the bottom bar. When this is skipped,
  // `m_bottomBar` keeps no bar, hence the test there.
  if (!machine.model->includeSlotUI()) CreateBottomUI();
  if (Lumora::Instance().CurrentSlotInfo->IsHighRoller()) {
    CreateHighRollerWidgets();
  } else {
    CreateEventWidgets();
  }

  // Searches the whole running scene, not just this node, so modules that the game brings are
  // found as well. A module added after this point gets no events.
  m_modules =
      VeskScene::runningScene()->GetNode().GetAllInChildren<SlotUIModule>(Inactive::Include);
  OrderToModules([this](SlotUIModule& module) { module.OnInitSlotUI(*this); });

  // The bet at the start is only a baseline without a direction; the first `OnBetChange` is
  // compared with it.
  betState = BetState::Keep;
  m_currentTotalBet = machine.model->totalBet.Get();
}

void SlotUI::CreateTopUI() {
  m_topBar = Show(AddBuiltIn(Constants::ResourcesPath::UI_TOP));
  if (m_topBar) m_topBar->Add<SlotTopUI>();
}

void SlotUI::CreateBottomUI() {
  const Ref<Node> bar = Show(AddBuiltIn(Constants::ResourcesPath::UI_SLOT_BOTTOM));
  m_bottomBar = bar->Get<SlotBottomUI>();
  autoButton = bar->GetInChildren<SlotAutoButtonUI>();
  betUI = bar->GetInChildren<SlotBetUI>();
}

void SlotUI::CreateHighRollerWidgets() {
  if (!Lumora::Instance().CurrentSlotInfo->LinkJackpot.empty()) {
    if (const Ref<Node> game =
            AddFromBundle(Constants::AssetBundle::LINK_JACKPOT_GAME, "LinkJackpotGame")) {
      const Ref<IBottomBarUser> user = game->Get<IBottomBarUser>();
      // Handed over before `Show` activates the game, so the bar is already known when the widget
      // comes to life.
      if (user && m_bottomBar) user->SetSlotBottomUI(*m_bottomBar);
      Show(game)->MoveToBack();
    }
  }
  // Sent to the back after the jackpot game, so it lies behind that one when both are there.
  if (const Ref<Node> gauge = Show(AddBuiltIn(Constants::ResourcesPath::WIDGET_MEGAWHEEL))) {
    gauge->MoveToBack();
  }
}

void SlotUI::CreateEventWidgets() {
  const LMModel& model = *Lumora::Instance().Model;
  if (model.Puzzle.isEnable) Show(AddFromBundle(Constants::AssetBundle::EVENT_PUZZLE, "PuzzleUI"));
  if (model.Bingo.isEnable) Show(AddFromBundle(Constants::AssetBundle::EVENT_BINGO, "Bingo_Badge"));
  Show(AddBuiltIn(Constants::ResourcesPath::BROADCAST));
}

Ref<Node> SlotUI::AddBuiltIn(const std::string& path) {
  const Ref<Node> original = Library::BuiltIn().Template(path);
  if (!original) return nullptr;
  // The scene's layout may hold one already.
  const Ref<Node> placed = m_canvas->Find(original->Name());
  // A widget that `MoveSlot` has destroyed may still be found by name for a while. Reusing it
  // would leave the new screen without it, so a fresh copy is made instead.
  return placed && !placed->IsBeingDestroyed() ? *placed : Instantiate(*original, m_canvas);
}

Ref<Node> SlotUI::AddFromBundle(const std::string& bundle, const std::string& name) {
  return ABManager::Instance().GetSceneObject(bundle, name, m_canvas);
}

// Passes a missing widget through as null, so callers can wrap the `Add` functions without a test
// of their own.
Ref<Node> SlotUI::Show(const Ref<Node>& widget) {
  if (!widget) return nullptr;
  // A node reused from the layout is recorded too, and `MoveSlot` destroys it like a created one.
  m_widgets.push_back(widget);
  widget->SetActive(true);
  return widget;
}

void SlotUI::OnExit() {
  // Comes first, while `slot` is still set and the list is still filled. The widgets themselves
  // stay until `MoveSlot`.
  OrderToModules(&SlotUIModule::OnExit);
  slot = nullptr;
  m_topBar = nullptr;
  m_bottomBar = nullptr;
  m_modules.clear();
}

void SlotUI::MoveSlot() {
  // The member is emptied before anything is destroyed, so a second call finds nothing to do.
  for (const Ref<Node>& widget : std::exchange(m_widgets, {})) {
    if (widget) widget->Destroy();
  }
}

void SlotUI::OrderToModules(const std::function<void(SlotUIModule&)>& action) {
  // By index: a module may end the game, which empties the list.
  for (size_t i = 0; i < m_modules.size(); ++i) {
    if (SlotUIModule* module = m_modules[i].Get()) action(*module);
  }
}

void SlotUI::OnStateChange(SlotState current, SlotState last) {
  OrderToModules([=](SlotUIModule& module) { module.OnStateChange(current, last); });
}

void SlotUI::NormalIdleState() { OrderToModules(&SlotUIModule::NormalIdleState); }
void SlotUI::FreeSpinIdleState() { OrderToModules(&SlotUIModule::FreeSpinIdleState); }
void SlotUI::SpinStateFromIdle() { OrderToModules(&SlotUIModule::SpinStateFromIdle); }
void SlotUI::ResultState() { OrderToModules(&SlotUIModule::ResultState); }

void SlotUI::OnFreespinActive(bool value) {
  OrderToModules([=](SlotUIModule& module) { module.OnFreespinActive(value); });
}

void SlotUI::OnFreespinProgress(int current, int total) {
  OrderToModules([=](SlotUIModule& module) { module.OnFreespinProgress(current, total); });
}

void SlotUI::OnBetActive(bool value) {
  OrderToModules([=](SlotUIModule& module) { module.OnBetActive(value); });
}

void SlotUI::OnBetChange(Coins totalBet) {
  // From a baseline of 500, a bet of 800 gives Up, and 800 once more gives Keep. The direction is
  // stored before the modules are told, so they can read `betState` in their own `OnBetChange`.
  betState = totalBet > m_currentTotalBet   ? BetState::Up
             : totalBet < m_currentTotalBet ? BetState::Down
                                            : BetState::Keep;
  m_currentTotalBet = totalBet;
  OrderToModules([=](SlotUIModule& module) { module.OnBetChange(totalBet); });
}

void SlotUI::OnTopUiActive(bool value, float duration) {
  // The bar is switched at once; `duration` matters only to the modules.
  if (m_topBar) m_topBar->SetActive(value);
  OrderToModules([=](SlotUIModule& module) { module.OnTopUiActive(value, duration); });
}

void SlotUI::OnBottomUiActive(bool value, float duration) {
  // Unlike the top bar, the bottom bar is not switched here: hiding or moving it is left to the
  // modules.
  OrderToModules([=](SlotUIModule& module) { module.OnBottomUiActive(value, duration); });
}

void SlotUI::OnWinSpin(Coins win, float duration) {
  OrderToModules([=](SlotUIModule& module) { module.OnWinSpin(win, duration); });
}

void SlotUI::StopButtonInteractable(bool value) {
  OrderToModules([=](SlotUIModule& module) { module.StopButtonInteractable(value); });
}

void SlotUI::SpinButtonInteractable(bool value) {
  OrderToModules([=](SlotUIModule& module) { module.SpinButtonInteractable(value); });
}

}  // namespace lumora
