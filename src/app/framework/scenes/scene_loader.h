#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/scenes.h"
#include "platform/scene/component.h"

namespace lumora {

// Loads the scenes that are built into the application, one at a time.
class SceneLoader final : public Component {
 public:
  void Initialize(std::vector<std::string> sceneNames);
  static bool ContainsInBuild(std::string_view name);

  // The names change as soon as the new scene is ready, before its nodes are created.
  static const std::string& CurrentSceneName();
  static const std::string& LastSceneName();

  // Does nothing during another load, or for the current scene or the one requested last.
  Routine LoadScene(std::string name, SceneMode mode = SceneMode::Single);
  // Takes back the additive load of the current scene, so that it can be loaded again.
  void UnloadCurrentScene();

  float Progress() const { return m_progress; }
  bool IsLoading() const { return m_isLoading; }
  bool IsDone() const { return m_isDone; }
  bool IsError() const { return !m_errorMessage.empty(); }
  const std::string& ErrorMessage() const { return m_errorMessage; }

 private:
  Routine StartLoad();
  Routine FollowLoad();

  float m_progress = 0;
  bool m_isLoading = false;
  bool m_isDone = false;
  std::string m_errorMessage;
  std::string _sceneToLoad;
  SceneMode _mode = SceneMode::Single;
  std::shared_ptr<SceneLoad> _asyncOperation;
};

}  // namespace lumora
