#include "platform/assets/scenes.h"

#include <algorithm>

#include "platform/scene/runtime.h"
#include "platform/scene/scene_graph.h"
#include "platform/templates/library.h"

namespace lumora {
namespace {

Ref<Node> SceneTemplate(Library& library, const std::string& name) {
  return library.Template("scenes/" + name);
}

template <class Predicate>
void DestroyRoots(Predicate isOfScene) {
  for (Node* root : std::vector(SceneGraph::Get().Roots()))
    if (isOfScene(root->SceneName())) root->Destroy();
}

}  // namespace

std::shared_ptr<SceneLoad> Scenes::LoadAsync(const std::string& name, SceneMode mode) {
  // The built-in resources outlast every load, so the pointer need not own them.
  return LoadAsync({std::shared_ptr<void>(), &Library::BuiltIn()}, name, mode);
}

std::shared_ptr<SceneLoad> Scenes::LoadAsync(std::shared_ptr<Library> bundle,
                                             const std::string& name, SceneMode mode) {
  Ref<Node> scene;
  if (bundle) ContainFaults([&] { scene = SceneTemplate(*bundle, name); });
  if (!scene) return nullptr;
  auto load = std::make_shared<SceneLoad>();
  StartRoutine(*this, Run(load, std::move(bundle), name, mode));
  return load;
}

Routine Scenes::Run(std::shared_ptr<SceneLoad> load, std::shared_ptr<Library> library,
                    std::string name, SceneMode mode) {
  co_await NextFrame();
  load->m_progress = SceneLoad::kReady;
  co_await Until([load] { return load->m_mayActivate; });

  // The old scenes are drawn once more and end with this frame. The new one is in place before the
  // next frame's `OnStart` calls, so no frame shows both or neither.
  if (mode == SceneMode::Single) UnloadAll();
  Post({this, [=, this] { Open(*SceneTemplate(*library, name), name, mode); }});
  co_await NextFrame();
  load->m_progress = 1;
}

void Scenes::Load(const std::string& name) {
  const Ref<Node> scene = SceneTemplate(Library::BuiltIn(), name);
  if (!scene) throw Fault("There is no scene \"" + name + "\"");
  Open(*scene, name, SceneMode::Single);
}

void Scenes::Open(const Node& scene, const std::string& name, SceneMode mode) {
  if (mode == SceneMode::Single) {
    UnloadAll();
    SceneGraph::Get().SetActiveScene(name);
  }
  if (!IsLoaded(name)) m_loaded.push_back(name);

  // The copy is made asleep, so that each `OnCreate` finds its node a root of the right scene.
  Node& cradle = Node::Create(name);
  cradle.SetActive(false);
  cradle.MoveToScene(name);
  Node& top = Instantiate(scene, cradle);
  const Node& parent = top.Components().empty() ? top : cradle;
  while (parent.ChildCount() > 0) parent.Child(0).SetParent(nullptr);
  cradle.Destroy();
}

bool Scenes::Unload(const std::string& name) {
  const std::string unloaded = name;  // `name` may be the active scene's own string.
  if (std::erase(m_loaded, unloaded) == 0) return false;
  DestroyRoots([&](const std::string& scene) { return scene == unloaded; });
  if (ActiveName() == unloaded && !m_loaded.empty()) SetActive(m_loaded.back());
  return true;
}

void Scenes::UnloadAll() {
  m_loaded.clear();
  DestroyRoots([](const std::string& scene) { return !scene.empty(); });
}

bool Scenes::IsLoaded(const std::string& name) const {
  return std::ranges::count(m_loaded, name) > 0;
}

const std::string& Scenes::ActiveName() const { return SceneGraph::Get().ActiveScene(); }

bool Scenes::SetActive(const std::string& name) {
  if (!IsLoaded(name)) return false;
  SceneGraph::Get().SetActiveScene(name);
  return true;
}

}  // namespace lumora
