#pragma once

#include <optional>
#include <vector>

#include "platform/render/renderer.h"
#include "platform/ui/canvas_state.h"

namespace lumora {

class Camera;
class CanvasScaler;

// Draws the graphics at and below its node, parents before children and siblings in order, and
// lets the pointer reach them. A disabled canvas hides them.
//
// A canvas below another takes its mode and camera from the outermost one, and is drawn in its
// place in that one's order unless it has `ownSorting`.
class Canvas final : public Renderer {
 public:
  // The first two size and place the node so that it covers the screen.
  enum class Mode {
    Overlay,  // Over all cameras. Its world is measured in screen pixels.
    Camera,   // In front of its camera, which alone sees it.
    World,    // Wherever its node is, for every camera that sees its layer.
  };

  Mode GetMode() const { return m_mode; }
  void SetMode(Mode mode);
  // Without a camera of its own, a canvas takes the lowest one that sees its layer. None for an
  // overlay.
  Ref<Camera> GetCamera() const;
  void SetCamera(const Ref<Camera>& camera);

  // Those that are active and enabled.
  static const std::vector<Ref<Canvas>>& All();

  const Canvas& RootCanvas() const;
  // The canvas in whose turn this one is drawn: the nearest that is outermost or has `ownSorting`.
  const Canvas& SortingCanvas() const;
  // Screen pixels for each design pixel.
  float ScaleFactor() const;
  // Covers the screen now, which otherwise happens in the frame's layout phase.
  void FitToScreen();

  bool IsSeenBy(const Camera* camera) const override;
  void Draw(DrawList& list) override;
  void Bind(Binder& b) override;

  bool ownSorting = false;
  float planeDistance = 10;  // From the camera, in world units.
  bool takesPointer = true;
  bool ignoreReversedGraphics = true;  // Whether the pointer passes through a graphic's back.

 private:
  struct Fit {
    Vec2 size{0, 0};
    Vec3 position{0, 0, 0};
    Vec3 rotation{0, 0, 0};
    float scale = 1;
    Mat4 result{1};  // The node's world matrix afterwards, to notice when something else moves it.
    bool operator==(const Fit&) const = default;
  };
  // What a fit is worked out from, which a canvas checks in every frame, field by field. While
  // none of it changes and nothing moved the node, the fit holds.
  struct FitInputs {
    float factor = 1;
    Vec2 screen{0, 0};
    const Camera* camera = nullptr;
    Mat4 cameraMatrix{1};
    Vec3 cameraRotation{0, 0, 0};
    bool orthographic = false;
    float orthographicSize = 0;
    float fieldOfView = 0;
    float planeDistance = 0;
    uint64_t cameraVersion = 0;  // Of the camera's node, for its matrix and rotation.
  };

  void OnActivate() override;
  void OnDeactivate() override;
  void OnReparented() override;

  Mode m_mode = Mode::Camera;
  Ref<Camera> m_camera;
  mutable Ref<Camera> m_foundCamera;
  mutable Ref<CanvasScaler> m_foundScaler;  // The root canvas's, once found.
  Ref<Canvas> m_outer;
  std::optional<Fit> m_fit;
  std::optional<FitInputs> m_fitInputs;  // Those of `m_fit`.
  uint64_t m_resultVersion = 0;          // Of the node, when its matrix was `m_fit->result`.
};

// Whether a walk through a canvas goes on into `child`, which it does not for a canvas that is
// disabled or has its own turn.
bool IsDrawnWithParent(const Node& child);

// Where a screen point lies in the plane of `node`, in that node's own coordinates. None when the
// plane is seen edge on.
std::optional<Vec2> ScreenToLocal(const Node& node, Vec2 screenPoint);
// Where a point of `node` appears on the screen. Both also serve nodes outside any canvas.
Vec2 LocalToScreen(const Node& node, Vec2 localPoint = {0, 0});

}  // namespace lumora
