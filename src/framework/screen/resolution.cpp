/*
 * Fits cameras and canvas scalers to a design size. One global size is shared through a service; a
 * component copies it when created, or keeps its own, and `ForceUpdate` then runs the matching
 * `Fit` on what it finds. A later change of the global size does not reach components that already
 * exist.
 */
#include "framework/screen/resolution.h"

#include <cmath>
#include <glm/trigonometric.hpp>

#include "platform/render/camera.h"
#include "platform/scene/service.h"
#include "platform/templates/binder.h"
#include "platform/ui/canvas_scaler.h"

namespace lumora {
namespace {

struct GlobalResolution {
  Vec2 size{};  // Zero while it is not set.
  ResolutionMode mode = ResolutionMode::FIX_WIDTH;
};

}  // namespace

void Resolution::Init(ResolutionMode mode, int width, int height) {
  Service<GlobalResolution>() = {Vec2(width, height), mode};
}

void Resolution::OnCreate() {
  // A reference, so the values that `Init` stores below are seen by the copy that follows.
  const GlobalResolution& global = Service<GlobalResolution>();
  if (global.size == Vec2(0)) {
    Init(resolutionMode, static_cast<int>(size.x), static_cast<int>(size.y));
  }
  if (useGlobalResolution) {
    size = global.size;
    resolutionMode = global.mode;
  }
  ForceUpdate();
}

void Resolution::SetSize(Vec2 designSize) {
  if (useGlobalResolution) return;
  size = designSize;
  ForceUpdate();
}

void Resolution::ReverseSize() {
  size = {size.y, size.x};
  ForceUpdate();
}

void Resolution::ForceUpdate() {
  for (const auto& camera : GetNode().GetAllInChildren<Camera>(Inactive::Include)) Fit(*camera);
  for (const auto& scaler : GetNode().GetAllInChildren<CanvasScaler>(Inactive::Include)) {
    Fit(*scaler);
  }
}

void Resolution::Fit(Camera& camera) const {
  const Vec2 halfSize = size * 0.5f / kPixelsPerUnit;
  // `orthographicSize` is half the height in view. With a fixed width, 1920 by 1080 on a screen of
  // aspect 2 gives 960 / 2 = 480 pixels, so 960 of the 1080 are seen.
  if (camera.orthographic) {
    camera.orthographicSize =
        resolutionMode == ResolutionMode::FIX_HEIGHT ? halfSize.y : halfSize.x / camera.Aspect();
    return;
  }
  // The design height fills the field of view in either mode; at 90 degrees the tangent is 1 and
  // the distance is half the height.
  const float distance = halfSize.y / std::tan(glm::radians(camera.fieldOfView * 0.5f));
  camera.GetNode().SetLocalPosition({0, 0, -distance});
  camera.SetNodeActive(false);
  camera.SetNodeActive(true);
}

void Resolution::Fit(CanvasScaler& scaler) const {
  const bool fixesHeight = resolutionMode == ResolutionMode::FIX_HEIGHT;
  scaler.ScaleWithScreen(size,
                         fixesHeight ? CanvasScaler::kMatchHeight : CanvasScaler::kMatchWidth);
}

void Resolution::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("useGlobalResolution", useGlobalResolution);
  b.Field("resolutionMode", resolutionMode);
  b.Field("size", size);
}
LUMORA_COMPONENT(Resolution);

}  // namespace lumora
