/*
 * Removes or switches nodes by the name of the current scene, which is compared once, when the
 * component starts.
 */
#include "app/core/scene_helpers/scene_switches.h"

#include "app/framework/scenes/scene_loader.h"
#include "platform/templates/binder.h"

namespace lumora {

LUMORA_COMPONENT(DestroyNotEditor);
LUMORA_COMPONENT(DestroyOnLive);
LUMORA_COMPONENT(DestroyOnScene);
LUMORA_COMPONENT(ActivatorOnScene);
LUMORA_COMPONENT(Mobile);

void DestroyOnScene::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("sceneName", sceneName);
}

void DestroyOnScene::OnStart() {
  if (SceneLoader::CurrentSceneName() == sceneName) GetNode().Destroy();
}

void ActivatorOnScene::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("sceneName", sceneName);
  b.Field("_activeObjects", _activeObjects);
  b.Field("_deActiveObjects", _deActiveObjects);
}

void ActivatorOnScene::OnStart() {
  if (SceneLoader::CurrentSceneName() == sceneName) UpdateObjects(true);
}

// The two lists move in opposition: true turns `_activeObjects` on and `_deActiveObjects` off, and
// false does the reverse. Empty references in either list are skipped.
void ActivatorOnScene::UpdateObjects(bool isActive) {
  for (const Ref<Node>& node : _activeObjects) {
    if (node) node->SetActive(isActive);
  }
  for (const Ref<Node>& node : _deActiveObjects) {
    if (node) node->SetActive(!isActive);
  }
}

}  // namespace lumora
