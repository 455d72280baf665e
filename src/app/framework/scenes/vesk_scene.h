#pragma once

#include <memory>

#include "app/framework/scenes/wait_for_scene.h"
#include "platform/scene/node.h"

namespace lumora {

class Resolution;

// The base of the one component that runs a scene. A scene change calls, in this order:
// `LeaveScene` and `ClearScene` of the old scene, then `PrepareScene`, `StartScene` and
// `SceneLoadingComplete` of the new one. Overrides call their base.
class VeskScene : public Component {
 public:
  // The scene that was created last.
  static Ref<VeskScene> runningScene();
  // None when there is no running scene, or its node carries no T.
  template <class T>
  static Ref<T> GetScene() {
    const Ref<VeskScene> scene = runningScene();
    return scene ? scene->GetNode().Get<T>() : nullptr;
  }

  // False from a scene's `OnStart` until its `StartScene`.
  static bool IsDoneLoadScene();
  static void SetIsDoneLoadScene(bool done);
  // The kind of the loaded slot game, or 0.
  static int CurrentSlotID();
  static void SetCurrentSlotID(int slotID);
  static bool IsSlotScene() { return CurrentSlotID() > 0; }
  static bool IsLobby();

  std::shared_ptr<WaitForScene> PrepareScene();
  virtual void StartScene();
  virtual void SceneLoadingComplete() {}
  virtual void LeaveScene() {}
  virtual void ClearScene();

 protected:
  void OnCreate() override;
  void OnStart() override;

  // Loads what the scene needs, reports progress on `_sceneYield`, and ends that with `Done` or
  // `Fail`.
  virtual Routine PrepareSceneCoroutine();

  Ref<Resolution> _resolution;
  std::shared_ptr<WaitForScene> _sceneYield;  // None once the scene is cleared.
};

}  // namespace lumora
