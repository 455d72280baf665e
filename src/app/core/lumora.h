#pragma once

#include <memory>
#include <string>

#include "app/framework/scenes/wait_for_scene.h"
#include "platform/scene/node.h"

namespace lumora {

class CollectEffector;
class LandingURLParser;
class LMModel;
class LMPopupManager;
class LoadingScreen;
class ResolutionDetecter;
class SceneLoader;
class SlotInfo;
class VeskScene;

// The application's root. It lives for the whole run, owns the services that every screen shares,
// and moves between the scenes behind the loading screen.
class Lumora final : public Component {
 public:
  Lumora();
  ~Lumora() override;

  // A fault while there is none: before the login scene has started, and late in a shutdown.
  static Lumora& Instance() { return *TryInstance(); }
  static Ref<Lumora> TryInstance();
  // Does nothing when there is a root.
  static void CreateLumora();
  static void Unload();

  // A copy of a built-in template, below the root.
  template <class T>
  Ref<T> LoadSceneObject(const std::string& path) {
    return LoadSceneObject(path).Get<T>();
  }

  // Each gives the scene change that it has started; an empty handle when it refused.
  RoutineHandle LoadLogin();
  RoutineHandle LoadLobby();
  RoutineHandle LoadChallenge();
  // Refused for an unknown game, and during another scene change.
  RoutineHandle LoadSlot(int slotID);
  RoutineHandle LoadSlot(const Ref<SlotInfo>& slotInfo);
  bool IsSceneLoading() const { return _sceneLoading; }
  // Goes into the game that `--slot` names, once in a run, when the lobby has had its answers.
  void EnterLaunchSlot();

  // The game that was chosen last; 0 before the first.
  int CurrentSlotID() const;
  // Sets `CanUse`: whether this build has the game, and is new enough for it.
  static void ValidateSlot(SlotInfo& slotInfo);
  // Opens the application's page in the store.
  static void GotoStore();

  // Takes over the scene that was loaded last, and starts its preparation. None without a scene.
  std::shared_ptr<WaitForScene> PrepareScene();
  // The newest scene other than the one that is being driven.
  Ref<VeskScene> FindVeskScene() const;
  void StartScene();
  void SceneLoadingComplete();

  // Push messages are heard while a scene asks for them. Asking twice is asking once.
  void ListenToPush();
  void StopListeningToPush();

  void OnPushTokenReceived(const std::string& token);
  void OnPushMsgReceived(const std::string& vars);
  void OnFBAppLinkEvent(const std::string& url);
  void AppsFlyerAppLinkCallback(const std::string& url);

  std::unique_ptr<LMModel> Model;
  Ref<SlotInfo> CurrentSlotInfo;
  Ref<LMPopupManager> Popup;  // From `OnStart` on, as is the loading screen.
  Ref<ResolutionDetecter> Resolution;
  Ref<CollectEffector> Effector;
  std::unique_ptr<LandingURLParser> LandingURl;  // The last deep link.
  Ref<lumora::SceneLoader> SceneLoader;
  std::shared_ptr<WaitForScene> SceneYield;  // The preparation of the scene prepared last.
  Ref<lumora::LoadingScreen> LoadingScreen;
  bool AF_Enable = false;  // The server wants attribution.

 private:
  void OnCreate() override;
  void OnStart() override;
  void OnAppFocus(bool focused) override;
  void OnAppPause(bool paused) override;
  void OnAppQuit() override;

  void Init();
  void CreateServices();
  Node& LoadSceneObject(const std::string& path);
  Routine RunFirstScene();

  Routine LoadScene(std::string sceneName);
  Routine MoveSlot();
  Routine FollowPreparation(std::shared_ptr<WaitForScene> preparation, float from, float to);
  Routine LoadSlotWhenListed(int slotID);
  void ClearCurrentScene();
  void OnSceneLoadFailed();

  void GetFBAppLink();
  void SendOpenURL(bool ingame);
  Routine CheckPushMessage(std::string vars);

  Ref<VeskScene> _veskScene;
  bool _sceneLoading = false;
  bool _isPauseStatus = false;
};

}  // namespace lumora
