#include "platform/ui/canvas.h"

#include "platform/input/pointer.h"
#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/scene/runtime.h"
#include "platform/scene/screen.h"
#include "platform/templates/binder.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/curved_canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/projection.h"

namespace lumora {
namespace {

// Cameras move and zoom without telling anyone, so the canvases that follow one look every frame.
struct ActiveCanvases : Object {
  ActiveCanvases() {
    OnPhase(Phase::Layout).Subscribe(this, &ActiveCanvases::FitAll);
    Screen::OnResized().Subscribe(this, &ActiveCanvases::FitAll);
  }

  void FitAll() {
    // By index, as a resize may switch canvases on or off.
    for (size_t i = 0; i < list.size(); ++i) list[i]->FitToScreen();
  }

  std::vector<Ref<Canvas>> list;
};

void Place(DrawList& list, const Node& node, const CanvasState& state) {
  list.SetTransform(state.nudge ? *state.nudge * node.WorldMatrix() : node.WorldMatrix());
}

void DrawGraphics(DrawList& list, const Node& node, const CanvasState& state) {
  for (const auto& component : node.Components()) {
    Graphic* const graphic = AsListening<Graphic>(*component);
    if (!graphic || !graphic->HasContent()) continue;
    Paint paint{graphic->GetColor() * state.tint, graphic->additive, graphic->effect};
    paint.effect.saturation *= state.saturation;
    paint.effect.value *= state.brightness;
    Place(list, node, state);
    graphic->Draw(list, paint);
  }
}

// The tint and mask on the canvas's own node come with the list; those below it are applied here.
// Each child's components are gone through once for all that it takes from them, as this runs for
// every node under every canvas in every frame: what `IsDrawnWithParent`, `ApplyModifiers`,
// `TintOn` and the first `Mask` give.
void DrawTree(DrawList& list, const Node& node, const CanvasState& state) {
  if (state.tint.a <= 0) return;
  DrawGraphics(list, node, state);
  for (const Node* child : node.Children()) {
    if (!child->IsActiveSelf() || child->GetLayer() == Layer::Hidden) continue;
    CanvasState inherited = state;
    Color tint = kWhite;
    const Canvas* canvas = nullptr;
    const Mask* mask = nullptr;
    for (const auto& component : child->Components()) {
      if (!canvas) canvas = As<Canvas>(*component);
      if (!mask) mask = As<Mask>(*component);
      if (const auto* modifier = AsListening<CanvasModifier>(*component)) {
        modifier->Modify(inherited);
      }
      if (const auto* each = As<Tint>(*component)) tint = tint * each->color;
    }
    if (canvas && (!canvas->IsEnabled() || canvas->ownSorting)) continue;
    inherited.tint = inherited.tint * tint;
    const bool clips = mask && mask->IsEnabled();
    if (clips) {
      Place(list, *child, inherited);
      list.PushClip(child->LocalRect());
    }
    DrawTree(list, *child, inherited);
    if (clips) list.PopClip();
  }
}

}  // namespace

// A hit test asks it of every node that it passes, so it looks at the first canvas among the
// components without making a reference to it.
bool IsDrawnWithParent(const Node& child) {
  if (!child.IsActiveSelf() || child.GetLayer() == Layer::Hidden) return false;
  for (const auto& component : child.Components()) {
    if (const Canvas* canvas = As<Canvas>(*component)) {
      return canvas->IsEnabled() && !canvas->ownSorting;
    }
  }
  return true;
}

const std::vector<Ref<Canvas>>& Canvas::All() { return Service<ActiveCanvases>().list; }

void Canvas::SetMode(Mode mode) {
  m_mode = mode;
  FitToScreen();
}

Ref<Camera> Canvas::GetCamera() const {
  if (m_outer) return m_outer->GetCamera();
  if (m_mode == Mode::Overlay) return nullptr;
  if (m_camera) return m_camera;
  const Layer layer = GetNode().GetLayer();
  if (!m_foundCamera || !m_foundCamera->IsActiveAndEnabled() || !m_foundCamera->Sees(layer)) {
    m_foundCamera = LowestCameraOf(layer);
  }
  return m_foundCamera;
}

void Canvas::SetCamera(const Ref<Camera>& camera) {
  m_camera = camera;
  FitToScreen();
}

const Canvas& Canvas::RootCanvas() const { return m_outer ? m_outer->RootCanvas() : *this; }

const Canvas& Canvas::SortingCanvas() const {
  return m_outer && !ownSorting ? m_outer->SortingCanvas() : *this;
}

float Canvas::ScaleFactor() const {
  // Every canvas fits itself in every frame, so the root's scaler is looked for until found.
  const Canvas& root = RootCanvas();
  if (!root.m_foundScaler) root.m_foundScaler = root.GetNode().Get<CanvasScaler>();
  const Ref<CanvasScaler>& scaler = root.m_foundScaler;
  return scaler && scaler->IsEnabled() ? scaler->ScaleFactor() : 1;
}

void Canvas::FitToScreen() {
  if (m_outer || m_mode == Mode::World || !IsActiveAndEnabled()) return;
  Node& node = GetNode();
  const float factor = ScaleFactor();
  const Ref<Camera> camera = GetCamera();
  // Nearly every frame changes none of it, so the last inputs are compared where they lie, the
  // cheapest first and with the same comparisons, before new ones are gathered.
  const Camera* const seen = camera ? camera.Get() : nullptr;
  const auto holds = [&](const FitInputs& last) {
    if (!(last.factor == factor && last.screen == Screen::Size() && last.camera == seen &&
          last.planeDistance == planeDistance)) {
      return false;
    }
    // Without a camera, neither fit had any of its inputs.
    if (!seen) return true;
    const Node& eye = seen->GetNode();
    return last.orthographic == seen->orthographic &&
           last.orthographicSize == seen->orthographicSize &&
           last.fieldOfView == seen->fieldOfView && last.cameraVersion == eye.WorldVersion();
  };
  // The versions stand for the camera's matrix and rotation and for the node's matrix: while one
  // stays, so does what it stands for. One that moved and came back only costs a fit worked out.
  if (m_fit && m_fitInputs && holds(*m_fitInputs) && m_resultVersion == node.WorldVersion()) {
    return;
  }

  FitInputs inputs{.factor = factor, .screen = Screen::Size(), .planeDistance = planeDistance};
  if (camera) {
    inputs.camera = camera.Get();
    inputs.cameraMatrix = camera->GetNode().WorldMatrix();
    inputs.cameraRotation = camera->GetNode().WorldRotation();
    inputs.orthographic = camera->orthographic;
    inputs.orthographicSize = camera->orthographicSize;
    inputs.fieldOfView = camera->fieldOfView;
    inputs.cameraVersion = camera->GetNode().WorldVersion();
  }

  const Vec2 middle = Screen::Size() * 0.5f;
  Fit fit{.size = Screen::Size() / factor,
          .position = Vec3(middle, 0),
          .scale = factor,
          .result = node.WorldMatrix()};
  if (camera) {
    fit.position = camera->ScreenToWorld(Vec3(middle, planeDistance));
    fit.rotation = inputs.cameraRotation;
    fit.scale = camera->ViewSize(planeDistance).y / fit.size.y;
  }
  m_fitInputs = inputs;
  if (m_fit == fit) {
    m_resultVersion = node.WorldVersion();
    return;
  }

  Vec3 scale(fit.scale);
  const Vec3 inherited = node.ParentOrNull() ? node.ParentOrNull()->WorldScale() : Vec3(1);
  for (int axis = 0; axis < 3; ++axis) {
    if (inherited[axis] != 0) scale[axis] /= inherited[axis];
  }
  node.SetPivot({0.5f, 0.5f});
  node.SetLocalScale(scale);
  node.SetWorldRotation(fit.rotation);
  node.SetWorldPosition(fit.position);
  node.SetSize(fit.size);
  fit.result = node.WorldMatrix();
  m_fit = fit;
  m_resultVersion = node.WorldVersion();
}

bool Canvas::IsSeenBy(const Camera* camera) const {
  if (&SortingCanvas() != this || GetNode().GetLayer() == Layer::Hidden) return false;
  for (const Canvas* outer = m_outer.Get(); outer; outer = outer->m_outer.Get()) {
    if (!outer->IsEnabled()) return false;
  }
  if (RootCanvas().m_mode == Mode::World) return Renderer::IsSeenBy(camera);
  return GetCamera().Get() == camera;
}

void Canvas::Draw(DrawList& list) {
  list.SetBend(BendAt(GetNode()));
  DrawTree(list, GetNode(), CanvasStateAt(GetNode()));
}

void Canvas::Bind(Binder& b) {
  Renderer::Bind(b);
  b.Field("mode", m_mode);
  b.Field("camera", m_camera);
  b.Field("ownSorting", ownSorting);
  b.Field("planeDistance", planeDistance);
  b.Field("takesPointer", takesPointer);
  b.Field("ignoreReversedGraphics", ignoreReversedGraphics);
}
LUMORA_COMPONENT(Canvas);

void Canvas::OnActivate() {
  Service<ActiveCanvases>().list.emplace_back(this);
  OnReparented();
}

void Canvas::OnDeactivate() { std::erase(Service<ActiveCanvases>().list, this); }

void Canvas::OnReparented() {
  Node& node = GetNode();
  m_outer = node.ParentOrNull() ? node.ParentOrNull()->GetInParents<Canvas>() : nullptr;
  if (m_outer && m_fit) {
    // Its place in the world means nothing inside another canvas.
    m_fit.reset();
    m_fitInputs.reset();
    node.SetLocalScale(1);
    node.SetLocalRotation({0, 0, 0});
    node.SetLocalPosition({0, 0, 0});
    node.SetSize(m_outer->RootCanvas().GetNode().Size());
  }
  FitToScreen();
}

}  // namespace lumora
