#include "platform/render/frame.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <new>
#include <type_traits>
#include <typeinfo>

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

// Where a component's `Tint`, `SortingGroup`, `Mask` and `Renderer` lie, each or none, as `As`
// finds them: its class and where its `Component` lies in the whole object settle all four, so
// one look-up a component a frame gives them, where `As` would take one for each.
class DrawingKinds {
 public:
  DrawingKinds() = default;

  static const DrawingKinds& Of(Component& component) {
    const std::type_info* type = &typeid(component);
    const char* self = reinterpret_cast<const char*>(&component);
    const auto top = static_cast<int32_t>(
        self - static_cast<const char*>(dynamic_cast<const void*>(&component)));
    const uint64_t hash =
        (reinterpret_cast<uintptr_t>(type) + static_cast<uint32_t>(top)) * kSpread;
    DrawingKinds& kinds = t_kinds[hash >> (64 - kBits)];
    if (kinds.m_type != type || kinds.m_top != top) kinds = DrawingKinds(component, type, top);
    return kinds;
  }

  template <class T>
  T* As(Component& component) const {
    const int32_t offset = m_offsets[IndexOf<T>()];
    if (offset == kNone) return nullptr;
    return std::launder(reinterpret_cast<T*>(reinterpret_cast<char*>(&component) + offset));
  }

 private:
  static constexpr int32_t kNone = INT32_MIN;
  static constexpr int kBits = 8;
  static constexpr uint64_t kSpread = 0x9E3779B97F4A7C15u;

  template <class T>
  static constexpr size_t IndexOf() {
    if constexpr (std::is_same_v<T, Tint>) {
      return 0;
    } else if constexpr (std::is_same_v<T, SortingGroup>) {
      return 1;
    } else if constexpr (std::is_same_v<T, Mask>) {
      return 2;
    } else {
      static_assert(std::is_same_v<T, Renderer>);
      return 3;
    }
  }

  DrawingKinds(Component& component, const std::type_info* type, int32_t top)
      : m_type(type), m_top(top) {
    const auto offsetOf = [&](const void* found) {
      return found ? static_cast<int32_t>(static_cast<const char*>(found) -
                                          reinterpret_cast<const char*>(&component))
                   : kNone;
    };
    m_offsets = {offsetOf(lumora::As<Tint>(component)),
                 offsetOf(lumora::As<SortingGroup>(component)),
                 offsetOf(lumora::As<Mask>(component)), offsetOf(lumora::As<Renderer>(component))};
  }

  const std::type_info* m_type = nullptr;
  int32_t m_top = 0;
  std::array<int32_t, 4> m_offsets{kNone, kNone, kNone, kNone};

  static thread_local std::array<DrawingKinds, size_t{1} << kBits> t_kinds;
};

thread_local std::array<DrawingKinds, size_t{1} << DrawingKinds::kBits> DrawingKinds::t_kinds;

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
    for (const auto& component : node.Components()) {
      const DrawingKinds& kinds = DrawingKinds::Of(*component);
      if (const auto* tint = kinds.As<Tint>(*component)) {
        inherited.tint = inherited.tint * tint->color;
      }
      if (!component->IsEnabled()) continue;
      if (const auto* group = kinds.As<SortingGroup>(*component)) {
        items = &items->emplace_back(nullptr, group).members;
      } else if (kinds.As<Mask>(*component)) {
        m_masks.push_back({&node, inherited.mask});
        inherited.mask = static_cast<int>(m_masks.size()) - 1;
      }
    }
    for (const auto& component : node.Components()) {
      auto* renderer = DrawingKinds::Of(*component).As<Renderer>(*component);
      if (renderer && renderer->IsEnabled()) items->push_back({renderer, nullptr, inherited});
    }
    for (const Node* child : node.Children()) Gather(*child, inherited, items);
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
  list.HideCovered();
}

}  // namespace lumora
