#pragma once

#include <memory>
#include <vector>

#include "app/framework/popups/custom_popup_manager.h"
#include "app/framework/scenes/vesk_scene.h"

namespace lumora {

class LMHTTP;
class LMModel;
class LobbyCurtain;
class LobbyLounge;
class LobbyUIModule;
class WaitForHTTPReq;

// The hub between the login and the games. It shows one of two lounges between the bars.
class LobbyScene final : public VeskScene {
 public:
  void Bind(Binder& b) override;

  void StartScene() override;
  void SceneLoadingComplete() override;
  void LeaveScene() override;
  void ClearScene() override;

  // Swaps the lounge behind the curtain.
  void ChangeLounge(bool highRoller);

 private:
  void OnCreate() override;
  void OnFrame() override;
  Routine PrepareSceneCoroutine() override;

  // Installs the lounge that the model asks for, or fails `preparation` and keeps the present one.
  Routine SelectLounge(std::shared_ptr<WaitForScene> preparation);
  Routine ChangeLoungeCoroutine(bool wasHighRoller);
  void OrderToModules(const Callback<LobbyUIModule&>& action);
  void OpenPopups();
  void PlayLoungeMusic();
  void CheckTTL();
  void OnResponseHTTPCommunication(WaitForHTTPReq& answer);
  void OnActivateHandler();
  void OnPopupEvent(CustomPopupManager::Event event, CustomPopup& popup);
  void LobbyError(int errorCode);

  Ref<LobbyCurtain> _curtain;
  Ref<LMHTTP> _server;
  Ref<LMModel> _model;
  Ref<LobbyLounge> _currentLounge;
  std::vector<Ref<LobbyUIModule>> _modules;
  bool _inboxOpened = false;
  std::shared_ptr<WaitForPopup> m_quitQuestion;
};

}  // namespace lumora
