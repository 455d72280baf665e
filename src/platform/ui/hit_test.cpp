/*
 * Finds what is on top at a screen point, where a click would reach a node, and whether a graphic
 * can be seen. `NodeAt` asks the overlays and then the cameras from the last to the first; for
 * each, `NodeSeenBy` searches canvases and colliders and keeps the candidate of the greatest
 * `Rank`. `FindClickPoint` works the other way round: it takes sample points from a target's areas
 * and puts them to `NodeAt`, so both agree on what covers what. `IsVisible` ignores covering and
 * climbs from the graphic instead.
 */
#include "platform/ui/hit_test.h"

#include <algorithm>
#include <glm/common.hpp>
#include <limits>
#include <vector>

#include "platform/input/pointer.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/scene/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/curved_canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/projection.h"

namespace lumora {
namespace {

constexpr float kLeastVisibleAlpha = 0.05f;

// Where something stands in the order in which one camera draws. The greater is in front.
struct Rank {
  // Compares `keys` first and `place` on a tie, so the order of the two fields matters. A vector
  // that is the beginning of another is the lesser: a parent at {0, 2} is behind its child at {0,
  // 2, 0}.
  auto operator<=>(const Rank&) const = default;

  std::vector<SortKey> keys;  // Of its sorting groups from the outermost in, then its own.
  std::vector<int> place;     // The sibling indices from the root down.
};

// Collects from the node up and reverses at the end, since the comparison must start with the
// outermost group and the root. Nearness is the negated depth, which gives the nearer thing the
// greater value: -5 against -8.
Rank RankOf(const Node& node, const Renderer* renderer, const Camera* camera) {
  const auto nearness = [camera](const Node& of) {
    return camera ? -camera->WorldToScreen(of.WorldPosition()).z : 0;
  };
  Rank rank;
  rank.keys.push_back(renderer ? renderer->KeyFor(camera) : SortKey{.nearness = nearness(node)});
  for (const Node* at = &node; at; at = at->ParentOrNull()) {
    rank.place.push_back(at->SiblingIndex());
    if (const Ref<SortingGroup> group = at->Get<SortingGroup>(); group && group->IsEnabled()) {
      rank.keys.push_back({group->sortingLayer, group->sortingOrder, nearness(*at)});
    }
  }
  std::reverse(rank.keys.begin(), rank.keys.end());
  std::reverse(rank.place.begin(), rank.place.end());
  return rank;
}

// Areas that do not meet give a rectangle turned inside out: 0 to 10 with 20 to 30 becomes 20 to
// 10. `HasArea` rejects it.
Rect Intersection(const Rect& a, const Rect& b) {
  return {glm::max(a.min, b.min), glm::min(a.max, b.max)};
}

bool HasArea(const Rect& rect) { return rect.Width() > 0 && rect.Height() > 0; }

// The part of the screen that the masks above `node` leave to it.
Rect UnmaskedArea(const Node& node, const Camera* camera) {
  Rect area{{0, 0}, Screen::Size()};
  for (const Node* at = &node; at; at = at->ParentOrNull()) {
    if (const Ref<Mask> mask = at->Get<Mask>(); mask && mask->IsEnabled()) {
      area = Intersection(area, Projection{camera}.ToScreen(*at, at->LocalRect()));
    }
    const Ref<Canvas> canvas = at->Get<Canvas>();
    // A canvas that sorts itself and is not `masked` shuts out the masks above it. A mask on the
    // canvas's own node has been applied by now and still counts.
    if (canvas && !canvas->masked && &canvas->SortingCanvas() == canvas.Get()) break;
  }
  return area;
}

bool CatchesPointer(const Node& node) {
  return std::any_of(node.Components().begin(), node.Components().end(), [](const auto& component) {
    const Graphic* graphic = AsListening<Graphic>(*component);
    return graphic && graphic->catchesPointer;
  });
}

// Searches one canvas from front to back.
struct GraphicSearch {
  GraphicSearch(Projection projection, Vec2 point)
      : projection(projection), point(point), ray(projection.RayThrough(point)) {}

  // Tries the children from last to first and the node itself after them, the reverse of the
  // drawing order, so the first hit is the one in front. A child that is not drawn with its parent
  // is skipped with all below it.
  Node* Below(Node& node) const {
    const std::vector<Node*>& children = node.Children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
      if (!IsDrawnWithParent(**child)) continue;
      if (Node* found = Below(**child)) return found;
    }
    return IsHit(node) ? &node : nullptr;
  }

  bool IsHit(const Node& node) const {
    if (!CatchesPointer(node)) return false;
    const std::optional<Vec2> local = projection.ToLocal(node, ray);
    if (!local) return false;
    const Rect rect = node.LocalRect();
    if (!HasArea(rect) || !rect.Contains(*local)) return false;
    // The nearest canvas decides, so one inside another can refuse the pointer although the outer
    // one takes it.
    const Canvas& canvas = *node.GetInParents<Canvas>();
    if (!canvas.takesPointer) return false;
    if (canvas.ignoreReversedGraphics && projection.ShowsBackOf(node)) return false;
    return CanvasStateAt(node).catchesPointer &&
           UnmaskedArea(node, projection.camera).Contains(point);
  }

  Projection projection;
  Vec2 point;
  Camera::Ray ray;  // Through `point`, the same for every node of the canvas.
};

bool IsListenedTo(Node& node) {
  return FindReceiver<PointerClickHandler>(&node) || FindReceiver<PointerPressHandler>(&node) ||
         FindReceiver<PointerHoverHandler>(&node) || FindReceiver<DragHandler>(&node);
}

// Where the camera's ray through a screen point meets the plane of the colliders, z = 0.
Vec2 OnGround(const Camera& camera, Vec2 screenPoint) {
  // The ray meets the plane at -origin.z / direction.z: from z = -10 with direction z = 1, that is
  // 10 ahead. A parallel ray has no such place and yields its origin's x and y.
  const Camera::Ray ray = camera.ScreenRay(screenPoint);
  if (ray.direction.z == 0) return Vec2(ray.origin);
  return Vec2(ray.origin - ray.direction * (ray.origin.z / ray.direction.z));
}

// What is on top among the things that `camera` draws, or among the overlays for none.
Node* NodeSeenBy(const Camera* camera, Vec2 point) {
  Node* top = nullptr;
  Rank topRank;
  const auto offer = [&](Node& node, Rank rank) {
    // An equal rank replaces the earlier one, so in a tie the node offered later wins.
    if (top && rank < topRank) return;
    top = &node;
    topRank = std::move(rank);
  };

  for (const Ref<Canvas>& canvas : Canvas::All()) {
    if (!canvas->takesPointer || !canvas->IsSeenBy(camera)) continue;
    Node& root = canvas->GetNode();
    if (Node* found = GraphicSearch{{camera, BendAt(root)}, point}.Below(root)) {
      offer(*found, RankOf(root, canvas.Get(), camera));
    }
  }
  if (!camera) return top;
  for (const Ref<Collider>& collider : Collider::AllAt(OnGround(*camera, point))) {
    Node& node = collider->GetNode();
    // A collider that nobody listens to lets the pointer through to what is behind it.
    if (!camera->Sees(node.GetLayer()) || !IsListenedTo(node)) continue;
    // A collider stands where its picture is drawn.
    const Ref<Renderer> picture = node.GetInChildren<Renderer>();
    offer(node, RankOf(picture ? picture->GetNode() : node, picture.Get(), camera));
  }
  return top;
}

Rect ShownArea(const Node& node, const Rect& localRect) {
  const Projection projection = Projection::Of(node);
  return Intersection(projection.ToScreen(node, localRect), UnmaskedArea(node, projection.camera));
}

Rect ShownArea(const Collider& collider) {
  const Ref<Camera> camera = LowestCameraOf(collider.GetNode().GetLayer());
  if (!camera) return {};
  constexpr float kFar = std::numeric_limits<float>::max();
  // Starts inside out so that the first point sets both corners. An outline without points leaves
  // it so, and the result has no area.
  Rect bounds{Vec2(kFar), Vec2(-kFar)};
  const Collider::Outline outline = collider.WorldOutline();
  for (const Vec2 point : outline.points) {
    for (const Vec2 reach : {point - outline.radius, point + outline.radius}) {
      const Vec2 seen(camera->WorldToScreen(Vec3(reach, 0)));
      bounds = {glm::min(bounds.min, seen), glm::max(bounds.max, seen)};
    }
  }
  return Intersection(bounds, {{0, 0}, Screen::Size()});
}

// The parts of the screen in which something at or below `target` may catch the pointer.
std::vector<Rect> CatchingAreas(const Node& target) {
  std::vector<Rect> areas;
  for (const Ref<Graphic>& graphic : target.GetAllInChildren<Graphic>()) {
    const Node& node = graphic->GetNode();
    if (graphic->catchesPointer) areas.push_back(ShownArea(node, node.LocalRect()));
  }
  for (const Ref<Collider>& collider : target.GetAllInChildren<Collider>()) {
    areas.push_back(ShownArea(*collider));
  }
  std::erase_if(areas, [](const Rect& area) { return !HasArea(area); });
  return areas;
}

bool AcceptsClicks(const Node& node) {
  return std::any_of(node.Components().begin(), node.Components().end(), [](const auto& component) {
    const auto* handler = AsListening<PointerClickHandler>(*component);
    return handler && handler->AcceptsClicks();
  });
}

// Any camera will do, so the cameras are asked in the order of their activation.
bool IsSeenAtAll(const Canvas& canvas) {
  return canvas.IsActiveAndEnabled() &&
         (canvas.IsSeenBy(nullptr) ||
          std::ranges::any_of(Camera::Active(), [&](const Ref<Camera>& camera) {
            return camera && canvas.IsSeenBy(camera.Get());
          }));
}

}  // namespace

Ref<Node> NodeAt(Vec2 screenPoint) {
  if (Node* overlaid = NodeSeenBy(nullptr, screenPoint)) return overlaid;
  const std::vector<Ref<Camera>> cameras = Camera::All();
  // A camera that clears to a colour paints over what the cameras before it drew, so the search
  // ends there even if nothing was hit.
  for (auto camera = cameras.rbegin(); camera != cameras.rend(); ++camera) {
    if (Node* found = NodeSeenBy(camera->Get(), screenPoint)) return found;
    if ((*camera)->clear == Camera::Clear::Color) break;
  }
  return nullptr;
}

std::optional<Vec2> FindClickPoint(Node& target) {
  const bool hasHandler = static_cast<bool>(target.Get<PointerClickHandler>());
  if (!target.IsActiveInScene() || (hasHandler && !AcceptsClicks(target))) return std::nullopt;

  // Fractions of an area's width and height, up to 25 points for each area. One from (100, 200) to
  // (300, 300) is tried at (200, 250), then (150, 250), then (250, 250).
  constexpr float kFromTheMiddleOut[] = {0.5f, 0.25f, 0.75f, 0.04f, 0.96f};
  for (const Rect& area : CatchingAreas(target)) {
    for (const float y : kFromTheMiddleOut) {
      for (const float x : kFromTheMiddleOut) {
        const Vec2 point = area.min + area.Size() * Vec2(x, y);
        Node* const over = NodeAt(point).Get();
        // A target with a handler must itself receive the click; a child in front with a handler
        // of its own does not count.
        if (hasHandler ? FindReceiver<PointerClickHandler>(over) == &target
                       : over && over->IsWithin(target)) {
          return point;
        }
      }
    }
  }
  return std::nullopt;
}

bool IsVisible(const Graphic& graphic) {
  if (!graphic.IsActiveAndEnabled() || !graphic.HasContent()) return false;
  const Node& node = graphic.GetNode();
  const Ref<Canvas> canvas = node.GetInParents<Canvas>();
  if (!canvas || !IsSeenAtAll(canvas->SortingCanvas())) return false;
  // Stops at the sorting canvas's node, as `IsSeenAtAll` has answered for that canvas. Running out
  // of parents first counts as hidden.
  for (const Node* at = &node; at != &canvas->SortingCanvas().GetNode(); at = at->ParentOrNull()) {
    if (!at || !IsDrawnWithParent(*at)) return false;
  }

  float alpha = graphic.Alpha() * CanvasStateAt(node).tint.a;
  for (const Node* at = &node; at; at = at->ParentOrNull()) alpha *= TintOn(*at).a;
  if (alpha < kLeastVisibleAlpha) return false;

  // A text on a node without a size is drawn around it.
  const Rect rect = node.LocalRect();
  // Reaches at least one unit each way from the centre: a size of zero becomes 2 by 2, while 100
  // by 40 stays as it is.
  return HasArea(ShownArea(
      node, {glm::min(rect.min, rect.Center() - 1.0f), glm::max(rect.max, rect.Center() + 1.0f)}));
}

}  // namespace lumora
