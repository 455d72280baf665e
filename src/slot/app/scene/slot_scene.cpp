// Loading, entering and leaving a game.

#include "slot/app/scene/slot_scene.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>

#include "app/core/constants.h"
#include "app/core/lumora.h"
#include "app/core/model/lm_model.h"
#include "app/core/model/slot_info.h"
#include "app/core/popups/lm_popup_manager.h"
#include "app/core/requests/lm_http.h"
#include "app/core/scenes/loading_screen.h"
#include "app/framework/bundles/ab_manager.h"
#include "app/framework/extensions/scene_object_extension.h"
#include "app/framework/scenes/scene_loader.h"
#include "app/net/http/error_codes.h"
#include "app/net/user/user.h"
#include "framework/bundles/asset_bundle_manager.h"
#include "framework/json/json_wrapper.h"
#include "framework/popups/popup_manager.h"
#include "platform/templates/binder.h"
#include "slot/app/scene/machine_template.h"
#include "slot/app/scene/slot_keyboard_control.h"
#include "slot/app/scene/slot_spin.h"
#include "slot/app/screen/lobby_ui_module.h"
#include "slot/app/screen/slot_ui.h"
#include "slot/engine/machine/slot_machine.h"
#include "slot/engine/model/slot_model.h"
#include "slot/engine/model/slot_util.h"

namespace lumora {
namespace {

// A spin with an id that the game has no symbol for could not be drawn, so it is never played.
bool ShowsOnlyItsSymbols(const PreDefineSpins::Data& spin,
                         const SharedList<SlotDataSymbolInfo>& symbols) {
  const auto isSymbol = [&](int id) {
    return std::ranges::any_of(symbols,
                               [id](const SlotDataSymbolInfo& info) { return info.id == id; });
  };
  // The check for an empty spin is needed because `all_of` is true for an empty list. With symbols
  // 1 to 8, a spin of 1, 3, 9 is refused for its 9.
  return !spin.syms.empty() && std::ranges::all_of(spin.syms, isSymbol);
}

// The progress of a preparation.
constexpr float kBundleDownloaded = 0.5f;
// The first game steps through 0.6, 0.7 and 0.8; a move to another game leaves out 0.7 and ends
// with 0.9.
constexpr float kAssetsLoaded = 0.6f;
constexpr float kEnteringFirstGame = 0.7f;
constexpr float kEntered = 0.8f;
constexpr float kMoved = 0.9f;

constexpr int kDefaultBetLevel = 100;

LMPopupManager& Popups() { return *Lumora::Instance().Popup; }

// Looks only at bundles that are loaded already and starts no load. None can therefore mean a
// bundle that is not loaded as well as one without a machine.
Ref<Node> MachineTemplateOf(const SlotInfo& game) {
  const ABManager::Record loaded =
      ABManager::Instance().GetLoadedAssetBundle(game.BundleNameWithVariant());
  if (!loaded || !loaded->Bundle) return nullptr;
  return MachineTemplate(*loaded->Bundle, Constants::App::isPad(), game.IsHighRoller());
}

Ref<SlotMachine> InstantiateMachine(const SlotInfo& game, Node& parent) {
  const Ref<Node> original = MachineTemplateOf(game);
  return original ? Instantiate(*original, parent).Get<SlotMachine>() : nullptr;
}

// Reads what a later frame will use, to spare that frame the work. What fails here is left to that
// use, which fails the same way and reports it.
void ReadAhead(const std::function<void()>& read) {
  try {
    read();
  } catch (const std::exception&) {
  }
}

void ExpandAhead(const LoadedAssetBundle& loaded, const std::string& name) {
  ReadAhead([&] {
    // The result is dropped, since only the work of reading it matters here.
    if (loaded.Bundle && loaded.Bundle->Has(name)) loaded.Bundle->Document(name);
  });
}

}  // namespace

LUMORA_COMPONENT(SlotScene);

SlotScene::SlotScene() = default;
SlotScene::~SlotScene() = default;

// None when no slot scene is current, before `CreateMachine` has run and after `ClearSlot`.
Ref<SlotMachine> SlotScene::currentSlotMachine() {
  const Ref<SlotScene> scene = Current();
  return scene ? scene->m_machine : nullptr;
}

bool SlotScene::waitingServerResponse() {
  const Ref<SlotScene> scene = Current();
  return scene && scene->m_waitingServerResponse;
}

void SlotScene::OnCreate() {
  VeskScene::OnCreate();
  _ui = GetNode().GetInChildren<SlotUI>();
  _slotSpin = SceneObjectExtension::Create<SlotSpin>(GetNode());
}

// ---- Preparation

Routine SlotScene::PrepareSceneCoroutine() { return PrepareGame(/*moving=*/false); }

std::shared_ptr<WaitForScene> SlotScene::MoveSlot() {
  _ui->MoveSlot();
  // Must be in place before the routine starts, because `PrepareGame` reports its progress and
  // failures through it. The caller waits on the same object.
  const auto preparation = _sceneYield = std::make_shared<WaitForScene>();
  StartRoutine(PrepareGame(/*moving=*/true));
  return preparation;
}

// Both the first game and a move to another run through here. A step that returns false has
// already called `PrepareError`, so the routine just ends, and `Done` is reached only when every
// step succeeded.
Routine SlotScene::PrepareGame(bool moving) {
  _errorMessage.reset();
  // `LeaveScene` takes back this listener and the push listening below.
  LMHTTP::Instance().AddListener(LMHTTP::REWARD_BONUS, {this, &SlotScene::OnActivateHandler});
  Lumora::Instance().ListenToPush();
  InitSlotInfo();

  if (!co_await LoadSlotAssetBundle()) co_return;
  _sceneYield->SetProgress(moving ? kAssetsLoaded : kEnteringFirstGame);
  // The new game is not entered before the leaving that `m_left` stands for is over. The bundle is
  // loaded first, so that the download can overlap with it.
  co_await UntilLeft();
  if (!co_await InitSlotModel()) co_return;
  _sceneYield->SetProgress(kEntered);
  InitPrefetchSpin();
  if (moving) _sceneYield->SetProgress(kMoved);
  _sceneYield->Done();
}

void SlotScene::InitSlotInfo() { _slotInfo = Lumora::Instance().CurrentSlotInfo; }

Task<bool> SlotScene::LoadSlotAssetBundle() {
  ABManager& bundles = ABManager::Instance();
  const auto load =
      bundles.LoadAssetBundle(_slotInfo->BundleNameWithVariant(), /*checkDependency=*/false);
  while (!load->IsDone()) {
    // The download fills the first half of the progress: at 0.4 of the bundle it stands at 0.2.
    _sceneYield->SetProgress(kBundleDownloaded * load->Progress());
    co_await NextFrame();
  }
  if (load->IsError()) {
    PrepareError(load->ErrorMessage(), load->ErrorCode());
    co_return false;
  }

  const ABManager::Record loaded = load->LoadedBundle;
  // The bundle is now known here by its name without the variant and in `ABManager` by the name
  // with it. `ClearScene` has to unload it under both.
  AssetBundleManager::Instance().AddAssetBundleInfo(_slotInfo->BundleName(), loaded->Bundle,
                                                    loaded->Bundle->Names());
  // The game's data is large: it is expanded in a frame of its own, and read in the next.
  ExpandAhead(*loaded, Constants::AssetBundle::SLOTDATA_NAME);
  co_await NextFrame();
  // Cleared first, so that a failed read leaves none for the check below and not the data of the
  // game before.
  _slotDataInfo.reset();
  ContainFaults([&] {
    _slotDataInfo = loaded->GetAsset<SlotDataInfo>(Constants::AssetBundle::SLOTDATA_NAME);
  });
  if (!_slotDataInfo) {
    PrepareError(fmt::format("Unknown Slot ({}) ", _slotInfo->ID), ClientError::UNKNOWN_SLOT);
    co_return false;
  }

  // Without this bundle the game is played without its link jackpot.
  if (_slotInfo->IsHighRoller() && !_slotInfo->LinkJackpot.empty()) {
    co_await bundles.LoadAssetBundle(Constants::AssetBundle::LINK_JACKPOT_GAME);
  }
  _sceneYield->SetProgress(kAssetsLoaded);
  co_await NextFrame();
  Popups().PreloadAsset(Popups().slotWinDefault);
  // The popups that a spin may open, read behind the loading screen, each in a frame of its own.
  if (User::Me().EnableStampNoti) {
    co_await NextFrame();
    Popups().PreloadAsset(Popups().stampReceived);
  }
  if (Lumora::Instance().Model->Bingo.isEnable) {
    co_await NextFrame();
    Popups().PreloadAsset(Popups().bingo);
  }
  // The machine's template as well, so that making the machine only copies it.
  co_await NextFrame();
  // A template that cannot be read throws here without effect. `CreateMachine` meets the same
  // fault later, and `StartScene` then reports it.
  ReadAhead([&] { MachineTemplateOf(*_slotInfo); });
  co_return true;
}

Task<bool> SlotScene::InitSlotModel() {
  // A high-roller edition plays its base game's data under its own kind.
  _slotDataInfo->general.kind = _slotInfo->ID;
  LMHTTP& server = LMHTTP::Instance();

  const RequestPtr enter = co_await server.SlotEnter(_slotDataInfo->general.version, _slotInfo->ID);
  if (enter->IsError()) {
    PrepareError(enter->ErrorMessage(), enter->ErrorCode());
    co_return false;
  }
  // Kept beyond this method, since `InitPrefetchSpin` takes the next spins and the predefined ones
  // from it.
  _enterData = enter->Data;
  _model = std::make_unique<SlotModel>();
  _model->Init(*_slotDataInfo, SlotUtil::GetAssetBundleName(_slotInfo->ID), User::Me().Coin.Get(),
               kDefaultBetLevel);
  // The model reads only the game server's part of the answer; `ParseEnterData` below gets the
  // whole of it.
  if (!_model->ParseEnterData(_enterData[MyHTTP::GAMESERVER])) {
    PrepareError("invalid enterdata", ClientError::INVALID_ENTERDATA);
    co_return false;
  }
  ParseEnterData(_enterData);
  _model->SetPrevBetRange(User::Me().LevelInfo.Level, /*isEnter=*/true);

  const RequestPtr bet = co_await server.SlotBet(_model->version(), _model->kind(),
                                                 _model->paylineCount, _model->lineBet.Get(), {});
  if (bet->IsError()) {
    PrepareError(bet->ErrorMessage(), bet->ErrorCode());
    co_return false;
  }
  _startBetJsonData = bet->Data[MyHTTP::GAMESERVER];
  if (!_model->ParseBetData(*_startBetJsonData)) {
    PrepareError("invalid betdata", ClientError::INVALID_BETDATA);
    co_return false;
  }
  co_return true;
}

void SlotScene::ParseEnterData(const Json& enterData) {
  _winMultipleDic = WinThresholds(enterData["winMultiple"]);
  if (_slotInfo->IsHighRoller()) Lumora::Instance().Model->LinkJackpot.SetProgInfo(enterData);

  if (const Json& gift = enterData["freegame"]; gift.IsObject()) {
    // `ExitSlotScene` subtracts these two: a count of 3 in a total of 10 leaves 7, and giving
    // those up takes a request to the server.
    _slotInfo->FreegameCount = JsonWrapper::GetInt(gift, "count");
    _slotInfo->FreegameTotal = JsonWrapper::GetInt(gift, "totalcount");
    _slotInfo->CalcFreegameRemain();
  }
}

void SlotScene::InitPrefetchSpin() {
  // Needs the model and the enter data, so it runs only after `InitSlotModel` has succeeded. What
  // is left of an earlier game is cleared before the new model is set.
  _slotSpin->Clear();
  _slotSpin->Model = _model.get();
  _slotSpin->AddNexts(_enterData);
  for (const Json& entry : _enterData["predefined_spins"].Items()) {
    PreDefineSpins::Data spin(entry);
    if (ShowsOnlyItsSymbols(spin, _model->symbolInfoList()))
      _slotSpin->PreDefined.Add(std::move(spin));
  }
}

// ---- The start

void SlotScene::StartScene() {
  VeskScene::StartScene();
  // The preparation has failed and its alert already leads to the lobby, so no machine is made.
  if (_errorMessage) return;
  if (SceneLoader::LastSceneName() == Constants::Scene::CHALLENGE) Popups().OpenChallenge();

  // Reset before `EnterSlot`, whose bet callback sets it.
  _betSuceess = false;
  try {
    if (CreateMachine()) {
      EnterSlot();
    } else {
      LoadError("The game has no slot machine.", ClientError::FAIL_LOAD_SLOT);
    }
  } catch (const std::exception& failure) {
    // Has to stay inside the handler, as the current exception exists only there.
    ReportCurrentException();
    LoadError(failure.what(), ClientError::FAIL_LOAD_SLOT);
  }

  Popups().StartQueue(Lumora::Instance().Model->PopupList);
  // From here on `ExitSlotScene` may act, provided that there is a machine.
  m_isLoadedSlot = true;
}

bool SlotScene::CreateMachine() {
  // A machine that is already there is kept and not made twice.
  if (!m_machine) m_machine = InstantiateMachine(*_slotInfo, GetNode());
  if (!m_machine) {
    PrepareError("SlotScene machine null. go to lobby", ClientError::SLOTMACHINE_NULL);
    return false;
  }

  SetCurrentSlotID(_model->kind());
  // `ClearSlot` unsubscribes this before it destroys the machine.
  m_machine->OnInterludeEndResult.Subscribe(this, &SlotScene::InterludeEndResultCoroutine);
  SetState(m_machine->GetCurrentState());
  m_machine->SetNodeActive(true);
  m_machine->Init(*_model, *this, _ui);
  _ui->Init(*m_machine);
  // Modules on hidden nodes are included, or they would be shown later without having been
  // initialised.
  for (const auto& module : GetNode().GetAllInChildren<LobbyUIModule>(Inactive::Include))
    module->Init();
  if (_resolution) _resolution->ForceUpdate();
  return true;
}

// The machine's enter and first bet are answered at once, from what the preparation has kept.
void SlotScene::EnterSlot() {
  // The control sits on the machine's node, so it goes when `ClearSlot` destroys that node.
  _keyboard = m_machine->GetNode().Add<SlotKeyboardControl>();
  _keyboard->Init(*this);

  const auto onEnter = [this](const Json& answer) {
    // An answer that is null or cannot be parsed leaves the game without setting a bet.
    if (answer.IsNull() || !_model->ParseEnterData(answer)) return m_machine->Exit(false);
    // The answer to the bet only sets the flag; `SceneLoadingComplete` acts on it when the loading
    // is over.
    m_machine->SetBet(_model->lineBet.Get(),
                      {this, [this](bool accepted) { _betSuceess = accepted; }});
  };
  m_machine->RequestSlotEnter({this, onEnter});
}

void SlotScene::SceneLoadingComplete() {
  VeskScene::SceneLoadingComplete();
  if (!m_machine || _errorMessage) return;

  // A refused bet goes before all else, as there is nothing to resume without it. An unfinished
  // free spin or respin is announced first, and play then starts from the alert's callback instead
  // of at once.
  if (!_betSuceess) {
    m_machine->Exit(false);
  } else if (_model->isFreeSpin.Get()) {
    Popups().OpenSystemAlert(Constants::Popups::FREESPIN_MISSING, {this, &SlotScene::StartPlay});
  } else if (_model->isRespin()) {
    Popups().OpenSystemAlert(Constants::Popups::RESPIN_MISSING, {this, &SlotScene::StartPlay});
  } else {
    StartPlay();
  }
}

void SlotScene::StartPlay() {
  m_isPlaying = true;
  GetNode().Broadcast("OnSlotMachineEnter");
}

// ---- Leaving

void SlotScene::ExitSlotScene() {
  // Ignored while the server's answer is awaited, so that a request under way is not cut off by
  // leaving.
  if (!m_machine || !m_isLoadedSlot || m_waitingServerResponse) return;
  if (Lumora::Instance().LoadingScreen->IsOpen) return;

  if (!IsGiftedGame()) {
    _slotInfo->ClearFreegame();
    m_machine->Exit(false);
  } else if (_slotInfo->FreegameTotal - _slotInfo->FreegameCount < 1) {
    _slotInfo->ClearFreegame();
  } else {
    // With gifted spins left the server is asked first. A null answer changes nothing, and the
    // player stays in the game.
    const auto onGiveUp = [this](const Json& answer) {
      if (answer.IsNull()) return;
      m_machine->GetNode().Broadcast("OnSlotMachineExit");
      m_machine->OnExit();
    };
    m_machine->RequestSlotGiveUp({this, onGiveUp});
  }
}

void SlotScene::OnExit() {
  ClearSlot();
  ReturnToLobby();
}

void SlotScene::ReturnToLobby() {
  // The server has closed a gifted game by now, and would refuse to enter it again.
  if (_slotInfo) _slotInfo->ClearFreegame();
  StartRoutine(LoadLobbyOnceLeft());
}

// The lobby shows the server's balance, which is right only once unplayed spins are voided.
Routine SlotScene::LoadLobbyOnceLeft() {
  // The loading popup appears only when there is something to wait for; otherwise the lobby is
  // loaded straight away.
  if (m_left && !m_left->IsSet()) {
    Popups().OpenLoading();
    co_await UntilLeft();
    Popups().CloseLoading();
  }
  Lumora::Instance().LoadLobby();
}

Wait SlotScene::UntilLeft() const {
  // The lambda holds its own copy of `m_left`, so the wait keeps to the leaving it began with even
  // if the member is replaced. With none it ends at once.
  return Until([left = m_left] { return !left || left->IsSet(); });
}

// Undoes what `PrepareGame` switched on and stops play. The machine, the model and the bundle stay
// until `ClearScene`.
void SlotScene::LeaveScene() {
  VeskScene::LeaveScene();
  m_isPlaying = false;
  _slotSpin->Clear();
  LMHTTP& server = LMHTTP::Instance();
  server.ResetSlotValues();
  server.RemoveListener(LMHTTP::REWARD_BONUS, {this, &SlotScene::OnActivateHandler});
  Lumora::Instance().StopListeningToPush();
}

void SlotScene::ClearScene() {
  VeskScene::ClearScene();
  // The machine goes before its bundle is unloaded, since unloading takes the loaded objects
  // along. After `OnExit` there is no machine any more and this step is skipped.
  if (m_machine) {
    m_machine->GetNode().Broadcast("OnSlotMachineExit");
    ClearSlot();
  }
  if (_slotInfo) {
    AssetBundleManager::Instance().Unload(_slotInfo->BundleName(), /*unloadAllLoadedObjects=*/true);
    ABManager::Instance().UnloadAssetBundle(_slotInfo->BundleNameWithVariant(),
                                            /*unloadAllLoadedObjects=*/true,
                                            /*unloadDependencies=*/false);
    // A move to another game has ended this one's gift.
    if (_slotInfo != Lumora::Instance().CurrentSlotInfo) _slotInfo->ClearFreegame();
  }
  // The model is put aside and not destroyed here. Its address stays the same, so pointers to it,
  // such as the one given to `_slotSpin`, remain valid.
  m_retiredModel = std::move(_model);
  // `ReturnToLobby` may still run after this, which is why it checks for none.
  _slotInfo = nullptr;
  m_isLoadedSlot = false;
}

void SlotScene::ClearSlot() {
  m_isPlaying = false;
  // Requests are cancelled first, so that no answer reaches a machine that is being taken down.
  CancelRequests();
  if (_ui) _ui->OnExit();
  Popups().CloseAll();
  PopupManager::Instance().CloseAll(/*clearSequence=*/true, /*ignoreCloseAction=*/false);

  // The member is emptied before the machine is taken down. Code that runs meanwhile sees no
  // current machine, and a second `ClearSlot` finds nothing to destroy.
  if (const Ref<SlotMachine> machine = std::exchange(m_machine, nullptr)) {
    machine->OnInterludeEndResult.Unsubscribe(this);
    // Routines are stopped while the node still exists, so none goes on with a destroyed one.
    machine->StopAllRoutines();
    machine->GetNode().Destroy();
  }
  SetCurrentSlotID(0);
}

// ---- Failures

void SlotScene::PrepareError(const std::string& message, int code) {
  // The message is also the mark of failure that `StartScene` and `SceneLoadingComplete` check;
  // `PrepareGame` resets it.
  _errorMessage = message;
  // That takes the loading screen away, which covers every popup.
  if (!_sceneYield->IsDone()) _sceneYield->Fail(message);
  Popups().OpenSystemAlert(PopupMessage::New(Constants::Popups::NETWORK_ERROR, code),
                           {this, &SlotScene::ReturnToLobby});
}

void SlotScene::LoadError(const std::string& message, int code) {
  // Serves failures after the preparation, so `_sceneYield` is left alone. Setting the message
  // keeps `SceneLoadingComplete` from starting play.
  _errorMessage = message;
  // The code follows the text in brackets: "no machine" with code 7 reads "no machine [7]".
  Popups().OpenSystemAlert(fmt::format("{} [{}]", message, code), "TO LOBBY", "LOAD ERROR",
                           {this, &SlotScene::ReturnToLobby});
}

}  // namespace lumora
