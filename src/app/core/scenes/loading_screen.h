#pragma once

#include <string>

#include "platform/scene/component.h"

namespace lumora {

class Camera;
class Canvas;
class CanvasGroup;
class ParticleEmitter;
class Picture;
class Slider;
class Text;
class WebImage;

// Covers the screen during a scene change: with the application's logo, or with the picture of the
// slot game that is coming.
class LoadingScreen final : public Component {
 public:
  enum class Mode { Common, Slot };

  static constexpr float MIN_LOADING_DURATION = 1;

  void Bind(Binder& b) override;

  // The mode holds from the next `Open` until the screen is hidden.
  void SlotMode(int slotID);
  void CommonMode();

  // Gives the wait for the fade.
  Wait Open(float openAnimDuration, float startProgress);
  RoutineHandle Close();
  void Visible(bool value);

  // The bar moves towards this.
  void SetProgress(float value) { _loadingProgress = value; }
  void SetProgressBarSpeed(float value) { _progressBarSpeed = value; }
  void ShowProgressBar();
  void HideProgressBar();
  float ProgressBarValue() const;
  // The bar is full, and the screen has been seen for long enough.
  bool IsDone() const;

  // `HasLoadedImage` turns true once the slot's picture has come in, or has failed.
  void LoadImage();
  float LoadingImageProgress() const;

  bool HasLoadedImage = false;
  bool IsOpen = false;

 private:
  void OnCreate() override;

  void InitMode();
  void ClearImage();
  void ShowProgress(float value);
  void OnLoadImageComplete(const Picture& texture);
  Routine CheckProgress();
  Routine MotionImage();
  Routine CloseRoutine();

  Ref<Camera> _cam;
  Ref<Canvas> _canvas;
  Ref<CanvasGroup> _group;
  Ref<Slider> _progressBar;
  Ref<Text> _progressText;
  float _progressBarSpeed = 2;
  Ref<Node> _commonView;
  Ref<Node> _slotView;
  Ref<ParticleEmitter> _slotLoadingParticle;
  Ref<WebImage> _slotLoadingImage;

  Mode _mode = Mode::Common;
  std::string _slotLoadingImageURI;
  double _startTime = 0;
  float _loadingProgress = 0;
  RoutineHandle _checkProgressCoroutine;
  RoutineHandle _closeCoroutine;
  RoutineHandle m_imageMotion;
};

}  // namespace lumora
