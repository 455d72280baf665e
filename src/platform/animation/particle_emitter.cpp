/*
 * Draws bursts and streams of particles that are not stored: each draw works out their place, size
 * and colour again from their number, the seed and the clock. Start sets the times and the seed,
 * while stopping, clearing and deactivating only move those times. DrawParticles finds the numbers
 * that may still be alive and DrawParticle rebuilds one from its number and birth. The one thing
 * kept per particle is its birthplace, for trails. Below a canvas, CanvasParticles does the
 * drawing and the world renderer stands aside.
 */
#include "platform/animation/particle_emitter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/trigonometric.hpp>

#include "platform/render/draw_list.h"
#include "platform/scene/clock.h"
#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

namespace lumora {
namespace {

// Limits the burst and the stream separately.
constexpr int64_t kMostParticles = 2000;
// Shares of a particle's life.
constexpr float kFadeIn = 0.08f;
constexpr float kFadeOut = 0.3f;

// Draws the emitter of its node in that node's place in a canvas.
class CanvasParticles final : public Graphic {
 public:
  CanvasParticles() { catchesPointer = false; }

  bool HasContent() const override {
    const Ref<ParticleEmitter> emitter = GetNode().Get<ParticleEmitter>();
    return emitter && emitter->IsPlaying();
  }

  void Draw(DrawList& list, const Paint& paint) override {
    for (const auto& emitter : GetNode().GetAll<ParticleEmitter>()) {
      emitter->DrawParticles(list, paint, 1);
    }
  }
};

Vec2 Heading(float degrees) {
  return {std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees))};
}

// The longer side of the picture becomes `size` and the other keeps its proportion: a picture of
// 200 by 100 at size 40 has a half of 20 by 10. The floor of 1 avoids dividing by zero for a
// picture without a size.
void DrawTurned(DrawList& list, const Picture& picture, Vec2 centre, float size, float degrees,
                const Paint& paint) {
  const Vec2 natural = picture.Size();
  const Vec2 half = natural * (size / 2 / std::max({natural.x, natural.y, 1.0f}));
  const Vec2 right = Heading(degrees) * half.x;
  const Vec2 up = Heading(degrees + 90) * half.y;
  const std::array<DrawList::MeshVertex, 4> corners{{{centre - right - up, {0, 0}},
                                                     {centre + right - up, {1, 0}},
                                                     {centre + right + up, {1, 1}},
                                                     {centre - right + up, {0, 1}}}};
  constexpr std::array<uint32_t, 6> kTriangles{0, 1, 2, 0, 2, 3};
  list.DrawMesh(picture, corners, kTriangles, paint);
}

}  // namespace

LUMORA_COMPONENT(CanvasParticles);
LUMORA_COMPONENT(ParticleEmitter);

void ParticleEmitter::Bind(Binder& b) {
  Renderer::Bind(b);
  b.Field("playOnActivate", playOnActivate);
  b.Field("burst", burst);
  b.Field("rate", rate);
  b.Field("duration", duration);
  b.Field("pictures", pictures);
  b.Field("colors", colors);
  b.Field("life", life);
  b.Field("size", size);
  b.Field("endScale", endScale);
  b.Field("speed", speed);
  b.Field("direction", direction);
  b.Field("spin", spin);
  b.Field("area", area);
  b.Field("gravity", gravity);
  b.Field("additive", additive);
  b.Field("trails", trails);
  b.Handler("Play", &ParticleEmitter::Play);
  b.Handler("Stop", &ParticleEmitter::Stop);
}

void ParticleEmitter::Play() {
  ForTree([](ParticleEmitter& emitter) { emitter.Start(); });
}

// The minimum keeps an earlier end, so stopping late does not lengthen the time that IsPlaying
// reports.
void ParticleEmitter::Stop() {
  ForTree([](ParticleEmitter& emitter) {
    emitter.m_endsAt = std::min(emitter.m_endsAt, Clock::Time());
  });
}

void ParticleEmitter::StopAndClear() {
  Stop();
  Clear();
}

void ParticleEmitter::Clear() {
  ForTree([](ParticleEmitter& emitter) { emitter.m_clearedAt = Clock::Time(); });
}

// Emitting that ended before the last clearing leaves nothing to show, so the first test fails
// after StopAndClear. It also fails before the first start, when both times are minus infinity.
bool ParticleEmitter::IsPlaying() const {
  return m_clearedAt < m_endsAt && Clock::Time() < m_endsAt + std::max(life.x, life.y);
}

// Below a canvas CanvasParticles draws the emitter, which would otherwise appear twice.
bool ParticleEmitter::IsSeenBy(const Camera* camera) const {
  return IsPlaying() && !GetNode().GetInParents<Canvas>() && Renderer::IsSeenBy(camera);
}

void ParticleEmitter::Draw(DrawList& list) { DrawParticles(list, {}, 1 / kPixelsPerUnit); }

void ParticleEmitter::DrawParticles(DrawList& list, const Paint& paint, float pixel) {
  if (!IsPlaying()) return;
  // DrawParticle picks by remainder of the list's size, so the list must not be empty.
  if (pictures.empty()) pictures.push_back(Picture::Parse(JsonObject{{"halo", "#fff"}}));

  // Those of the burst have the negative numbers, and the stream counts up from 0.
  const double now = Clock::Time();
  // Whatever was born before this is dead even with the longest life.
  const double oldest = now - std::max(life.x, life.y);
  if (m_startedAt >= oldest) {
    for (int64_t i = -std::min<int64_t>(burst, kMostParticles); i < 0; ++i) {
      DrawParticle(list, paint, pixel, i, m_startedAt);
    }
  }
  if (rate <= 0) return;

  // Particle i is born i / rate seconds after the start. At a rate of 10, 3.25 seconds in, the
  // last is 32; with lives of up to 1 second the first is 22. That one, born at 2.2, is already
  // dead, and DrawParticle turns it away.
  const auto last = static_cast<int64_t>((std::min(now, m_endsAt) - m_startedAt) * rate);
  const auto first = std::max<int64_t>(
      {0, last - kMostParticles, static_cast<int64_t>((oldest - m_startedAt) * rate)});
  for (int64_t i = first; i <= last; ++i) {
    DrawParticle(list, paint, pixel, i, m_startedAt + static_cast<double>(i) / rate);
  }
  // Numbers below `first` do not come back in this playing. Those of the burst are negative and
  // stay until the next start.
  m_birthplaces.erase(m_birthplaces.lower_bound(0), m_birthplaces.lower_bound(first));
}

void ParticleEmitter::OnActivate() {
  if (playOnActivate) Start();
}

// An end at minus infinity hides the particles at once and lets the next Start go ahead.
void ParticleEmitter::OnDeactivate() { m_endsAt = -kNever; }

void ParticleEmitter::OnReparented() { JoinCanvas(); }

// An emitter that only passes Play on to those below it needs no graphic. One graphic serves all
// emitters of its node.
void ParticleEmitter::JoinCanvas() {
  const bool emits = burst > 0 || rate > 0;
  if (emits && GetNode().GetInParents<Canvas>()) GetNode().GetOrAdd<CanvasParticles>();
}

void ParticleEmitter::ForTree(void (*action)(ParticleEmitter&)) {
  for (const auto& emitter : GetNode().GetAllInChildren<ParticleEmitter>()) action(*emitter);
}

void ParticleEmitter::Start() {
  const double now = Clock::Time();
  // A burst without a duration ends the moment it starts, so it can be started again at once,
  // which replaces the particles still in the air.
  if (now < m_endsAt || !GetNode().IsActiveInScene()) return;
  m_startedAt = now;
  m_endsAt = rate > 0 && duration <= 0 ? kNever : now + duration;
  m_clearedAt = -kNever;
  // Mixing in the last seed makes a replay scatter differently, and the node's id does so for
  // copies.
  m_seed = RandomGenerator(m_seed + static_cast<uint64_t>(GetNode().InstanceId())).Next();
  m_birthplaces.clear();
  JoinCanvas();
}

void ParticleEmitter::DrawParticle(DrawList& list, const Paint& paint, float pixel, int64_t index,
                                   double born) {
  // The same number gives the same random sequence in each frame. The draws below must therefore
  // keep their order and not depend on the age, or a particle would jump between frames.
  RandomGenerator random(RandomGenerator(m_seed + static_cast<uint64_t>(index)).Next());
  const auto within = [&](Vec2 range) { return Lerp(range.x, range.y, random.Range(0.0f, 1.0f)); };
  const auto oneOf = [&](const auto& all) { return all[random.Next() % all.size()]; };

  const auto age = static_cast<float>(Clock::Time() - born);
  const float lived = age / within(life);
  // Written as a negation so that NaN, from an age and a life of 0, is turned away too.
  if (born <= m_clearedAt || !(lived >= 0 && lived < 1)) return;

  Vec2 at{area.x * within({-0.5f, 0.5f}), area.y * within({-0.5f, 0.5f})};
  const Vec2 heading = Heading(within(direction));
  at += heading * (within(speed) * age) - Vec2(0, gravity * age * age / 2);
  if (trails) {
    // The node's place when the particle is first drawn counts as its birthplace. As the node
    // moves on, that place shifts the other way in local units, which cancels the movement.
    const Vec3 birthplace =
        m_birthplaces.try_emplace(index, GetNode().WorldPosition()).first->second;
    at += Vec2(GetNode().ToLocal(birthplace)) / pixel;
  }

  Paint own = paint;
  own.additive = additive;
  if (!colors.empty()) own.color = own.color * oneOf(colors);
  // The alpha is halved at 0.04 of the life and again at 0.85, and full from 0.08 to 0.7.
  own.color.a *= Clamp01(std::min(lived / kFadeIn, (1 - lived) / kFadeOut));
  const float width = within(size) * Lerp(1.0f, endScale, lived);
  const float degrees = within(spin) * age;
  DrawTurned(list, oneOf(pictures), at, width, degrees, own);
}

}  // namespace lumora
