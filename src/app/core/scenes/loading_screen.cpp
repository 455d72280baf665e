/*
 * Runs the cover over a scene change from fade-in to fade-out. `Open` resets the view and starts
 * `CheckProgress`, which moves the bar each frame towards the value last given to `SetProgress`.
 * In slot mode `LoadImage` fetches the picture and `MotionImage` brings it in. `Close` waits for
 * rasterising, takes the picture out, fades and hides. The mode must be chosen before `Open`,
 * because hiding the screen puts it back to common.
 */
#include "app/core/scenes/loading_screen.h"

#include <fmt/format.h>

#include "app/core/scenes/progress.h"
#include "app/framework/images/web_image.h"
#include "app/framework/settings/project_info.h"
#include "platform/animation/particle_emitter.h"
#include "platform/render/atlas.h"
#include "platform/render/camera.h"
#include "platform/scene/clock.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace lumora {
namespace {

constexpr float kFinalSpurt = 1.5f;
constexpr float kImageDelay = 0.1f;
constexpr float kImageInSeconds = 0.6f;
constexpr float kImageOutSeconds = 0.3f;
// Longer than `kImageOutSeconds`, so the picture has been gone for 0.1 seconds when the screen
// itself starts to fade.
constexpr float kImageOutWait = 0.4f;
constexpr float kFadeOutSeconds = 0.2f;
// The longest that the screen waits for the pictures beneath it to be rasterised.
constexpr double kLongestPictureWait = 5;

}  // namespace

LUMORA_COMPONENT(LoadingScreen);

void LoadingScreen::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_cam", _cam);
  b.Field("_canvas", _canvas);
  b.Field("_group", _group);
  b.Field("_progressBar", _progressBar);
  b.Field("_progressText", _progressText);
  b.Field("_progressBarSpeed", _progressBarSpeed);
  b.Field("_commonView", _commonView);
  b.Field("_slotView", _slotView);
  b.Field("_slotLoadingParticle", _slotLoadingParticle);
  b.Field("_slotLoadingImage", _slotLoadingImage);
}

void LoadingScreen::OnCreate() {
  Visible(false);
  _progressBar->SetInteractable(false);
  GetNode().KeepAcrossScenes();
}

void LoadingScreen::Visible(bool value) {
  _canvas->SetNodeActive(value);
  _cam->SetNodeActive(value);
  if (value) return;
  // The picture's address goes with the mode, so each slot loading needs its own call of
  // `SlotMode`.
  CommonMode();
  ClearImage();
}

void LoadingScreen::SlotMode(int slotID) {
  _mode = Mode::Slot;
  // Pads the id to two digits: 7 gives `slot_07_loading.png`, while 123 stays as it is.
  _slotLoadingImageURI = fmt::format("{}images/slotLoading/slot_{:02}_loading.png",
                                     ProjectInfo::Instance()->cdnPath, slotID);
}

void LoadingScreen::CommonMode() {
  _mode = Mode::Common;
  _slotLoadingImageURI.clear();
}

Wait LoadingScreen::Open(float openAnimDuration, float startProgress) {
  _startTime = Clock::RealTime();
  IsOpen = true;
  Atlas::SetPreparingAhead(true);
  Visible(true);
  InitMode();
  ShowProgress(0);
  _loadingProgress = startProgress;

  // Both may be left from the last showing. A close still under way would otherwise go on to hide
  // the screen that has just been opened.
  _checkProgressCoroutine.Stop();
  _closeCoroutine.Stop();
  _checkProgressCoroutine = StartRoutine(CheckProgress());

  // An unfinished fade-out would work against the new fade. With a duration of 0 the screen is
  // opaque at once.
  KillTweens(_group);
  _group->SetAlpha(openAnimDuration > 0 ? 0 : 1);
  FadeTo(_group, 1, openAnimDuration);
  return Seconds(openAnimDuration);
}

void LoadingScreen::InitMode() {
  const bool isCommon = _mode == Mode::Common;
  _commonView->SetActive(isCommon);
  _slotView->SetActive(!isCommon);
  _slotLoadingParticle->Stop();
  // A screen that is opened while it closes still has the last game's picture.
  ClearImage();
  // The common view has no picture to wait for. In slot mode this stays false until the picture
  // has come in or failed.
  HasLoadedImage = isCommon;
}

// The handle is kept so that `Open` can stop the closing and `OnLoadImageComplete` can tell that
// it is under way.
RoutineHandle LoadingScreen::Close() { return _closeCoroutine = StartRoutine(CloseRoutine()); }

Routine LoadingScreen::CloseRoutine() {
  // What the scene beneath shows first is rasterised before the screen lifts, so that no frame of
  // it waits for that.
  const double waitSince = Clock::RealTime();
  co_await Until([waitSince] {
    return !Atlas::IsAnyRasterizing() || Clock::RealTime() - waitSince > kLongestPictureWait;
  });
  // Ends what `Open` switched on, once the wait above is over.
  Atlas::SetPreparingAhead(false);
  _checkProgressCoroutine.Stop();
  _slotLoadingParticle->Stop();
  if (_slotLoadingImage->sprite()) {
    FadeTo(_slotLoadingImage->Image(), 0, kImageOutSeconds).Ease(Ease::InCirc);
    ScaleTo(_slotLoadingImage->GetNode(), 0, kImageOutSeconds).Ease(Ease::InCirc);
    co_await Seconds(kImageOutWait);
  }
  // Maintenance stops the game's time, and its alert lies below this screen.
  co_await FadeTo(_group, 0, kFadeOutSeconds).InRealTime();
  HasLoadedImage = false;
  Visible(false);
  IsOpen = false;
}

void LoadingScreen::ShowProgressBar() { _progressBar->SetNodeActive(true); }
void LoadingScreen::HideProgressBar() { _progressBar->SetNodeActive(false); }
float LoadingScreen::ProgressBarValue() const { return _progressBar->Value(); }

bool LoadingScreen::IsDone() const {
  // The exact comparison can hold because `Approach` clamps to its target and so lands on 1
  // itself. Real time keeps the minimum duration independent of the game's clock.
  return ProgressBarValue() == 1 && Clock::RealTime() - _startTime >= MIN_LOADING_DURATION;
}

void LoadingScreen::ShowProgress(float value) {
  _progressBar->SetValue(value);
  _progressText->SetText("LOADING...");
}

// Ends by itself once `IsDone` holds, after which a new target no longer moves the bar until the
// next `Open`.
Routine LoadingScreen::CheckProgress() {
  while (!IsDone()) {
    if (_progressBar->GetNode().IsActiveSelf()) {
      // At the default speed of 2 a full target gives 3 a second, so a frame of 0.02 seconds takes
      // the bar from 0.5 to 0.56.
      const float speed = _progressBarSpeed * (IsFull(_loadingProgress) ? kFinalSpurt : 1);
      ShowProgress(Approach(ProgressBarValue(), _loadingProgress, speed));
    } else {
      // A hidden bar jumps to the target, so `IsDone` does not wait for a movement that is not
      // seen.
      _progressBar->SetValue(_loadingProgress);
    }
    co_await NextFrame();
  }
}

void LoadingScreen::LoadImage() {
  if (_mode != Mode::Slot || _slotLoadingImageURI.empty()) return;
  _slotLoadingImage->Load(_slotLoadingImageURI, true, {this, &LoadingScreen::OnLoadImageComplete});
}

float LoadingScreen::LoadingImageProgress() const {
  return _slotLoadingImageURI.empty() ? 1 : _slotLoadingImage->GetProgress();
}

void LoadingScreen::OnLoadImageComplete(const Picture& texture) {
  // A picture that arrives while the screen closes must not start its entrance.
  if (!IsOpen || _closeCoroutine.IsRunning()) return;
  // Keeps the new picture from showing at full size during the delay before `MotionImage` shrinks
  // it.
  _slotLoadingImage->Image()->SetEnabled(false);
  if (texture) {
    m_imageMotion = StartRoutine(MotionImage());
  } else {
    // A failure counts as loaded too, so that a caller waiting for this flag can go on.
    HasLoadedImage = true;
  }
}

Routine LoadingScreen::MotionImage() {
  co_await Seconds(kImageDelay);
  _slotLoadingParticle->Play();
  const Ref<Image> image = _slotLoadingImage->Image();
  image->SetEnabled(true);
  image->SetAlpha(0);
  image->GetNode().SetLocalScale(0);
  FadeTo(image, 1, kImageInSeconds).Ease(Ease::Linear);
  ScaleTo(image->GetNode(), 1, kImageInSeconds).Ease(Ease::OutBack);
  co_await Seconds(kImageInSeconds);
  // Comes 0.7 seconds after the entrance began: the delay of 0.1 and the 0.6 of the tweens.
  HasLoadedImage = true;
}

void LoadingScreen::ClearImage() {
  // The entrance has to stop too, or one still in its delay would enable the image and start new
  // tweens after the clearing.
  m_imageMotion.Stop();
  _slotLoadingImage->Cancel();
  _slotLoadingImage->SetSprite({});
  KillTweens(_slotLoadingImage->Image());
  KillTweens(_slotLoadingImage->GetNode());
}

}  // namespace lumora
