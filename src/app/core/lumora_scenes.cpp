// Moving between scenes.

#include <fmt/format.h>

#include "app/core/constants.h"
#include "app/core/effects/collect_effector.h"
#include "app/core/lumora.h"
#include "app/core/model/lm_model.h"
#include "app/core/model/slot_info.h"
#include "app/core/popups/lm_popup_manager.h"
#include "app/core/requests/lm_http.h"
#include "app/core/scenes/loading_screen.h"
#include "app/core/scenes/slot_host.h"
#include "app/framework/scenes/scene_loader.h"
#include "app/framework/scenes/vesk_scene.h"
#include "platform/base/log.h"
#include "platform/device/launch_options.h"
#include "platform/input/input.h"
#include "platform/scene/clock.h"
#include "platform/scene/scene_graph.h"
#include "platform/scene/screen.h"
#include "platform/scene/service.h"
#include "slot/engine/model/slot_data_list.h"

namespace lumora {
namespace {

constexpr int kSlotFrameRate = 60;
constexpr int kCalmFrameRate = 30;
constexpr float kDragThresholdCentimetres = 0.5f;
constexpr float kCentimetresPerInch = 2.54f;

// How far the bar goes in each stage of a scene change, and of a move between two games.
constexpr float kBarSpeed = 0.4f;
// These are positions of the bar from 0 to 1, and each stage starts where the one before ended.
// With the scene half loaded, the bar stands at 0.3 + (0.6 - 0.3) * 0.5 = 0.45.
constexpr float kPictureLoaded = 0.3f;
constexpr float kSceneLoaded = 0.6f;
constexpr float kScenePrepared = 0.8f;
constexpr float kMoveStarted = 0.5f;
constexpr float kMovePrepared = 0.9f;

}  // namespace

// The first scene goes through the same prepare, start and complete steps as later ones, but
// without the loading screen or `_sceneLoading`.
Routine Lumora::RunFirstScene() {
  co_await PrepareScene();
  StartScene();
  SceneLoadingComplete();
}

Ref<VeskScene> Lumora::FindVeskScene() const {
  std::vector<Ref<VeskScene>> scenes = SceneGraph::Get().FindAll<VeskScene>();
  // During a change the old scene may still be in the graph, so the driven one is taken out before
  // the last is picked.
  std::erase(scenes, _veskScene);
  return scenes.empty() ? nullptr : scenes.back();
}

// Makes the new scene the driven one, which `StartScene` and `SceneLoadingComplete` then act on.
// Call it once for each loaded scene: the search leaves out the current one, so a second call with
// nothing newer sets `_veskScene` to null.
std::shared_ptr<WaitForScene> Lumora::PrepareScene() {
  _veskScene = FindVeskScene();
  SceneYield = _veskScene ? _veskScene->PrepareScene() : nullptr;
  // Half a centimetre in pixels, so a drag takes the same finger movement on every screen: 160
  // dots per inch give 160 * 0.5 / 2.54 = 31.5, cut to 31.
  Input::SetDragThreshold(
      static_cast<int>(Screen::Dpi() * kDragThresholdCentimetres / kCentimetresPerInch));
  return SceneYield;
}

void Lumora::StartScene() {
  if (_veskScene) _veskScene->StartScene();
}

void Lumora::SceneLoadingComplete() {
  if (_veskScene) _veskScene->SceneLoadingComplete();
  Clock::SetTargetFrameRate(VeskScene::IsSlotScene() ? kSlotFrameRate : kCalmFrameRate);
}

RoutineHandle Lumora::LoadLogin() { return StartRoutine(LoadScene(Constants::Scene::LOGIN)); }
RoutineHandle Lumora::LoadLobby() { return StartRoutine(LoadScene(Constants::Scene::LOBBY)); }
RoutineHandle Lumora::LoadChallenge() {
  return StartRoutine(LoadScene(Constants::Scene::CHALLENGE));
}

RoutineHandle Lumora::LoadSlot(int slotID) { return LoadSlot(SlotInfo::GetSlotInfo(slotID)); }

RoutineHandle Lumora::LoadSlot(const Ref<SlotInfo>& slotInfo) {
  // Refusing comes before any change of state, so a running scene change keeps its own
  // `CurrentSlotInfo` and picture.
  if (!slotInfo || _sceneLoading) return {};
  CurrentSlotInfo = slotInfo;
  LoadingScreen->SlotMode(slotInfo->ID);
  // From one game to another the slot scene stays loaded, and `LoadScene` would return at once
  // because the scene's name is already the current one.
  const bool isInSlot = SceneLoader::CurrentSceneName() == Constants::Scene::SLOT;
  return StartRoutine(isInSlot ? MoveSlot() : LoadScene(Constants::Scene::SLOT));
}

void Lumora::EnterLaunchSlot() {
  // The exchange empties the option as it reads it, so a later visit to the lobby finds nothing to
  // enter.
  if (const auto kind = std::exchange(Service<LaunchOptions>().slotKind, std::nullopt))
    StartRoutine(LoadSlotWhenListed(*kind));
}

Routine Lumora::LoadSlotWhenListed(int slotID) {
  if (!SlotDataList::Current().GetItem(slotID))
    co_return LogWarning(fmt::format("There is no slot game {}.", slotID));
  // `LoadScene` stops all sending, so the lobby's requests are allowed to finish first.
  co_await Until([] { return LMHTTP::Instance().IsIdle(); });
  // A game that the lobby's list does not name gets a bare entry.
  LoadSlot(SlotInfo::GetSlotInfo(JsonObject{{"slotID", slotID}}));
}

Routine Lumora::LoadScene(std::string sceneName) {
  // Two changes at once would prepare and start each other's scenes.
  co_await While([this] { return _sceneLoading; });
  // Checked after the wait, because the change that was waited for may have led to this very
  // scene. Two quick calls of `LoadLobby` thus load it once.
  if (SceneLoader::CurrentSceneName() == sceneName) co_return;
  lumora::LoadingScreen& screen = *LoadingScreen;

  Popup->CloseAll();
  // Nothing suspends between the wait above and this line, so another waiting change cannot slip
  // in between.
  _sceneLoading = true;
  Effector->SettleAll();
  Popup->HideHighlightUI();
  // For a game, `LoadSlot` has already put the screen in slot mode.
  if (sceneName != Constants::Scene::SLOT) screen.CommonMode();
  if (sceneName == Constants::Scene::LOGIN) {
    screen.HideProgressBar();
  } else {
    screen.ShowProgressBar();
    screen.SetProgressBarSpeed(kBarSpeed);
  }
  // The old scene is told to leave while the screen opens, and is cleared only when `Open` has
  // finished.
  if (_veskScene) _veskScene->LeaveScene();
  co_await screen.Open(0, 0);
  ClearCurrentScene();
  LMHTTP::Instance().StopAllSend();
  co_await NextFrame();

  screen.LoadImage();
  while (!screen.HasLoadedImage) {
    screen.SetProgress(kPictureLoaded);
    co_await NextFrame();
  }

  const RoutineHandle load = StartRoutine(SceneLoader->LoadScene(sceneName));
  while (load.IsRunning()) {
    screen.SetProgress(Lerp(kPictureLoaded, kSceneLoaded, SceneLoader->Progress()));
    co_await NextFrame();
  }
  co_await NextFrame();
  // The failure path has to reset `_sceneLoading` itself, as the rest of this routine is skipped.
  if (SceneLoader->IsError()) co_return OnSceneLoadFailed();

  co_await Inline(FollowPreparation(PrepareScene(), kSceneLoaded, kScenePrepared));
  // Kept for the comparison after the last frame, by which time another change may have replaced
  // `_veskScene`.
  const Ref<VeskScene> started = _veskScene;
  StartScene();
  screen.SetProgress(1);
  co_await Until([&screen] { return screen.IsDone(); });
  screen.Close();
  // Cleared before the last frame, so that a change requested by the started scene can stop
  // waiting and go ahead.
  _sceneLoading = false;
  co_await NextFrame();
  // A quick login has moved on to the lobby by now, and completes that itself.
  if (_veskScene == started) SceneLoadingComplete();
}

// Changes the game inside the slot scene. `PrepareScene` is not called, since the driven scene
// stays the same; the host prepares the new game instead. It relies on `_veskScene` being a
// `SlotHost`, which `LoadSlot` infers from the current scene's name.
Routine Lumora::MoveSlot() {
  lumora::LoadingScreen& screen = *LoadingScreen;
  const Ref<SlotHost> host = _veskScene.As<SlotHost>();

  _sceneLoading = true;
  Effector->SettleAll();
  co_await screen.Open(0, kMoveStarted);
  host->RequestSlotLeave();
  _veskScene->LeaveScene();
  co_await screen.Open(0, kMoveStarted);
  ClearCurrentScene();
  co_await NextFrame();

  screen.LoadImage();
  co_await Until([&screen] { return screen.HasLoadedImage; });
  // Preparation takes the bar from 0.5 to 0.9, so half of it shows as 0.7.
  co_await Inline(FollowPreparation(host->MoveSlot(), kMoveStarted, kMovePrepared));
  screen.SetProgress(1);
  co_await Until([&screen] { return screen.IsDone(); });
  StartScene();
  co_await NextFrame();

  SceneLoadingComplete();
  screen.Close();
  // Unlike in `LoadScene`, the flag stays set until the game has been started and completed, so
  // `LoadSlot` refuses another game up to here.
  _sceneLoading = false;
  co_await NextFrame();
}

void Lumora::ClearCurrentScene() {
  if (_veskScene) _veskScene->ClearScene();
  // Popups still listed for the old scene must not turn up in the next one.
  Model->PopupList.clear();
}

// Moves the bar once a frame until the preparation is done. A null preparation ends it at once.
// The shared pointer is held by value, so the preparation lives on even if `SceneYield` is
// replaced.
Routine Lumora::FollowPreparation(std::shared_ptr<WaitForScene> preparation, float from, float to) {
  while (preparation && !preparation->IsDone()) {
    LoadingScreen->SetProgress(Lerp(from, to, preparation->Progress()));
    co_await NextFrame();
  }
}

// The old scene has been left and cleared, so the only way on is from the start.
void Lumora::OnSceneLoadFailed() {
  LogError(SceneLoader->ErrorMessage());
  // With no driven scene, the next `LoadScene` does not leave and clear the old one a second time.
  _veskScene = nullptr;
  LoadingScreen->Close();
  // Must be reset before the alert's `LoadLogin`, which would otherwise wait for this change
  // forever.
  _sceneLoading = false;
  Popup->OpenSystemAlert(Constants::Popups::NETWORK_ERROR, {this, [this] { LoadLogin(); }});
}

}  // namespace lumora
