#include "app/framework/scenes/vesk_scene.h"

#include "app/framework/scenes/scene_loader.h"
#include "framework/screen/resolution.h"
#include "framework/sound/sound_manager.h"
#include "platform/scene/service.h"
#include "platform/templates/binder.h"

namespace lumora {
namespace {

struct SceneFacts {
  Ref<VeskScene> running;
  bool isDoneLoading = false;
  int slotID = 0;
};

SceneFacts& Facts() { return Service<SceneFacts>(); }

}  // namespace

LUMORA_COMPONENT(VeskScene);

Ref<VeskScene> VeskScene::runningScene() { return Facts().running; }
bool VeskScene::IsDoneLoadScene() { return Facts().isDoneLoading; }
void VeskScene::SetIsDoneLoadScene(bool done) { Facts().isDoneLoading = done; }
int VeskScene::CurrentSlotID() { return Facts().slotID; }
void VeskScene::SetCurrentSlotID(int slotID) { Facts().slotID = slotID; }
bool VeskScene::IsLobby() { return SceneLoader::CurrentSceneName() == "Lobby"; }

void VeskScene::OnCreate() {
  _resolution = GetNode().Get<Resolution>();
  Facts().running = this;
}

void VeskScene::OnStart() { SetIsDoneLoadScene(false); }

std::shared_ptr<WaitForScene> VeskScene::PrepareScene() {
  const auto preparation = _sceneYield = std::make_shared<WaitForScene>();
  StartRoutine(PrepareSceneCoroutine());
  return preparation;
}

Routine VeskScene::PrepareSceneCoroutine() {
  const auto preparation = _sceneYield;
  co_await NextFrame();
  if (preparation) preparation->Done();
}

void VeskScene::StartScene() { SetIsDoneLoadScene(true); }

void VeskScene::ClearScene() {
  _sceneYield = nullptr;
  SoundManager::Instance().UnloadAllSound();
}

}  // namespace lumora
