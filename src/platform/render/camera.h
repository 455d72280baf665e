#pragma once

#include <optional>
#include <vector>

#include "platform/base/color.h"
#include "platform/base/geometry.h"
#include "platform/scene/component.h"
#include "platform/scene/layer.h"

namespace lumora {

// Shows the world on the whole screen, looking along its node's z axis. The node's scale is
// ignored. Screen points are pixels from the bottom left.
class Camera final : public Component {
 public:
  enum class Clear { Nothing, Color };

  struct Ray {
    Vec3 origin;
    Vec3 direction;
  };

  // The active cameras in drawing order: by depth, then by activation.
  static std::vector<Ref<Camera>> All();
  // The active cameras in the order of activation, with none in place of one destroyed meanwhile.
  // For a question that every camera answers alike in any order, without making a list.
  static const std::vector<Ref<Camera>>& Active();
  // The first active camera whose node has the tag "MainCamera", or else the first of all.
  static Ref<Camera> Main();

  // In a template the mask is "layers", a list of names.
  void Bind(Binder& b) override;

  bool Sees(Layer layer) const { return (layerMask & kAllLayers & MaskOf(layer)) != 0; }
  float Aspect() const;

  // How far a point lies in front of the camera.
  float DistanceTo(Vec3 worldPoint) const;

  // The world size of what is seen at `distance` in front of the camera.
  Vec2 ViewSize(float distance) const;

  // The z of a screen point is its distance in front of the camera.
  Vec3 ScreenToWorld(Vec3 screenPoint) const;
  Vec3 WorldToScreen(Vec3 worldPoint) const;
  // The same in two steps, for many points at once: the first is the same for all of them.
  Mat4 WorldToView() const;
  Vec3 ViewToScreen(Vec3 inView) const;
  Ray ScreenRay(Vec2 screenPoint) const;

  Mat4 WorldToClip() const;

  bool orthographic = true;
  float orthographicSize = 3.75f;  // Half the height of the view.
  float fieldOfView = 60;          // From bottom to top.
  float depth = 0;                 // A deeper camera draws over the others.
  LayerMask layerMask = kAllLayers;
  Clear clear = Clear::Nothing;
  Color background = kBlack;

 private:
  void OnCreate() override;
  void OnActivate() override;
  void OnDeactivate() override;

  Mat4 ViewToWorld() const;

  std::optional<std::vector<Layer>> m_layers;  // From a template; becomes the mask.
};

}  // namespace lumora
