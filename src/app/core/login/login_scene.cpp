/*
 * Loads the lobby behind a bar whose own movement ends the scene. StartScene runs two things side
 * by side: CheckProgress moves the bar towards _progress, and the sign-in leads to
 * ProcessAfterLogin, whose loads raise _progress step by step. A full bar calls LeaveScene, so
 * _progress may become 1 only after each load has succeeded. The loads run in order and stop at
 * the first false, by which time LoginError has opened the alert whose button calls Retry.
 */
#include "app/core/login/login_scene.h"

#include <fmt/format.h>

#include <cmath>

#include "app/core/analytics/log_app_event.h"
#include "app/core/constants.h"
#include "app/core/login/maintenance.h"
#include "app/core/login/version_check.h"
#include "app/core/lumora.h"
#include "app/core/model/lm_model.h"
#include "app/core/popups/lm_popup_manager.h"
#include "app/core/purchases/iap_payment_check.h"
#include "app/core/requests/lm_http.h"
#include "app/core/scenes/progress.h"
#include "app/framework/bundles/ab_manager.h"
#include "app/framework/scenes/scene_loader.h"
#include "app/framework/settings/project_info.h"
#include "app/net/mobile/apps_flyer_manager.h"
#include "app/net/mobile/firebase_manager.h"
#include "app/net/social/facebook_login.h"
#include "app/net/user/user.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace lumora {
namespace {
constexpr float kFadeOutSeconds = 0.2f;
}

LUMORA_COMPONENT(LoginScene);

void LoginScene::Bind(Binder& b) {
  VeskScene::Bind(b);
  b.Field("_guestLoginButotn", _guestLoginButotn);
  b.Field("_FBLoginButton", _FBLoginButton);
  b.Field("_progressBar", _progressBar);
  b.Field("_txtProgress", _txtProgress);
  b.Field("_txtMessage", _txtMessage);
  b.Field("_progressBarSpeed", _progressBarSpeed);
  b.Field("_group", _group);
}

void LoginScene::OnCreate() {
  VeskScene::OnCreate();
  ShowLoginButtons(false);
  // CheckProgress reads the slider's value back as its own position, so a player who could drag it
  // to the end would leave the scene before the lobby is ready.
  _progressBar->SetInteractable(false);
}

void LoginScene::OnStart() { Lumora::CreateLumora(); }

Routine LoginScene::PrepareSceneCoroutine() {
  // Kept across the waits below, so that the result goes to the yield this run began with.
  const auto preparation = _sceneYield;
  SetMessage("Welcome Lumora");
  LMHTTP::Instance().StopHeartBeat();
  UpdateProgressView(0);

  const VersionCheck::Answer answer = co_await VersionCheck::Request();
  if (answer.json.IsNull()) co_return preparation->Fail("Fail version. message: " + answer.error);
  if (const auto hours = MaintenanceHours(answer.json)) {
    co_await FreezeForMaintenance(*hours);
    co_return preparation->Fail("The update we announced has started.");
  }
  // The version list comes first: an answer without one fails here and leaves the client settings
  // as they were.
  if (!VersionCheck::ApplyVersionList(answer.json))
    co_return preparation->Fail("version list null");
  VersionCheck::ApplyClientSettings(answer.json);
  preparation->Done();
}

void LoginScene::StartScene() {
  VeskScene::StartScene();
  // The bar starts even when the preparation has failed. It then rests at 0 behind the alert,
  // since _progress is still 0, until Retry stops it.
  _checkProgressCoroutine = StartRoutine(CheckProgress());
  SetStep(STEP_INIT);
  if (_sceneYield->IsError())
    return LoginError(_sceneYield->ErrorMessage(), _sceneYield->ErrorCode());
  StartRoutine(MobileEnter());
}

Routine LoginScene::ProcessAfterLogin() {
  SetStep(STEP_LOGIN);
  StartOutsideServices();
  if (!co_await SetUpPurchases() || !co_await LoadSharedBundles() || !co_await LoadLobby())
    co_return;
  SetProgress(1);
}

// Runs after the login because the analytics calls send the user's ids. AF_Enable has been settled
// earlier, by the version check.
void LoginScene::StartOutsideServices() {
  const User& me = User::Me();
  LogAppEvent& analytics = LogAppEvent::Instance();
  analytics.SetCustomUserId(me.UserID);
  analytics.SendAdvertisingID();
  analytics.FBCompletedRegistrationEvent(me.UserID, me.FBID, ProjectInfo::StoreID);
  RequestAuthorizationTrackingStatus();

  Lumora& root = Lumora::Instance();
  if (root.AF_Enable) AppsFlyerManager::Instance().Init(root.GetNode());
  FirebaseManager::Instance().Init();
  root.ListenToPush();
}

Task<bool> LoginScene::SetUpPurchases() {
  if (!co_await Follow(LMHTTP::Instance().RequestProducts())) co_return false;
  IAPPaymentCheck::Instance().Init(ProjectInfo::StoreID, ProjectInfo::Instance()->webPath(),
                                   Lumora::Instance().Model->Shop.AllProducts);
  co_return true;
}

Task<bool> LoginScene::LoadSharedBundles() {
  ABManager& bundles = ABManager::Instance();
  SetStep(STEP_INIT_BUNDLE);
  if (!co_await Follow(bundles.Initialize(*ProjectInfo::Instance()))) co_return false;
  SetStep(STEP_LOAD_ICONS);
  if (!co_await Follow(bundles.LoadAssetBundle(Constants::AssetBundle::ICONS))) co_return false;
  SetStep(STEP_LOAD_BUILTIN_POPUPS);
  co_return co_await Follow(bundles.LoadAssetBundle(Constants::AssetBundle::BUILTIN));
}

Task<bool> LoginScene::LoadLobby() {
  Lumora& root = Lumora::Instance();
  SceneLoader& loader = *root.SceneLoader;
  SetStep(STEP_LOADSCENE);
  // The loader runs the load as its own routine, and this one looks at it once a frame to move the
  // bar. A load that is half done gives 0.6 + 0.2 * 0.5 = 0.7.
  const RoutineHandle load =
      loader.StartRoutine(loader.LoadScene(Constants::Scene::LOBBY, SceneMode::Additive));
  while (load.IsRunning()) {
    SetStepProgress(loader.Progress());
    co_await NextFrame();
  }
  if (loader.IsError()) {
    LoginError(loader.ErrorMessage(), kNoErrorCode);
    co_return false;
  }
  SetStep(STEP_PREPARESCENE);
  co_return co_await Follow(root.PrepareScene());
}

// No operation is one that was not needed.
Task<bool> LoginScene::Follow(std::shared_ptr<AwaitableOperation> operation) {
  if (!operation) co_return true;
  // The operation's progress is mapped into the current step, so SetStep has to be called before
  // Follow. The products have no step of their own and share STEP_LOGIN, from 0 to 0.1.
  while (!operation->IsDone()) {
    SetStepProgress(operation->Progress());
    co_await NextFrame();
  }
  if (operation->IsError()) LoginError(operation->ErrorMessage(), operation->ErrorCode());
  co_return operation->IsSuccess();
}

void LoginScene::LeaveScene() {
  VeskScene::LeaveScene();
  if (_fbLogin) _fbLogin->OnProfileEvent.Unsubscribe(this);
  Lumora::Instance().StopListeningToPush();
  LMHTTP::Instance().LobbyStart();
  StartRoutine(Leave());
}

Routine LoginScene::Leave() {
  _checkProgressCoroutine.Stop();
  co_await FadeTo(_group, 0, kFadeOutSeconds);
  Lumora& root = Lumora::Instance();
  root.StartScene();
  root.SceneLoadingComplete();
  // From here on the routine uses root, which is kept across scenes, and no member, because this
  // scene is being unloaded.
  Service<Scenes>().Unload(Constants::Scene::LOGIN);
  root.EnterLaunchSlot();
}

void LoginScene::LoginError(const std::string& message, int errorCode) {
  SetMessage(message);
  Lumora::Instance().Popup->OpenSystemAlert(
      PopupMessage::New(Constants::Popups::NETWORK_ERROR, errorCode), {this, &LoginScene::Retry});
}

// Stops the old routines before it starts new ones, since a second CheckProgress would move the
// same bar and leave the scene twice. _progress is set directly, as SetProgress can only raise it.
void LoginScene::Retry() {
  Clock::SetTimeScale(1);  // Maintenance has stopped it.
  ShowLoginButtons(false);
  _group->interactable = true;
  _progress = 0;
  _checkProgressCoroutine.Stop();
  UpdateProgressView(0);
  _retryCoroutine.Stop();
  _startCoroutine.Stop();
  _retryCoroutine = StartRoutine(RetryRoutine());
}

Routine LoginScene::RetryRoutine() {
  // The lobby is already loaded when the failure came from preparing it. It has to go first,
  // because LoadLobby adds the scene again without looking for an earlier one.
  if (Service<Scenes>().IsLoaded(Constants::Scene::LOBBY)) {
    Lumora::Instance().SceneLoader->UnloadCurrentScene();
    co_await NextFrame();
  }
  co_await PrepareScene();
  StartScene();
}

// The bar eases towards the end of each step, and runs evenly once all is done.
Routine LoginScene::CheckProgress() {
  while (!IsFull(_progressBar->Value())) {
    const float shown = _progressBar->Value();
    // With the default speed of 0.5, a bar at 0.6 in a step that ends at 0.8 gets 0.5 * 0.2 = 0.1,
    // and less as it comes closer. Such a bar would creep towards 1 without end, so a full
    // _progress replaces the distance by 1.
    const float speed = _progressBarSpeed * (IsFull(_progress) ? 1 : _currentStep.end - shown);
    UpdateProgressView(Approach(shown, _progress, speed));
    co_await NextFrame();
  }
  UpdateProgressView(1);
  co_await NextFrame();
  LeaveScene();
}

void LoginScene::SetStep(const LoginStep& step) {
  _currentStep = step;
  SetMessage(step.message);
}

void LoginScene::SetStepProgress(float fraction) {
  // In the last step a fraction of 0.5 gives 0.8 + 0.2 * 0.5 = 0.9, while a fraction of 1 gives a
  // full bar and is dropped. ProcessAfterLogin sets the 1 itself.
  const float progress = Lerp(_currentStep.start, _currentStep.end, fraction);
  // A full bar hands over to the lobby, which a preparation that can still fail must not do.
  if (!IsFull(progress)) SetProgress(progress);
}

std::string ProgressLabel(float value) {
  // Rounds halves away from zero, where a fixed-point format would round them to even.
  return fmt::format("{} %", std::lround(value * 100));
}

void LoginScene::UpdateProgressView(float value) {
  _progressBar->SetValue(value);
  _txtProgress->SetText(ProgressLabel(value));
}

void LoginScene::SetMessage(std::string text) {
  if (_txtMessage) _txtMessage->SetText(std::move(text));
}

void LoginScene::ShowLoginButtons(bool shown) {
  _guestLoginButotn->SetNodeActive(shown);
  _FBLoginButton->SetNodeActive(shown);
}

}  // namespace lumora
