#include "platform/render/frame.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <unordered_map>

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
  struct MaskLink {
    const Node* node;
    int outer;
  };

  void Gather(const Node& node, Inherited inherited, std::vector<Item>* items) {
    if (!node.IsActiveInScene()) return;
    bool hasRenderer = false;
    for (const auto& component : node.Components()) {
      const Role role = RoleOf(*component);
      hasRenderer |= role.isRenderer;
      if (role.isTint) inherited.tint = inherited.tint * static_cast<Tint&>(*component).color;
      if (!component->IsEnabled()) continue;
      if (role.isGroup) {
        items = &items->emplace_back(nullptr, static_cast<SortingGroup*>(component.get())).members;
      } else if (role.isMask) {
        m_masks.push_back({&node, inherited.mask});
        inherited.mask = static_cast<int>(m_masks.size()) - 1;
      }
    }
    if (hasRenderer) {
      for (const auto& component : node.Components()) {
        if (!RoleOf(*component).isRenderer || !component->IsEnabled()) continue;
        items->push_back({static_cast<Renderer*>(component.get()), nullptr, inherited});
      }
    }
    for (const Node* child : node.Children()) Gather(*child, inherited, items);
  }

  // What a class of component means to a frame. Casting every component of the tree in every frame
  // costs more than all the rest of gathering.
  struct Role {
    bool isRenderer = false;
    bool isTint = false;
    bool isGroup = false;
    bool isMask = false;
  };

  static Role RoleOf(Component& component) {
    thread_local std::unordered_map<const std::type_info*, Role> roles;
    const auto [entry, isNew] = roles.try_emplace(&typeid(component));
    if (isNew) {
      entry->second = {.isRenderer = dynamic_cast<Renderer*>(&component) != nullptr,
                       .isTint = dynamic_cast<Tint*>(&component) != nullptr,
                       .isGroup = dynamic_cast<SortingGroup*>(&component) != nullptr,
                       .isMask = dynamic_cast<Mask*>(&component) != nullptr};
    }
    return entry->second;
  }

  static SortKey KeyOf(const Item& item, const Camera* camera) {
    if (item.renderer) return item.renderer->KeyFor(camera);
    const float distance = camera ? camera->DistanceTo(item.group->GetNode().WorldPosition()) : 0;
    return {item.group->sortingLayer, item.group->sortingOrder, -distance};
  }

  void DrawSorted(const std::vector<Item>& items, const Camera* camera) {
    std::vector<std::pair<SortKey, const Item*>> seen;
    for (const Item& item : items) {
      if (item.renderer && !item.renderer->IsSeenBy(camera)) continue;
      const SortKey key = KeyOf(item, camera);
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
}

}  // namespace lumora
