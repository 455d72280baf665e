/*
 * Turns the scene tree into one frame's draw list. Constructing the builder walks the tree once
 * and collects enabled renderers with the tint and masks they inherit, nesting a sorting group's
 * contents inside its item. That collection serves one pass per camera and a last one without a
 * camera, each sorting it anew because keys and visibility depend on the camera. It holds raw
 * pointers, so the nodes and components must outlive the passes.
 */
#include "platform/render/frame.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene_graph.h"
#include "platform/scene/screen.h"

namespace lumora {
namespace {

constexpr int kNoMask = -1;

// What a node takes from those above it.
struct Inherited {
  Color tint;
  int mask = kNoMask;
};

// A renderer, or a sorting group and its members.
struct Item {
  Renderer* renderer = nullptr;
  const SortingGroup* group = nullptr;
  Inherited inherited;
  std::vector<Item> members;
};

// What drawing asks of every component in every frame, in one look-up.
std::tuple<Tint*, SortingGroup*, Mask*, Renderer*> AsDrawn(Component& component) {
  return AsEach<Tint, SortingGroup, Mask, Renderer>(component);
}

// Maps pixels to clip space: on a screen 1920 wide, x of 0, 960 and 1920 becomes -1, 0 and 1.
// Depth is flattened to 0.
Mat4 ScreenToClip(Vec2 screenSize) {
  Mat4 matrix(0);
  matrix[0][0] = 2 / screenSize.x;
  matrix[1][1] = 2 / screenSize.y;
  matrix[3] = {-1, -1, 0, 1};
  return matrix;
}

class FrameBuilder {
 public:
  explicit FrameBuilder(DrawList& list) : m_list(list) {
    for (const Node* root : SceneGraph::Get().Roots()) Gather(*root, {}, &m_items);
  }

  void DrawPass(const Camera* camera) {
    if (camera && camera->clear == Camera::Clear::Color) m_list.Clear(camera->background);
    m_view = camera ? camera->WorldToClip() : ScreenToClip(m_list.ScreenSize());
    DrawSorted(m_items, camera);
  }

 private:
  // Links nested masks by index, which stays valid as the vector grows. With B inside A the
  // entries are {A, -1} and {B, 0}, and B's contents hold 1.
  struct MaskLink {
    const Node* node;
    int outer;
  };

  void Gather(const Node& node, Inherited inherited, std::vector<Item>* items) {
    if (!node.IsActiveInScene()) return;
    for (const auto& component : node.Components()) {
      const auto kinds = AsDrawn(*component);
      if (const Tint* tint = std::get<Tint*>(kinds)) inherited.tint = inherited.tint * tint->color;
      if (!component->IsEnabled()) continue;
      if (const SortingGroup* group = std::get<SortingGroup*>(kinds)) {
        // The node's renderers and children now go into the group. The pointer stays valid because
        // the vector holding the group grows again only after this call returns.
        items = &items->emplace_back(nullptr, group).members;
      } else if (std::get<Mask*>(kinds)) {
        m_masks.push_back({&node, inherited.mask});
        inherited.mask = static_cast<int>(m_masks.size()) - 1;
      }
    }
    // A second round, so that a tint, group or mask also reaches renderers listed before it on the
    // node.
    for (const auto& component : node.Components()) {
      auto* renderer = std::get<Renderer*>(AsDrawn(*component));
      if (renderer && renderer->IsEnabled()) items->push_back({renderer, nullptr, inherited});
    }
    for (const Node* child : node.Children()) Gather(*child, inherited, items);
  }

  static SortKey KeyOf(const Item& item, const Camera* camera) {
    if (item.renderer) return item.renderer->KeyFor(camera);
    const float distance = camera ? camera->DistanceTo(item.group->GetNode().WorldPosition()) : 0;
    // Negated so that closer means greater: distances 10 and 4 give -10 and -4.
    return {item.group->sortingLayer, item.group->sortingOrder, -distance};
  }

  void DrawSorted(const std::vector<Item>& items, const Camera* camera) {
    std::vector<std::pair<SortKey, const Item*>> seen;
    for (const Item& item : items) {
      if (item.renderer && !item.renderer->IsSeenBy(camera)) continue;
      const SortKey key = KeyOf(item, camera);
      // NaN would break the strict ordering that std::sort requires.
      if (!std::isnan(key.nearness)) seen.emplace_back(key, &item);
    }
    // The items lie in the order of the tree, so their addresses settle ties.
    std::sort(seen.begin(), seen.end());
    for (const auto& [key, item] : seen) {
      if (item->renderer) {
        Draw(*item->renderer, item->inherited);
      } else {
        DrawSorted(item->members, camera);
      }
    }
  }

  void Draw(Renderer& renderer, const Inherited& inherited) {
    m_list.SetView(m_view);
    // Goes from the innermost mask outwards. PushClip reads its rectangle in the current
    // transform, so each mask sets its own first, and the renderer's must follow the loop.
    for (int i = renderer.masked ? inherited.mask : kNoMask; i != kNoMask; i = m_masks[i].outer) {
      m_list.SetTransform(m_masks[i].node->WorldMatrix());
      m_list.PushClip(m_masks[i].node->LocalRect());
    }
    m_list.SetTint(inherited.tint);
    m_list.SetTransform(PixelsToWorld(renderer.GetNode()));
    ContainFaults([&] { renderer.Draw(m_list); });
  }

  DrawList& m_list;
  Mat4 m_view{1};
  std::vector<Item> m_items;
  std::vector<MaskLink> m_masks;
};

}  // namespace

void BuildFrame(DrawList& list) {
  list.BeginFrame(Screen::Size());
  FrameBuilder builder(list);
  for (const Ref<Camera>& camera : Camera::All()) builder.DrawPass(camera.Get());
  builder.DrawPass(nullptr);
  list.HideCovered();
}

}  // namespace lumora
