#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/framework/scenes/vesk_scene.h"
#include "app/net/social/sns_type.h"

namespace lumora {

class Button;
class CanvasGroup;
class FacebookLogin;
class Slider;
class Text;
struct FBInfo;

// The loading bar's label: the whole percent of value, a half rounded up ("13 %" for 0.125).
std::string ProgressLabel(float value);

// The first scene. It creates the root, checks the version, logs in, loads the shared bundles and
// the lobby behind its own bar, and hands over to the lobby. Every failure ends in one alert, whose
// button starts it all again.
class LoginScene final : public VeskScene {
 public:
  // A stretch of the bar.
  struct LoginStep {
    float start;
    float end;
    const char* message;
  };

  static constexpr LoginStep STEP_INIT{0, 0, "Lumora2 initialized."};
  static constexpr LoginStep STEP_LOGIN{0, 0.1f, "Welcome to the Lumora2!"};
  static constexpr LoginStep STEP_INIT_BUNDLE{0.1f, 0.2f, "Loading Lobby."};
  static constexpr LoginStep STEP_LOAD_ICONS{0.2f, 0.3f, "Setting up your slots."};
  static constexpr LoginStep STEP_LOAD_BUILTIN_POPUPS{0.3f, 0.6f, "Setting up your slots."};
  static constexpr LoginStep STEP_LOADSCENE{0.6f, 0.8f, "Preparing your profile."};
  static constexpr LoginStep STEP_PREPARESCENE{0.8f, 1, "Game is starting now!"};

  void Bind(Binder& b) override;
  void StartScene() override;
  void LeaveScene() override;

  // The ways in of other builds: by two buttons, and from a web page.
  Routine EditorEnter();
  Routine WebglEnter();
  void GuestLogin();
  void FBLogin();
  void LoginWebGL();

 private:
  void OnCreate() override;
  void OnStart() override;
  Routine PrepareSceneCoroutine() override;

  // Finding out who plays.
  Routine MobileEnter();
  Routine StartLogin();
  void LoginMobile();
  void HandleSNSLogin(SNSType type, bool result);
  void HandleFBLogin(bool guest, const std::string& snsid);
  void HandleFBProfile();
  Routine HandleLoginCallback(bool guest, std::string snsid);

  // Loading the rest. A task is false when it has failed, and has shown the alert.
  Routine ProcessAfterLogin();
  void StartOutsideServices();
  void RequestAuthorizationTrackingStatus() {}  // This platform does not ask.
  Task<bool> SetUpPurchases();
  Task<bool> LoadSharedBundles();
  Task<bool> LoadLobby();
  Task<bool> Follow(std::shared_ptr<AwaitableOperation> operation);
  Routine Leave();

  void LoginError(const std::string& message, int errorCode);
  void Retry();
  Routine RetryRoutine();

  Routine CheckProgress();
  void SetStep(const LoginStep& step);
  void SetStepProgress(float fraction);
  void SetProgress(float value) { _progress = std::max(_progress, value); }
  void UpdateProgressView(float value);
  void SetMessage(std::string text);
  void ShowLoginButtons(bool shown);

  Ref<Button> _guestLoginButotn;
  Ref<Button> _FBLoginButton;
  Ref<Slider> _progressBar;
  Ref<Text> _txtProgress;
  Ref<Text> _txtMessage;
  float _progressBarSpeed = 0.5f;
  Ref<CanvasGroup> _group;

  float _progress = 0;  // Where the bar is going.
  LoginStep _currentStep = STEP_INIT;
  bool _isGuest = false;
  Ref<FacebookLogin> _fbLogin;
  RoutineHandle _checkProgressCoroutine;
  RoutineHandle _retryCoroutine;
  RoutineHandle _startCoroutine;
};

}  // namespace lumora
