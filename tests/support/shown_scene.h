#pragma once

#include <string_view>

#include "app/core/constants.h"
#include "app/core/lumora.h"
#include "app/core/scenes/loading_screen.h"
#include "app/framework/scenes/scene_loader.h"
#include "platform/assets/scenes.h"

namespace lumora {

// That scene is started, with no loading screen or login scene over it.
inline bool IsSceneShown(std::string_view name) {
  const Ref<Lumora> root = Lumora::TryInstance();
  if (!root || !root->LoadingScreen || root->LoadingScreen->IsOpen) return false;
  return SceneLoader::CurrentSceneName() == name &&
         (name == Constants::Scene::LOGIN || !Service<Scenes>().IsLoaded(Constants::Scene::LOGIN));
}

}  // namespace lumora
