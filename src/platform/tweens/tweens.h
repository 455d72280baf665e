#pragma once

#include <cstdint>
#include <functional>
#include <type_traits>
#include <vector>

#include "platform/base/color.h"
#include "platform/scene/node.h"
#include "platform/tweens/tween.h"

// The functions that start a `Tween`. A target that is none is a fault.
namespace lumora {

// Any value. T is float, double, int, int64_t, uint64_t, Vec2, Vec3 or Color. The functions are
// never called once `target` is gone.
//
//   TweenValue(this, [this] { return m_fill; }, [this](float fill) { SetFill(fill); }, 1.0f, 0.5f);
//   TweenBetween<Coins>(this, 0, win, 2, [this](Coins shown) { Show(shown); });
template <class T>
Tween TweenValue(const Ref<Object>& target, std::type_identity_t<std::function<T()>> get,
                 std::type_identity_t<std::function<void(T)>> set, T end, float seconds);
template <class T>
Tween TweenBetween(const Ref<Object>& target, T start, T end, float seconds,
                   std::type_identity_t<std::function<void(T)>> set);

enum class Space { Local, World };

Tween MoveTo(const Ref<Node>& node, Vec3 position, float seconds, Space space = Space::Local);
Tween MoveXTo(const Ref<Node>& node, float x, float seconds, Space space = Space::Local);
Tween MoveYTo(const Ref<Node>& node, float y, float seconds, Space space = Space::Local);
Tween MoveZTo(const Ref<Node>& node, float z, float seconds, Space space = Space::Local);
// Through the points in straight lines, at an even pace before easing.
Tween MoveAlong(const Ref<Node>& node, std::vector<Vec3> points, float seconds,
                Space space = Space::Local);
// In `jumps` arcs, each `height` above the straight way. Linear unless given an easing.
Tween JumpTo(const Ref<Node>& node, Vec3 position, float height, int jumps, float seconds,
             Space space = Space::Local);

// The anchored position and the size of the node's rectangle.
Tween SlideTo(const Ref<Node>& node, Vec2 position, float seconds);
Tween SlideXTo(const Ref<Node>& node, float x, float seconds);
Tween SlideYTo(const Ref<Node>& node, float y, float seconds);
Tween ResizeTo(const Ref<Node>& node, Vec2 size, float seconds);

Tween ScaleTo(const Ref<Node>& node, Vec3 scale, float seconds);
Tween ScaleTo(const Ref<Node>& node, float scale, float seconds);
Tween ScaleXTo(const Ref<Node>& node, float scale, float seconds);
Tween ScaleYTo(const Ref<Node>& node, float scale, float seconds);

// `Whole` starts from the present angle taken within 0 to 360, and keeps every turn of the given
// one: from 10 to 730 degrees is two turns.
enum class Turn { Shortest, Whole };

Tween RotateTo(const Ref<Node>& node, Vec3 degrees, float seconds, Turn turn = Turn::Shortest,
               Space space = Space::Local);
Tween RotateBy(const Ref<Node>& node, Vec3 degrees, float seconds);

// Swings out by `strength` and back in ever smaller swings, `vibrato` of them a second.
// `elasticity`, from 0 to 1, is how far it swings to the other side.
Tween PunchScale(const Ref<Node>& node, Vec3 strength, float seconds, int vibrato = 10,
                 float elasticity = 1);
// Shakes to and fro in x and y ever more weakly, and ends where it began. `randomness` is the most
// degrees by which a swing may differ from going straight back.
Tween ShakePosition(const Ref<Node>& node, float strength, float seconds, int vibrato = 10,
                    float randomness = 90);

namespace detail {

template <class T>
T& Dereference(T& target) {
  return target;
}
template <class T>
T& Dereference(T* target) {
  return *Ref<T>(target);
}
template <class T>
T& Dereference(Ref<T> target) {
  return *target;
}

template <class T>
Color ColorOf(const T& target) {
  if constexpr (requires { target.GetColor(); }) {
    return target.GetColor();
  } else {
    return target.color;
  }
}

template <class T>
void SetColorOf(T& target, Color color) {
  if constexpr (requires { target.SetColor(color); }) {
    target.SetColor(color);
  } else {
    target.color = color;
  }
}

template <class T>
Tween FadeTo(T& target, float alpha, float seconds) {
  const auto get = [&target] {
    if constexpr (requires { target.Alpha(); }) {
      return target.Alpha();
    } else {
      return ColorOf(target).a;
    }
  };
  const auto set = [&target](float value) {
    if constexpr (requires { target.SetAlpha(value); }) {
      target.SetAlpha(value);
    } else {
      SetColorOf(target, ColorOf(target).WithAlpha(value));
    }
  };
  return TweenValue(target, get, set, alpha, seconds);
}

}  // namespace detail

// For any component with a colour or an alpha (an image, a text, a sprite, a group, a skeleton),
// given as a `Ref`, a pointer or a reference.
template <class Target>
Tween FadeTo(Target&& target, float alpha, float seconds) {
  return detail::FadeTo(detail::Dereference(target), alpha, seconds);
}

template <class Target>
Tween ColorTo(Target&& target, Color color, float seconds) {
  auto& tinted = detail::Dereference(target);
  return TweenValue(
      tinted, [&tinted] { return detail::ColorOf(tinted); },
      [&tinted](Color value) { detail::SetColorOf(tinted, value); }, color, seconds);
}

}  // namespace lumora
