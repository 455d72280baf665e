#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <vector>

#include "platform/render/paint.h"
#include "platform/render/picture.h"
#include "platform/render/renderer.h"

namespace lumora {

// Sparks, coins or confetti, in the world or on a canvas. A particle's place follows from the time
// alone, so an emitter costs nothing until it is drawn, and draws no random numbers from the run.
//
// Playing, stopping and clearing also act on the active emitters below it.
class ParticleEmitter final : public Renderer {
 public:
  void Bind(Binder& b) override;

  void Play();  // Starts over, unless it is still emitting.
  void Stop();  // Those in the air live out their time.
  void StopAndClear();
  void Clear();            // Removes those in the air; emitting goes on.
  bool IsPlaying() const;  // It is emitting, or some are still in the air.

  bool IsSeenBy(const Camera* camera) const override;
  void Draw(DrawList& list) override;
  // With a transform whose unit is the design pixel, and `pixel` of the node's own units.
  void DrawParticles(DrawList& list, const Paint& paint, float pixel);

  // Distances are design pixels, and a pair is a range that each particle draws from.
  bool playOnActivate = true;
  int burst = 0;       // At the start.
  float rate = 0;      // A second.
  float duration = 0;  // Of the emitting; 0 is without end.
  std::vector<Picture> pictures;
  std::vector<Color> colors;
  Vec2 life{0.6f, 1};
  Vec2 size{20, 40};
  float endScale = 1;
  Vec2 speed{100, 300};
  Vec2 direction{0, 360};
  Vec2 spin{0, 0};
  Vec2 area{0, 0};  // The box in which they are born.
  float gravity = 0;
  bool additive = false;
  bool trails = false;  // They stay where they were born when the node moves on.

 private:
  static constexpr double kNever = std::numeric_limits<double>::infinity();

  void OnActivate() override;
  void OnDeactivate() override;
  void OnReparented() override;

  void ForTree(void (*action)(ParticleEmitter&));
  void Start();
  void JoinCanvas();
  void DrawParticle(DrawList& list, const Paint& paint, float pixel, int64_t index, double born);

  // Game times.
  double m_startedAt = -kNever;
  double m_endsAt = -kNever;
  double m_clearedAt = -kNever;
  uint64_t m_seed = 0;
  std::map<int64_t, Vec3> m_birthplaces;  // In the world, for `trails`.
};

}  // namespace lumora
