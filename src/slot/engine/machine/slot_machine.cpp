// Setting up, entering and leaving, and the loop over the states.

#include "slot/engine/machine/slot_machine.h"

#include <fmt/format.h>

#include <algorithm>

#include "framework/counting/instant_win_coin_hud.h"
#include "framework/sound/sound_manager.h"
#include "platform/render/camera.h"
#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "slot/engine/displays/highlight_panel.h"
#include "slot/engine/paylines/paylines_interface.h"
#include "slot/engine/symbols/symbol_manager.h"

namespace lumora {
namespace {

void ApplyActiveRows(ReelController& reels,
                     const SharedList<SlotDataGeneralActiveRowInfo>& activeRows) {
  for (int i = 0; i < reels.GetCount(); ++i) {
    const Ref<BaseReelSpin>& spin = reels.GetReel(i).spin();
    if (!spin) continue;
    int row = 0;
    // Rows past the end of the reel's list keep the setting they had.
    for (const bool isActive : activeRows.Get(i).list) spin->SetActiveRow(row++, isActive);
  }
}

}  // namespace

LUMORA_COMPONENT(SlotMachine);

// The two handlers bound last are what the broadcasts in Enter and CompleteExit reach.
void SlotMachine::Bind(Binder& b) {
  BaseSlotMachine::Bind(b);
  b.Field("sounds", sounds);
  b.Field("normalMode", normalMode);
  b.Field("freespinMode", freespinMode);
  b.Field("normalRespinMode", normalRespinMode);
  b.Field("freespinRespinMode", freespinRespinMode);
  b.Field("prevFreespinsHandleType", prevFreespinsHandleType);
  b.Field("prevRespinHandleType", prevRespinHandleType);
  b.Field("resultDelayTime", resultDelayTime);
  b.Field("symbolAnimationTime", symbolAnimationTime);
  b.Field("winDurationTime", winDurationTime);
  b.Field("winDelayTime", winDelayTime);
  b.Field("hitSymbolsAllType", hitSymbolsAllType);
  b.Field("loopHitSymbolsAndPaylines", loopHitSymbolsAndPaylines);
  b.Field("winCoinsType", winCoinsType);
  b.Field("includePaylineList", includePaylineList);
  b.Field("resetSymbolsOnResultState", resetSymbolsOnResultState);
  b.Field("resultSkipType", resultSkipType);
  b.Field("multiplyAnimationTime", multiplyAnimationTime);
  b.Field("multiplyType", multiplyType);
  b.Field("multiplyDataStartIndex", multiplyDataStartIndex);
  b.Field("fixedMultiplyValue", fixedMultiplyValue);
  b.Field("convertMultiplyValueToStateIndexList", convertMultiplyValueToStateIndexList);
  b.Field("convertSymbolIDToMultiplyValue", convertSymbolIDToMultiplyValue);
  b.Field("respinType", respinType);
  b.Field("keepWinCoinWhileRespin", keepWinCoinWhileRespin);
  b.Field("respinDataStartIndex", respinDataStartIndex);
  b.Field("removeAllStickySymbolsNoRespin", removeAllStickySymbolsNoRespin);
  b.Field("freeSpinStartDelay", freeSpinStartDelay);
  b.Field("freeSpinEndDelay", freeSpinEndDelay);
  b.Field("activeFreespinHudAfterPopup", activeFreespinHudAfterPopup);
  b.Field("extraSymbolAnimationTime", extraSymbolAnimationTime);
  b.Field("extraSymbolType", extraSymbolType);
  b.Field("fixedExtraSymbolValue", fixedExtraSymbolValue);
  b.Field("bucksType", bucksType);
  b.Field("minimumBucksCount", minimumBucksCount);
  b.Field("saveBeforeFreespinSymbols", saveBeforeFreespinSymbols);
  b.Field("randomizeMysterySymbolsType", randomizeMysterySymbolsType);
  b.Field("normalBGM", normalBGM);
  b.Field("freespinBGM", freespinBGM);
  b.Field("introSFX", introSFX);
  b.Field("spinSFX", spinSFX);
  b.Field("stopSFX", stopSFX);
  b.Field("winSFX", winSFX);
  b.Field("winStopSFX", winStopSFX);
  b.Field("multiplySFX", multiplySFX);
  b.Field("scatterHitSFX", scatterHitSFX);
  b.Field("extraSFX", extraSFX);
  b.Field("stickySFX", stickySFX);
  b.Field("respinSFX", respinSFX);
  b.Field("bucksSFX", bucksSFX);
  b.Field("ignoreForceStop", ignoreForceStop);
  b.Field("ignoreStop", ignoreStop);
  b.Field("preventStateTransition", preventStateTransition);
  b.Handler("OnSlotMachineEnter", &SlotMachine::OnSlotMachineEnter);
  b.Handler("OnSlotMachineExit", &SlotMachine::OnSlotMachineExit);
}

void SlotMachine::OnCreate() {
  for (const Ref<Camera>& camera : Camera::All()) {
    if (camera->GetNode().Name() != "Main Camera") continue;
    camera->layerMask = MaskOf(Layer::Default) | MaskOf(Layer::Paylines) | MaskOf(Layer::Reel);
  }
}

void SlotMachine::OnDestroy() { SymbolManager::Instance().Release(); }

// The order matters: the base class stores the model that the later steps read, and the paylines
// need the reel controller that InitReels finds. The broadcast comes last, so that its listeners
// meet a machine that is set up.
void SlotMachine::Init(BaseSlotModel& slotModel, ISlotHandler& handler,
                       const Ref<ISlotUiHandler>& uiHandler) {
  BaseSlotMachine::Init(slotModel, handler, uiHandler);
  for (const int line : includePaylineList) model->IncludePaylineForWinPay(line);
  InitSymbolsManager();
  InitReels();
  InitPayliens();
  InitUI();
  GetNode().Broadcast("OnSlotMachineInit", this);
}

void SlotMachine::InitSymbolsManager() { SymbolManager::Instance().Init(model->symbolInfoList()); }

// The first controller of each sort wins, and further ones are ignored. A plain ReelController has
// to be among the children, because it is used below without a check, while an IndivReelController
// may be missing.
void SlotMachine::InitReels() {
  for (const Ref<ReelController>& found : GetNode().GetAllInChildren<ReelController>()) {
    if (const auto individual = found.As<IndivReelController>()) {
      if (!m_IndivReelController) m_IndivReelController = individual;
    } else if (!m_ReelController) {
      m_ReelController = found;
    }
  }

  m_ReelStripsHelper.Init(model->reelStripList(), model->mysterySymbolsList());
  // Mystery symbols are chosen before GiveFirstStrips creates the strips, and the strips are given
  // out before the controller's own Init.
  if (randomizeMysterySymbolsType != RandomMysterySymbolsType::NONE) {
    m_ReelStripsHelper.SetRandomMysterySymbols();
  }
  GiveFirstStrips(*m_ReelController);
  m_ReelController->Init();
  ApplyActiveRows(*m_ReelController, model->activeRows());
  SubscribeReelHooks(*m_ReelController);
}

// After the game's own handlers, and only for the reels in play.
void SlotMachine::WatchReels(ReelController& reels) {
  reels.onSlowdownEnd.Subscribe(this, [this, &reels](int /*reelIndex*/, Reel& reel) {
    // Tested when the event fires, not when it is subscribed: m_ReelController may point to other
    // reels by then, and watchers are not to hear from reels that are out of play.
    if (&reels != m_ReelController.Get()) return;
    for (LandingWatcher* watcher : m_landingWatchers) {
      watcher->OnReelLanded(reel, reels.IsForceStop());
    }
  });
  reels.onEnd.Subscribe(this, [this, &reels](int reelIndex, Reel& /*reel*/) {
    if (&reels != m_ReelController.Get()) return;
    for (LandingWatcher* watcher : m_landingWatchers) watcher->OnReelEnded(reelIndex, reels);
  });
}

// Adding a watcher twice has no further effect, so it is told of each landing once. Only its
// address is kept; the machine does not own it.
void SlotMachine::Watch(LandingWatcher& watcher) {
  if (std::ranges::find(m_landingWatchers, &watcher) == m_landingWatchers.end()) {
    m_landingWatchers.push_back(&watcher);
  }
}

std::vector<int> SlotMachine::SymbolIdsOf(SymbolRole role) const {
  std::vector<int> ids;
  for (const SlotDataSymbolInfo& symbol : model->symbolInfoList()) {
    if (symbol.Has(role)) ids.push_back(symbol.id);
  }
  return ids;
}

void SlotMachine::GiveFirstStrips(ReelController& reels) {
  for (int i = 0; i < reels.GetCount(); ++i) {
    ReelStrips strips = m_ReelStripsHelper.CreateReelStrips(i);
    strips.Jump(Random::Range(0, strips.length()));
    reels.GetReel(i).SetReelStrips(strips);
  }
}

void SlotMachine::SubscribeReelHooks(ReelController& reels) {
  reels.onSlowdownEnd.Subscribe(this, &SlotMachine::OnReelSlowdownEndHandler);
  reels.onSlowdownStart.Subscribe(this, &SlotMachine::OnReelSlowdownStartHandler);
  reels.onEnd.Subscribe(this, &SlotMachine::OnReelEndHandler);
  reels.onIdle.Subscribe(this, &SlotMachine::OnReelIdleHandler);
  reels.onSpin.Subscribe(this, &SlotMachine::OnReelSpinHandler);
  WatchReels(reels);
  for (const Ref<Reel>& reel : reels.Reels()) {
    if (!reel->spin()) continue;
    // The handler holds its own reference to the reel, because the event does not say which reel
    // it came from. UnsubscribeReelHooks lets that reference go.
    reel->spin()->onSlowdownReachedStopLine.Subscribe(
        this, [this, reel] { OnReelSlowdownReachedStopLine(*reel); });
  }
}

void SlotMachine::UnsubscribeReelHooks(ReelController& reels) {
  for (auto* event :
       {&reels.onSlowdownEnd, &reels.onSlowdownStart, &reels.onEnd, &reels.onIdle, &reels.onSpin}) {
    event->Unsubscribe(this);
  }
  for (const Ref<Reel>& reel : reels.Reels()) {
    // Unlike Unsubscribe above, Clear drops the handlers of other subscribers too.
    if (reel->spin()) reel->spin()->onSlowdownReachedStopLine.Clear();
  }
}

void SlotMachine::InitPayliens() {
  m_paylines = GetNode().GetInChildren<IPaylines>();
  if (m_paylines) m_paylines->Init(*m_ReelController, model->paylines);
}

void SlotMachine::InitUI() {
  // Has to follow the base class's Init, which is given the handler. A model that includes its own
  // slot UI leaves the machine without one.
  if (model->includeSlotUI()) slotUiHandler = nullptr;
  // Searched from the root and among inactive nodes, as these displays may lie outside the
  // machine's own node or be hidden at this point.
  m_InstantWinCoinHUDList =
      GetNode().Root().GetAllInChildren<IInstantWinCoinHUD>(Inactive::Include);
  m_HighlightPanelArray = GetNode().GetAllInChildren<IHighlightPanel>();
}

// Entering takes two answers: the enter data has to fit and parse, then the bet has to be
// accepted. Only then does the broadcast start the game through OnSlotMachineEnter. A failure at
// either step goes to Exit without force, so an unfinished run in the model still has to be given
// up first.
void SlotMachine::Enter() {
  const auto onBet = [this](bool accepted) {
    if (accepted) {
      GetNode().Broadcast("OnSlotMachineEnter");
    } else {
      Exit(false);
    }
  };
  const auto onEnter = [this, onBet](const Json& answer) {
    if (EnterAnswerFits(answer) && model->ParseEnterData(answer)) {
      SetBet(model->lineBet.Get(), {this, onBet});
    } else {
      Exit(false);
    }
  };
  RequestSlotEnter({this, onEnter});
}

void SlotMachine::OnSlotMachineEnter() {
  CacheRunPopups();
  // Set before the routine starts, because RunStates reads it to know where to begin.
  m_State = SlotState::EnterState;
  StartRoutine(RunStates());
  HideInstantWinCoinsText();

  const std::string modeBefore = GetMode();
  if (model->isFreeSpin.Get()) HandlingReentryFreespins();
  if (model->isRespinTrigger()) HandlingReentryRespin();
  // Resuming a run may have chosen a mode of its own. If the mode is the same as before, none was
  // chosen, and the normal mode is forced so that it is applied even if it is already the current
  // one.
  if (GetMode() == modeBefore) SetMode(normalMode, /*force=*/true);
  PlayIntroSFX();
}

// Forced, or with no run open, the machine leaves at once without waiting for the server.
// Otherwise it asks to give up the run, and a null answer means that the run goes on and the
// player stays in the game.
void SlotMachine::Exit(bool forceExit) {
  if (forceExit || !model->HasUnfinishedRun()) {
    RequestSlotLeave();
    CompleteExit();
    return;
  }
  const auto onGiveUp = [this](const Json& answer) {
    if (!answer.IsNull()) CompleteExit();
  };
  RequestSlotGiveUp({this, onGiveUp});
}

void SlotMachine::CompleteExit() {
  GetNode().Broadcast("OnSlotMachineExit");
  OnExit();
}

void SlotMachine::OnSlotMachineExit() {
  SoundManager& sound = SoundManager::Instance();
  sound.StopBGM();
  sound.StopFxAll();
  sound.UnloadAllSound();
  if (m_ReelController) UnsubscribeReelHooks(*m_ReelController);
}

// Each state's routine moves m_State on before it ends, and the loop then starts the routine of
// the new state. A routine that leaves m_State as it was is started again, and its state is
// announced again.
Routine SlotMachine::RunStates() {
  SlotState running = m_State;
  try {
    for (;;) {
      co_await While([this] { return preventStateTransition; });
      // Read after the wait, so a state that was set during the hold counts. The copy also lets
      // the failure message name the state whose routine was running, even if that routine had
      // already moved m_State on.
      running = m_State;
      OnStateChange(running);
      OnStateChangeHandler(running);
      if (running == SlotState::IdleState) co_await While([this] { return holdAutomaticSpins; });
      co_await RoutineOf(running);
    }
  } catch (...) {
    // Running the state again could pay twice, and going on could leave a win unpaid.
    ReportCurrentException();
    slotHandler->OnSlotFailure(
        fmt::format("The game has stopped working ({}).", EnumName(running)));
  }
}

Routine SlotMachine::RoutineOf(SlotState state) {
  switch (state) {
    case SlotState::EnterState: return EnterState();
    case SlotState::IdleState: return IdleState();
    case SlotState::SpinState: return SpinState();
    case SlotState::EndSpinState: return EndSpinState();
    case SlotState::ResultState: return ResultState();
    case SlotState::EndResultState: return EndResultState();
  }
  // Reached only by a value outside the enum. RunStates catches it and reports a slot failure.
  throw Fault("the slot machine is in no known state");
}

Routine SlotMachine::EnterState() {
  // Idle cannot begin before the next frame, which lets OnSlotMachineEnter finish restoring a run
  // and its mode before a spin can fall due.
  co_await NextFrame();
  m_State = SlotState::IdleState;
}

Routine SlotMachine::IdleState() {
  // The state may have changed while RunStates held automatic spins. In that case neither this
  // step nor the loop below runs, and the new state gets its turn.
  if (m_State == SlotState::IdleState &&
      randomizeMysterySymbolsType == RandomMysterySymbolsType::EVERY) {
    m_ReelStripsHelper.SetRandomMysterySymbols();
  }
  while (m_State == SlotState::IdleState) {
    // False means that auto spin has just been stopped for lack of coins. The state is still idle,
    // so RunStates starts this routine afresh.
    if (!SpinIfDue()) co_return;
    // Looks at the reels rather than at what SpinIfDue did, so a spin that was started elsewhere
    // moves the state on as well.
    if (m_ReelController->IsSpin()) m_State = SlotState::SpinState;
    co_await NextFrame();
  }
}

// The order is a priority: a respin goes before the next free spin, and both go before auto spin.
// Only auto spin checks here that the player can pay. With nothing due the result is still true,
// and idle goes on polling.
bool SlotMachine::SpinIfDue() {
  if (model->isRespinTrigger()) {
    Spin();
  } else if (model->FreeSpinsContinue()) {
    SpinNextFreeSpin();
  } else if (model->activateAutoSpin.Get()) {
    return SpinNextAutoSpin();
  }
  return true;
}

void SlotMachine::CountNextFreeSpin() {
  // A fresh result has counted the spin already.
  const int number = model->freeSpinCount.Get() + (HasFreshResult() ? 0 : 1);
  SetFreespins(true, number, model->freeSpins.Get());
}

void SlotMachine::SpinNextFreeSpin() {
  CountNextFreeSpin();
  Spin();
}

bool SlotMachine::SpinNextAutoSpin() {
  if (!CheckCoin()) {
    MoreCoin();
    // Without this, idle would find auto spin still active when it starts again and offer coins
    // over and over. The count of auto spins left is not touched, since no spin took place.
    model->activateAutoSpin.Set(false);
    return false;
  }
  model->autoSpinCnt.Set(model->autoSpinCnt.Get() - 1);
  Spin();
  return true;
}

Routine SlotMachine::EndSpinState() {
  // Stopped before the wait, so that the spin sound does not run on through the result delay.
  StopSpinSFX();
  co_await Seconds(resultDelayTime);
  m_State = SlotState::ResultState;
}

Routine SlotMachine::EndResultState() {
  co_await NextFrame();
  // An interlude is optional. While one runs the state is not idle yet, so the next respin, free
  // spin or auto spin waits for it to end.
  if (std::optional<Routine> interlude = OnInterludeEndResult.Invoke()) {
    co_await std::move(*interlude);
  }
  m_State = SlotState::IdleState;
}

}  // namespace lumora
