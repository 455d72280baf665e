/*
 * Provides the functions that tween values and nodes, all of them built on `StartTween`. There are
 * two kinds of motion: `ValueMotion` goes straight from a value it reads to an end value, and
 * `CourseMotion` asks a function for the point at each progress, as for paths, jumps and swings.
 * Both read their start in `Begin` and compute every later value from it, not from the last one,
 * so a tween can be sought in either direction. The node functions mostly pick a getter and a
 * setter and pass them on.
 */
#include "platform/tweens/tweens.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <limits>

#include "platform/scene/random.h"
#include "platform/tweens/tween_state.h"

namespace lumora {
namespace {

constexpr float kFullTurn = 360;
constexpr float kHalfTurn = 180;

template <class T>
T Between(const T& from, const T& to, float progress) {
  // Interpolating could miss the end value by a rounding error.
  if (progress == 1) return to;
  if constexpr (std::is_integral_v<T>) {
    // Wide enough for every 64-bit amount. An easing that overshoots must not wrap round.
    using Wide = long double;
    // From 0 to 10, a progress of 0.26 gives 2.6 and so 3. An unsigned value going from 100 to 0
    // would be -10 at a progress of 1.1, and is held at 0.
    const Wide value = std::round(Lerp<Wide>(from, to, progress));
    return static_cast<T>(
        std::clamp<Wide>(value, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
  } else {
    return Lerp(from, to, progress);
  }
}

// Reads the value once and then overwrites it with each `Apply`, so changes made by others in the
// meantime are lost.
template <class T>
class ValueMotion final : public detail::Motion {
 public:
  ValueMotion(std::function<T()> get, std::function<void(T)> set, T end)
      : m_get(std::move(get)), m_set(std::move(set)), m_end(end) {}

  void Begin() override {
    m_start = m_get();
    // The amount becomes an end value here and nowhere else, so `MakeRelative` has no effect after
    // `Begin`. That is why `Relative` goes before `From`.
    if (m_relative) m_end = m_start + m_end;
  }
  void Apply(float progress) override { m_set(Between(m_start, m_end, progress)); }
  void SwapEnds() override {
    std::swap(m_start, m_end);
    // Shows the new start at once, even during a delay. With a scale of 1, `ScaleTo(node, 0,
    // 1).From()` sets 0 now and grows back to 1.
    m_set(m_start);
  }
  void MakeRelative() override { m_relative = true; }

 private:
  std::function<T()> m_get;
  std::function<void(T)> m_set;
  T m_start{};
  T m_end;
  bool m_relative = false;
};

// One of a node's vectors. Only tweens of that node use it, so the node outlives it.
struct NodeVector {
  Vec3 Get() const { return (node->*get)(); }
  void Set(Vec3 value) const { (node->*set)(value); }

  Node* node;
  Vec3 (Node::*get)() const;
  void (Node::*set)(Vec3);
};

// The space is settled here, by the choice of member functions; whatever uses the result need not
// know it.
NodeVector PositionOf(Node& node, Space space) {
  if (space == Space::World) return {&node, &Node::WorldPosition, &Node::SetWorldPosition};
  return {&node, &Node::LocalPosition, &Node::SetLocalPosition};
}

NodeVector RotationOf(Node& node, Space space) {
  if (space == Space::World) return {&node, &Node::WorldRotation, &Node::SetWorldRotation};
  return {&node, &Node::LocalRotation, &Node::SetLocalRotation};
}

NodeVector ScaleOf(Node& node) { return {&node, &Node::LocalScale, &Node::SetLocalScale}; }

Tween TweenVector(NodeVector vector, Vec3 end, float seconds) {
  return TweenValue(
      vector.node, [=] { return vector.Get(); }, [=](Vec3 value) { vector.Set(value); }, end,
      seconds);
}

// Leaves the other axes to whoever else moves them.
template <class Get, class Set>
Tween TweenAxis(Node& node, Get get, Set set, int axis, float end, float seconds) {
  const auto setAxis = [=](float value) {
    // The vector is read afresh for each change, so `MoveXTo` and `MoveYTo` can run on the same
    // node together. One kept from the start would undo the other's work.
    auto vector = get();
    vector[axis] = value;
    set(vector);
  };
  return TweenValue(node, [=] { return get()[axis]; }, setAxis, end, seconds);
}

Tween TweenAxis(NodeVector vector, int axis, float end, float seconds) {
  return TweenAxis(
      *vector.node, [=] { return vector.Get(); }, [=](Vec3 value) { vector.Set(value); }, axis, end,
      seconds);
}

Tween SlideAxis(Node& node, int axis, float end, float seconds) {
  // The anchored position is a `Vec2`, so `axis` must be 0 or 1.
  return TweenAxis(
      node, [&node] { return node.AnchoredPosition(); },
      [&node](Vec2 value) { node.SetAnchoredPosition(value); }, axis, end, seconds);
}

// Gives the value at some progress of a way that is not straight.
using Course = std::function<Vec3(Vec3 start, float progress)>;

// It keeps the empty `SwapEnds` and `MakeRelative` of `Motion`, so `From` and `Relative` do not
// change the course.
class CourseMotion final : public detail::Motion {
 public:
  CourseMotion(NodeVector vector, Course course) : m_vector(vector), m_course(std::move(course)) {}

  void Begin() override { m_start = m_vector.Get(); }
  void Apply(float progress) override { m_vector.Set(m_course(m_start, progress)); }

 private:
  NodeVector m_vector;
  Course m_course;
  Vec3 m_start{};
};

Tween Follow(NodeVector vector, float seconds, Course course) {
  return detail::StartTween(vector.node, seconds,
                            std::make_unique<CourseMotion>(vector, std::move(course)));
}

// Moves at an even pace over the whole path, however long its legs are. From 0 by way of 3 to 4
// the length is 4; at half the progress 2 is left, which lies 2/3 along the first leg. An easing
// that overshoots is held at the ends of the path.
Vec3 PointAlong(Vec3 start, const std::vector<Vec3>& points, float progress) {
  if (points.empty()) return start;
  if (progress >= 1) return points.back();

  float length = 0;
  for (Vec3 from = start; const Vec3& to : points) {
    length += glm::distance(std::exchange(from, to), to);
  }
  float left = length * std::max(progress, 0.0f);
  for (Vec3 from = start; const Vec3& to : points) {
    const float leg = glm::distance(from, to);
    // `left` is not negative here, so a leg of length 0, from a repeated point, never gets to the
    // division.
    if (left < leg) return Lerp(from, to, left / leg);
    left -= leg;
    from = to;
  }
  // Reached when rounding leaves a little over after the last leg.
  return points.back();
}

// Swings to `reach(i)`, each time more weakly and more slowly, and at last back to the start.
Tween Swing(NodeVector vector, float seconds, int vibrato, const std::function<Vec3(int)>& reach) {
  // `vibrato` is the number of swings per second: 10 over half a second gives 5. At least 2 are
  // needed, one out and one back.
  const int count = std::max(static_cast<int>(static_cast<float>(vibrato) * seconds), 2);
  // The first and the last offset stay 0, so the movement begins and ends at the start.
  std::vector<Vec3> offsets(count + 1, Vec3(0));
  for (int i = 0; i + 1 < count; ++i) {
    // With 5 swings the factors are 1, 0.8, 0.6 and 0.4, and the fifth swing goes home. `reach` is
    // called only here, before `Swing` returns, so it may refer to the caller's locals.
    offsets[i + 1] = reach(i) * (1 - static_cast<float>(i) / static_cast<float>(count));
  }

  const auto course = [count, offsets](Vec3 start, float progress) {
    // Swing number n takes n shares of the time.
    float shares = Clamp01(progress) * static_cast<float>(count * (count + 1) / 2);
    // 5 swings make 15 shares: the first takes 1/15 of the time and the last 5/15.
    for (int n = 1; n <= count; ++n) {
      const auto share = static_cast<float>(n);
      if (shares < share) {
        return start + Lerp(offsets[n - 1], offsets[n], Eased(Ease::OutQuad, shares / share));
      }
      shares -= share;
    }
    // At full progress no shares are left, and the value is exactly the start.
    return start;
  };
  // Each swing has its own easing already; another over the whole would distort their timing.
  return Follow(vector, seconds, course).Ease(Ease::Linear);
}

}  // namespace

// `T` is deduced from `end` alone, which lets callers pass plain lambdas for the other two.
template <class T>
Tween TweenValue(const Ref<Object>& target, std::type_identity_t<std::function<T()>> get,
                 std::type_identity_t<std::function<void(T)>> set, T end, float seconds) {
  return detail::StartTween(&*target, seconds,
                            std::make_unique<ValueMotion<T>>(std::move(get), std::move(set), end));
}

template <class T>
Tween TweenBetween(const Ref<Object>& target, T start, T end, float seconds,
                   std::type_identity_t<std::function<void(T)>> set) {
  // The getter ignores the target's present value and gives the fixed start.
  return TweenValue(target, [start] { return start; }, std::move(set), end, seconds);
}

// The templates are defined in this source, so other sources can link only to the types
// instantiated here. A further type needs its own line below.
#define LUMORA_TWEENABLE(T)                                                                       \
  template Tween TweenValue<T>(const Ref<Object>&, std::function<T()>, std::function<void(T)>, T, \
                               float);                                                            \
  template Tween TweenBetween<T>(const Ref<Object>&, T, T, float, std::function<void(T)>)

LUMORA_TWEENABLE(float);
LUMORA_TWEENABLE(double);
LUMORA_TWEENABLE(int);
LUMORA_TWEENABLE(int64_t);
LUMORA_TWEENABLE(uint64_t);
LUMORA_TWEENABLE(Vec2);
LUMORA_TWEENABLE(Vec3);
LUMORA_TWEENABLE(Color);

Tween MoveTo(const Ref<Node>& node, Vec3 position, float seconds, Space space) {
  return TweenVector(PositionOf(*node, space), position, seconds);
}

Tween MoveXTo(const Ref<Node>& node, float x, float seconds, Space space) {
  return TweenAxis(PositionOf(*node, space), 0, x, seconds);
}

Tween MoveYTo(const Ref<Node>& node, float y, float seconds, Space space) {
  return TweenAxis(PositionOf(*node, space), 1, y, seconds);
}

Tween MoveZTo(const Ref<Node>& node, float z, float seconds, Space space) {
  return TweenAxis(PositionOf(*node, space), 2, z, seconds);
}

// The path begins wherever the node is when the tween reads its start, so `points` need not
// contain that place.
Tween MoveAlong(const Ref<Node>& node, std::vector<Vec3> points, float seconds, Space space) {
  return Follow(PositionOf(*node, space), seconds,
                [points = std::move(points)](Vec3 start, float progress) {
                  return PointAlong(start, points, progress);
                });
}

Tween JumpTo(const Ref<Node>& node, Vec3 position, float height, int jumps, float seconds,
             Space space) {
  const auto course = [=](Vec3 start, float progress) {
    // How far the present jump has got. With 2 jumps, a progress of 0.25 gives 0.5, where 4 * 0.5
    // * 0.5 = 1 makes the full height. At the end it is 0 again, so the node lands exactly on
    // `position`.
    const float arc = glm::fract(Clamp01(progress) * static_cast<float>(std::max(jumps, 1)));
    return Between(start, position, progress) + Vec3(0, 4 * height * arc * (1 - arc), 0);
  };
  return Follow(PositionOf(*node, space), seconds, course).Ease(Ease::Linear);
}

Tween SlideTo(const Ref<Node>& node, Vec2 position, float seconds) {
  return TweenValue(
      node, [node] { return node->AnchoredPosition(); },
      [node](Vec2 value) { node->SetAnchoredPosition(value); }, position, seconds);
}

Tween SlideXTo(const Ref<Node>& node, float x, float seconds) {
  return SlideAxis(*node, 0, x, seconds);
}

Tween SlideYTo(const Ref<Node>& node, float y, float seconds) {
  return SlideAxis(*node, 1, y, seconds);
}

Tween ResizeTo(const Ref<Node>& node, Vec2 size, float seconds) {
  return TweenValue(
      node, [node] { return node->Size(); }, [node](Vec2 value) { node->SetSize(value); }, size,
      seconds);
}

Tween ScaleTo(const Ref<Node>& node, Vec3 scale, float seconds) {
  return TweenVector(ScaleOf(*node), scale, seconds);
}

Tween ScaleTo(const Ref<Node>& node, float scale, float seconds) {
  return ScaleTo(node, Vec3(scale), seconds);
}

Tween ScaleXTo(const Ref<Node>& node, float scale, float seconds) {
  return TweenAxis(ScaleOf(*node), 0, scale, seconds);
}

Tween ScaleYTo(const Ref<Node>& node, float scale, float seconds) {
  return TweenAxis(ScaleOf(*node), 1, scale, seconds);
}

// Each axis turns on its own, and the end is always `degrees` as given; `turn` only changes the
// angle from which it sets out.
Tween RotateTo(const Ref<Node>& node, Vec3 degrees, float seconds, Turn turn, Space space) {
  const NodeVector rotation = RotationOf(*node, space);
  // The present angles, written so that going straight to `degrees` is the turn that is wanted.
  const auto start = [=] {
    // The present angle is brought into 0..360 and the rest is turned in full: 350 to 10 goes back
    // through 340 degrees, and 0 to 720 makes two turns.
    if (turn == Turn::Whole) return glm::mod(rotation.Get(), kFullTurn);
    // Puts the start within half a turn of the end. From 350 to 10: 350 - 10 + 180 = 520, which
    // leaves 160, and 10 - 180 + 160 = -10, so it turns by just 20 degrees.
    return degrees - kHalfTurn + glm::mod(rotation.Get() - degrees + kHalfTurn, kFullTurn);
  };
  return TweenValue(node, start, [=](Vec3 value) { rotation.Set(value); }, degrees, seconds);
}

Tween RotateBy(const Ref<Node>& node, Vec3 degrees, float seconds) {
  // The angles are not wrapped, so 720 makes two whole turns.
  return TweenVector(RotationOf(*node, Space::Local), degrees, seconds).Relative();
}

Tween PunchScale(const Ref<Node>& node, Vec3 strength, float seconds, int vibrato,
                 float elasticity) {
  // Even swings add `strength` to the scale, and odd ones go the other way by the share
  // `elasticity`. At 0 they only return to the starting scale.
  return Swing(ScaleOf(*node), seconds, vibrato,
               [=](int i) { return i % 2 == 0 ? strength : strength * -Clamp01(elasticity); });
}

Tween ShakePosition(const Ref<Node>& node, float strength, float seconds, int vibrato,
                    float randomness) {
  float degrees = Random::Range(0.0f, kFullTurn);
  return Swing(PositionOf(*node, Space::Local), seconds, vibrato, [&](int) {
    // Each swing goes roughly opposite to the last. With a `randomness` of 0 the node shakes along
    // one line, whose direction was drawn above. `degrees` carries over from call to call.
    degrees += kHalfTurn + Random::Range(-randomness, randomness);
    return Vec3(std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees)), 0) * strength;
  });
}

}  // namespace lumora
