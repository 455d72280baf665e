/*
 * Runs the lobby from loading to leaving and swaps its lounge between normal and high.
 * PrepareSceneCoroutine brings in the first lounge, then StartScene and SceneLoadingComplete start
 * the heartbeat, the reply listener and the popups. ChangeLounge goes through the same
 * SelectLounge, hidden by the curtain. Both ways report through the WaitForScene in _sceneYield.
 * ClearScene empties _currentLounge, so a routine has to check it again after waiting on Prepare.
 */
#include "lobby/scene/lobby_scene.h"

#include "app/core/constants.h"
#include "app/core/lumora.h"
#include "app/core/model/lm_model.h"
#include "app/core/popups/lm_popup_manager.h"
#include "app/core/requests/lm_http.h"
#include "app/core/user/lm2_user.h"
#include "app/framework/bundles/ab_manager.h"
#include "app/framework/images/my_load.h"
#include "app/framework/scenes/scene_loader.h"
#include "framework/json/json_wrapper.h"
#include "framework/sound/sound_manager.h"
#include "lobby/lounge/lobby_lounge.h"
#include "lobby/scene/lobby_curtain.h"
#include "lobby/top_bar/lobby_top_ui.h"
#include "platform/input/input.h"
#include "platform/scene/clock.h"
#include "platform/scene/runtime.h"
#include "platform/templates/binder.h"

namespace lumora {
namespace {

constexpr double kLeastCurtainSeconds = 1.5;
constexpr int kLeaveRepliesUnread = 0;

bool IsAboutABonus(std::string_view proto) {
  return proto == LMHTTP::DAILYBONUS.Proto || proto == LMHTTP::DAILYSPIN.Proto ||
         proto == LMHTTP::SHOPBONUS.Proto || proto == LMHTTP::LUCKYBONUS.Proto;
}

bool IsAboutALink(std::string_view proto) {
  return proto == LMHTTP::ACTIVATE.Proto || proto == LMHTTP::REWARD_BONUS.Proto;
}

}  // namespace

LUMORA_COMPONENT(LobbyScene);

void LobbyScene::Bind(Binder& b) {
  VeskScene::Bind(b);
  b.Handler("ChangeLounge", &LobbyScene::ChangeLounge);
}

void LobbyScene::OnCreate() {
  VeskScene::OnCreate();
  _curtain = GetNode().GetInChildren<LobbyCurtain>(Inactive::Include);
  // The curtain may be stored switched off, which is why the search includes inactive nodes.
  _curtain->SetNodeActive(true);
}

Routine LobbyScene::PrepareSceneCoroutine() {
  // A copy of the pointer, since ChangeLoungeCoroutine replaces _sceneYield; this routine goes on
  // reporting to the object it began with.
  const auto preparation = _sceneYield;
  Lumora& root = Lumora::Instance();
  _server = LMHTTP::Instance();
  _model = root.Model.get();
  root.Popup->OnPopupEvent.Subscribe(this, &LobbyScene::OnPopupEvent);
  root.ListenToPush();

  const std::string lastScene = SceneLoader::LastSceneName();
  // The server is told of a return from another scene, but not on the first start, when the name
  // is empty, or after the login.
  if (!lastScene.empty() && lastScene != Constants::Scene::LOGIN) co_await _server->ToLobby();

  co_await SelectLounge(preparation);
  if (preparation->IsError()) co_return;
  co_await _currentLounge->Prepare(preparation);
  // A lounge that failed opens as well, behind the alert. A failure starts the scene at once, and
  // the scene may have been left before the lounge ends.
  if (!_currentLounge) co_return;
  _currentLounge->Open();
  preparation->Done();
}

void LobbyScene::StartScene() {
  VeskScene::StartScene();
  _inboxOpened = false;
  // After a failed preparation neither the heartbeat nor the help desk query starts; the alert
  // leads back to the login.
  if (_sceneYield->IsError()) return LobbyError(kNoErrorCode);
  _server->StartHeartBeat();
  CheckTTL();
}

void LobbyScene::SceneLoadingComplete() {
  VeskScene::SceneLoadingComplete();
  // LeaveScene removes the listener by the same object and method, so the two places must stay in
  // step.
  _server->AddListener({this, &LobbyScene::OnResponseHTTPCommunication});
  OpenPopups();
}

void LobbyScene::LeaveScene() {
  VeskScene::LeaveScene();
  SoundManager::Instance().StopBGM(true);
  _server->RemoveListener({this, &LobbyScene::OnResponseHTTPCommunication});
  Lumora::Instance().Popup->OnPopupEvent.Unsubscribe(this);
  Lumora::Instance().StopListeningToPush();
}

void LobbyScene::ClearScene() {
  VeskScene::ClearScene();
  MyLoad::ClearAllRemoteObject();
  // The member is emptied before the lounge closes, so a routine that resumes later finds none and
  // stops.
  if (const Ref<LobbyLounge> lounge = std::exchange(_currentLounge, nullptr)) {
    lounge->Close();
    lounge->GetNode().Destroy();
  }
}

void LobbyScene::OnFrame() {
  if (!IsDoneLoadScene() || !Input::KeyHeld(Key::Escape)) return;
  // KeyHeld is true on each frame while the key is down. Without this check, one press would open
  // a question per frame.
  if (m_quitQuestion && m_quitQuestion->keepWaiting()) return;
  m_quitQuestion = Lumora::Instance().Popup->OpenSystemConfirm(
      "Quit the slots and close the application?", "YES", "NO", "ARE YOU SURE?",
      [] { Runtime::Current().RequestQuit(); });
}

Routine LobbyScene::SelectLounge(std::shared_ptr<WaitForScene> preparation) {
  const bool high = _model->HighRoller;
  const std::string bundle =
      high ? Constants::AssetBundle::LOUNGE_HIGH : Constants::AssetBundle::LOUNGE_NORMAL;
  const auto load = co_await ABManager::Instance().LoadAssetBundle(bundle);
  if (load->IsError()) co_return preparation->Fail(load->ErrorMessage(), load->ErrorCode());

  const Ref<Node> copy =
      ABManager::Instance().GetSceneObject(bundle, high ? "LoungeHigh" : "LoungeNormal", GetNode());
  const Ref<LobbyLounge> lounge = copy ? copy->Get<LobbyLounge>() : nullptr;
  if (!lounge) co_return preparation->Fail("Can't found lobby");

  // The old lounge is given up only now that the new one exists, so the failures above leave it in
  // place.
  if (const Ref<LobbyLounge> old = _currentLounge) {
    old->Close();
    // Gives routines that loop while the lounge is open, such as the grid's ItemActivator, a frame
    // to end before their node is destroyed. The scene may be cleared during that frame, hence the
    // second check of old.
    co_await NextFrame();
    if (old) old->GetNode().Destroy();
  }
  _currentLounge = lounge;
  if (const Ref<LobbyTopUI> bar = LobbyTopUI::Current()) bar->ButtonActivate();

  // Gathered anew, because the lounge brings modules of its own. Those that were here before are
  // already Initialized and are not set up twice.
  _modules = GetNode().GetAllInChildren<LobbyUIModule>(Inactive::Include);
  OrderToModules([](LobbyUIModule& module) {
    if (!module.Initialized) module.Init();
  });
}

void LobbyScene::OrderToModules(const Callback<LobbyUIModule&>& action) {
  for (const Ref<LobbyUIModule>& module : _modules) {
    // A module may have been destroyed along with its lounge since the list was made.
    if (module) action(*module);
  }
}

void LobbyScene::ChangeLounge(bool highRoller) {
  // SelectLounge reads HighRoller to pick the bundle, so the new value is stored right away; the
  // old one travels along in case the change fails.
  StartRoutine(ChangeLoungeCoroutine(std::exchange(_model->HighRoller, highRoller)));
}

Routine LobbyScene::ChangeLoungeCoroutine(bool wasHighRoller) {
  // A fresh object, as the one from the previous load already holds its own result.
  const auto preparation = _sceneYield = std::make_shared<WaitForScene>();
  const double start = Clock::Time();
  co_await _curtain->Open();

  co_await SelectLounge(preparation);
  if (preparation->IsError()) {
    _model->HighRoller = wasHighRoller;  // The old lounge is still there.
  } else {
    co_await _currentLounge->Prepare(preparation);
    if (!_currentLounge) co_return;  // The scene was left meanwhile.
    _currentLounge->Open();
  }

  // Counted from before the curtain began to move. If the change took 0.9 seconds, this waits
  // another 0.6, so that a quick change does not make the curtain flicker.
  co_await Until([start] { return Clock::Time() - start >= kLeastCurtainSeconds; });
  co_await _curtain->Close();
  // Waits until the curtain has been told to lift, so the alert does not come up in the middle of
  // the change. It covers a failure in SelectLounge as well as one in Prepare.
  if (preparation->IsError()) LobbyError(kNoErrorCode);
}

void LobbyScene::OpenPopups() {
  const LM2User& me = LM2User::Me();
  // Added before the list is tested for being empty, so that this popup alone is enough to start
  // the queue.
  if (SceneLoader::LastSceneName() == Constants::Scene::SLOT && me.IsRateUsLevel() &&
      !me.IsCheckedRateUsLevel()) {
    _model->PopupList.push_back({.popupType = "rateus", .scene = Constants::Scene::LOBBY});
  }
  if (_model->PopupList.empty()) return PlayLoungeMusic();
  // The music is left to the end of the queue; with no popups it starts at once.
  Lumora::Instance().Popup->StartQueue(_model->PopupList, {this, &LobbyScene::PlayLoungeMusic});
}

void LobbyScene::PlayLoungeMusic() {
  // The callback may come after the lounge has gone.
  if (_currentLounge) _currentLounge->PlayBGM();
}

// A reply of the help desk counts on the inbox's badge, unless the player has looked already.
void LobbyScene::CheckTTL() {
  const auto countReply = [this](WaitForHTTPReq& answer) {
    // _inboxOpened is read when the answer arrives, so an inbox opened while the query was under
    // way counts too.
    if (answer.IsError() || _inboxOpened || answer.Data["reply"].Items().empty()) return;
    // Adds one however many replies there are.
    _model->Inbox.IndicateCount.Set(_model->Inbox.IndicateCount.Get() + 1);
  };
  _server->QueryNeedHelp(kLeaveRepliesUnread, {this, countReply});
}

void LobbyScene::OnResponseHTTPCommunication(WaitForHTTPReq& answer) {
  if (IsAboutALink(answer.Proto)) return OnActivateHandler();
  if (!IsAboutABonus(answer.Proto)) return;
  const auto showCount = [this](WaitForHTTPReq& info) {
    if (info.IsSuccess()) _model->BonusCount.Set(JsonWrapper::GetInt(info.Data, "bonus"));
  };
  // The reply that got us here is not used for the number; the count is asked for afresh.
  _server->QueryBonus({this, showCount});
}

void LobbyScene::OnActivateHandler() {
  LMPopupManager& popups = *Lumora::Instance().Popup;
  // With a popup already open, the queue is not started on top of it.
  if (!popups.IsAnyOpened()) popups.StartQueue(_model->PopupList);
}

void LobbyScene::OnPopupEvent(CustomPopupManager::Event event, CustomPopup& popup) {
  if (event == CustomPopupManager::Event::Added &&
      popup.PopupType == static_cast<int>(PopupType::Inbox)) {
    // Stays set until StartScene resets it, and keeps a late help desk answer from raising the
    // badge.
    _inboxOpened = true;
  }
}

void LobbyScene::LobbyError(int errorCode) {
  Lumora::Instance().Popup->OpenSystemAlert(
      PopupMessage::New(Constants::Popups::NETWORK_ERROR, errorCode),
      [] { Lumora::Instance().LoadLogin(); });
}

}  // namespace lumora
