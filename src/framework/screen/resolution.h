#pragma once

#include "platform/base/geometry.h"
#include "platform/scene/component.h"

namespace lumora {

class Camera;
class CanvasScaler;

// Which side of the design size always fills the screen.
enum class ResolutionMode { FIX_WIDTH, FIX_HEIGHT };

// Fits the cameras and canvas scalers on and beneath its node to a design size: when it is created,
// and again only when asked.
class Resolution : public Component {
 public:
  bool useGlobalResolution = true;
  ResolutionMode resolutionMode = ResolutionMode::FIX_HEIGHT;
  Vec2 size{1920, 1080};

  // Sets the global design resolution. Without this call, the first component created sets it.
  static void Init(ResolutionMode mode, int width, int height);

  Vec2 GetSize() const { return size; }
  void SetSize(Vec2 designSize);  // Ignored while the global resolution is followed.
  void SetSizeFullScreen(Vec2 /*designSize*/) {}
  void ReverseSize();
  void ForceUpdate();

  void Bind(Binder& b) override;

 protected:
  void OnCreate() override;

 private:
  void Fit(Camera& camera) const;
  void Fit(CanvasScaler& scaler) const;
};

}  // namespace lumora
