#include "app/framework/scenes/scene_loader.h"

#include "app/framework/extensions/collection_extension.h"
#include "platform/scene/service.h"
#include "platform/templates/binder.h"

namespace lumora {
namespace {

struct SceneNames {
  std::vector<std::string> inBuild;
  std::string current;
  std::string last;
};

SceneNames& Names() { return Service<SceneNames>(); }

}  // namespace

LUMORA_COMPONENT(SceneLoader);

void SceneLoader::Initialize(std::vector<std::string> sceneNames) {
  Names().inBuild = std::move(sceneNames);
  Names().current = Service<Scenes>().ActiveName();
}

bool SceneLoader::ContainsInBuild(std::string_view name) {
  return CollectionExtension::Contains(Names().inBuild, name);
}

const std::string& SceneLoader::CurrentSceneName() { return Names().current; }
const std::string& SceneLoader::LastSceneName() { return Names().last; }

Routine SceneLoader::LoadScene(std::string name, SceneMode mode) {
  if (m_isLoading || name.empty() || name == CurrentSceneName() || name == _sceneToLoad) co_return;
  _sceneToLoad = std::move(name);
  _mode = mode;
  m_errorMessage.clear();
  m_isLoading = true;
  m_isDone = false;

  co_await StartLoad();
  if (!IsError()) co_await FollowLoad();

  if (IsError()) _sceneToLoad.clear();
  _asyncOperation = nullptr;
  m_isLoading = false;
  m_isDone = true;
}

void SceneLoader::UnloadCurrentScene() {
  Service<Scenes>().Unload(CurrentSceneName());
  std::swap(Names().current, Names().last);
  _sceneToLoad = CurrentSceneName();
  Service<Scenes>().SetActive(CurrentSceneName());
}

Routine SceneLoader::StartLoad() {
  m_progress = 0;
  if (!ContainsInBuild(_sceneToLoad)) {
    m_errorMessage =
        "[SceneLoader] 포합되지 않은 씬을 로드하려고 한다. 에셋번들을 통해 받거나 잘못된 씬 로드 "
        "호출.";
    co_return;
  }
  _asyncOperation = Service<Scenes>().LoadAsync(_sceneToLoad, _mode);
  if (_asyncOperation) {
    _asyncOperation->AllowActivation(false);
  } else {
    m_errorMessage = fmt::format("can not found Scene '{}'. Scene must be exist", _sceneToLoad);
  }
}

Routine SceneLoader::FollowLoad() {
  while (_asyncOperation->Progress() < SceneLoad::kReady) {
    m_progress = _asyncOperation->Progress();
    co_await NextFrame();
  }
  Names().last = std::exchange(Names().current, _sceneToLoad);
  _asyncOperation->AllowActivation(true);
  co_await _asyncOperation;
  m_progress = 1;
  Service<Scenes>().SetActive(CurrentSceneName());
}

}  // namespace lumora
