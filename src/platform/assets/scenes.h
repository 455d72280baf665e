#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/events/event.h"
#include "platform/routines/routine.h"

namespace lumora {

class Library;
class Node;

enum class SceneMode {
  Single,    // Replaces the loaded scenes and becomes the active one.
  Additive,  // Joins them.
};

class SceneLoad {
 public:
  // The progress at which a load stays until it is allowed to put the scene in place.
  static constexpr float kReady = 0.9f;

  float Progress() const { return m_progress; }
  // The scene's components have had their `OnCreate` and `OnStart`.
  bool IsDone() const { return m_progress == 1; }
  bool keepWaiting() const { return !IsDone(); }
  // It is allowed from the start; forbid it in the frame in which the load begins.
  void AllowActivation(bool allowed) { m_mayActivate = allowed; }

 private:
  friend class Scenes;

  float m_progress = 0;
  bool m_mayActivate = true;
};

// The loaded scenes; a service. The scene "Lobby" is the template "scenes/Lobby" of the built-in
// resources or of a bundle. A top node without components only groups: its children become the
// scene's roots.
class Scenes final : public Object {
 public:
  // None when there is no such scene, or (with a reported fault) a malformed one. The scenes that
  // it replaces are gone before its first `OnCreate`.
  std::shared_ptr<SceneLoad> LoadAsync(const std::string& name, SceneMode mode = SceneMode::Single);
  std::shared_ptr<SceneLoad> LoadAsync(std::shared_ptr<Library> bundle, const std::string& name,
                                       SceneMode mode = SceneMode::Single);
  // For the first scene of a run: loads it inside the call, or throws a `Fault`.
  void Load(const std::string& name);
  // Destroys the scene's roots, at the end of the frame. False when it is not loaded.
  bool Unload(const std::string& name);

  bool IsLoaded(const std::string& name) const;
  // The scene that new roots join.
  const std::string& ActiveName() const;
  // False when it is not loaded.
  bool SetActive(const std::string& name);

 private:
  Routine Run(std::shared_ptr<SceneLoad> load, std::shared_ptr<Library> library, std::string name,
              SceneMode mode);
  void UnloadAll();
  void Open(const Node& scene, const std::string& name, SceneMode mode);

  std::vector<std::string> m_loaded;
};

}  // namespace lumora
