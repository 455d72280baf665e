/*
 * Throws sprites out into a ring and flies them one after another to a target. `Init` has to come
 * first; then `Burst` does both steps in one go, while `Spread` leaves the pieces in the ring
 * until `Gather` sends them off. Tween callbacks take each piece from `Fly` through `Arrive` to
 * `Vanish`. The first arrival runs the caller's callback, and the last piece to vanish gives the
 * emitter back through `_onComplete`, or destroys it if there is none.
 */
#include "app/core/effects/collectable_emitter.h"

#include <cmath>
#include <numbers>

#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"

namespace lumora {
namespace {

// The shares of `_duration`.
constexpr float kSpringShare = 0.3f;
// Adds up to 1 with the spring, so a duration of 2 means 0.6 seconds out and 1.4 seconds of flight
// for the first piece. Staggering and vanishing come on top.
constexpr float kFlightShare = 0.7f;

constexpr float kStaggerSeconds = 0.05f;
constexpr float kVanishSeconds = 0.5f;
constexpr float kMaxAngleOffset = 4;
constexpr float kMinReach = 0.5f;
constexpr float kMaxReach = 1.25f;
constexpr float kMaxSwell = 1.5f;
constexpr int kHalfTurn = 180;

Ease AnyOf(const std::vector<Ease>& eases) {
  if (eases.empty()) return Ease::Linear;
  // The upper end is exclusive, which keeps the index inside the list.
  return eases[static_cast<size_t>(Random::Range(0, static_cast<int>(eases.size())))];
}

}  // namespace

LUMORA_COMPONENT(CollectableEmitter);

void CollectableEmitter::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_template", _template);
  b.Field("_duration", _duration);
  b.Field("_endSacle", _endSacle);
  b.Field("_radius", _radius);
  b.Field("_easeInArr", _easeInArr);
  b.Field("_moveEaseArr", _moveEaseArr);
  b.Field("_appearEaseArr", _appearEaseArr);
}

// The template is only copied and never shown. `TakePiece` switches each piece on.
void CollectableEmitter::OnCreate() { _template->SetNodeActive(false); }

int CollectableEmitter::GetRandomValue(int min, int maxExclusive) {
  return Random::Range(min, maxExclusive);
}

float CollectableEmitter::GetRandomValue(float min, float max) { return Random::Range(min, max); }

Vec3 CollectableEmitter::CirclePosition(Vec3 center, float radius, float angle) {
  const float radians = angle * std::numbers::pi_v<float> / kHalfTurn;
  // Sine for x and cosine for y make 0 degrees point up and 90 degrees point right.
  return center + Vec3(std::sin(radians), std::cos(radians), 0) * radius;
}

void CollectableEmitter::Init(Vec3 start, Vec3 end, int burstCount,
                              Callback<CollectableEmitter&> onComplete) {
  _start = start;
  _end = end;
  _burstCount = burstCount;
  _onComplete = std::move(onComplete);
  GetNode().SetWorldPosition(start);
}

void CollectableEmitter::Burst(Callback<> cb) {
  _cb = std::move(cb);
  Emit();
  // The first flight waits until the spring is over, so the two moves do not pull at the same
  // piece. With a duration of 1, the pieces leave at 0.3, 0.35, 0.4 and so on.
  float delay = kSpringShare * _duration;
  for (const Ref<Sprite>& piece : m_pieces) {
    Fly(*piece, delay);
    delay += kStaggerSeconds;
  }
}

void CollectableEmitter::Spread() {
  m_isSpread = true;
  Emit();
}

void CollectableEmitter::Gather(Callback<> cb) {
  m_isSpread = false;
  _cb = std::move(cb);
  float delay = 0;
  for (const Ref<Sprite>& piece : m_pieces) {
    // The pieces may still be springing out, and that move would compete with the flight.
    KillTweens(piece->GetNode());
    delay += kStaggerSeconds;
    Fly(*piece, delay);
  }
}

void CollectableEmitter::DestroyForce() {
  m_isSpread = false;
  GetNode().Destroy();
}

void CollectableEmitter::Emit() {
  // Adds 0 or 1, so a burst of 9 has 9 or 10 pieces. The count has to be final before `SpringOut`
  // divides the circle by it.
  _burstCount += GetRandomValue(0, 2);
  _angleOffset = GetRandomValue(0.0f, kMaxAngleOffset);
  for (int i = 0; i < _burstCount; ++i) {
    m_pieces.push_back(TakePiece());
    SpringOut(m_pieces.back()->GetNode(), i);
  }
}

Sprite& CollectableEmitter::TakePiece() {
  const auto pool = emtrPool.lock();
  Sprite& piece = pool ? *pool->Get() : Instantiate(*_template);
  Node& node = piece.GetNode();
  node.SetParent(GetNode());
  node.SetActive(true);
  // Placed at the start but in the depth of the target, so the flight stays in one plane.
  node.SetWorldPosition({_start.x, _start.y, _end.z});
  return piece;
}

void CollectableEmitter::SpringOut(Node& piece, int index) {
  const float seconds = kSpringShare * _duration;
  // In whole degrees: 9 pieces stand 40 apart, 10 pieces 36. The loop in `Emit` gets here only
  // with at least one piece, so the divisor is not 0.
  const int step = 2 * kHalfTurn / _burstCount;
  const float angle = _angleOffset + static_cast<float>(step * (index + 1));
  const float reach = _radius * GetRandomValue(kMinReach, kMaxReach);

  MoveTo(piece, CirclePosition(piece.WorldPosition(), reach, angle), seconds, Space::World)
      .Ease(AnyOf(_appearEaseArr));
  // A piece from the pool still has the scale and rotation of its last flight, so both are set
  // anew.
  piece.SetLocalScale(0);
  ScaleTo(piece, 1.0f, seconds);
  piece.SetLocalRotation({0, 0, GetRandomValue(-kHalfTurn, kHalfTurn)});
}

void CollectableEmitter::Fly(Sprite& piece, float delay) {
  Node& node = piece.GetNode();
  const float seconds = kFlightShare * _duration;
  const float half = seconds / 2;
  // All three tweens share the piece's delay. It swells during the first half of the move and goes
  // to its end scale during the second, so it has that scale on arrival.
  Sequence(node)
      .Insert(delay, MoveTo(node, _end, seconds, Space::World).Ease(AnyOf(_moveEaseArr)))
      .Insert(delay, ScaleTo(node, GetRandomValue(1.0f, kMaxSwell), half).Ease(Ease::InSine))
      .Insert(delay + half, ScaleTo(node, _endSacle, half).Ease(Ease::OutSine))
      .OnComplete({this, [this, &piece] { Arrive(piece); }});
}

void CollectableEmitter::Arrive(Sprite& piece) {
  ScaleTo(piece.GetNode(), 0.0f, kVanishSeconds)
      .Ease(AnyOf(_easeInArr))
      .OnComplete({this, [this, &piece] { Vanish(piece); }});
  // Every piece comes by here, but only the first one finds the callback still to be run.
  _cb.CallOnce();
}

void CollectableEmitter::Vanish(Sprite& piece) {
  // Taken off the list before it goes back to the pool, so that this emitter no longer touches a
  // piece that another may be using.
  std::erase(m_pieces, &piece);
  if (const auto pool = emtrPool.lock()) {
    pool->Return(piece);
  } else {
    piece.GetNode().Destroy();
  }
  if (!m_pieces.empty()) return;

  if (_onComplete) {
    // The emitter may now be back in its pool, so nothing after this call may rely on its state.
    _onComplete.CallOnce(*this);
  } else {
    DestroyForce();
  }
}

}  // namespace lumora
