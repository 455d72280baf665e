#pragma once

#include <memory>
#include <vector>

#include "framework/pools/object_pool.h"
#include "platform/render/sprite.h"
#include "platform/tweens/tween.h"

namespace lumora {

// One burst of coins or gems, which spring out of a point and fly to another.
class CollectableEmitter final : public Component {
 public:
  using PiecePool = ObjectPool<Sprite>;

  void Bind(Binder& b) override;

  // `onComplete` runs when the last piece has vanished. Without one the emitter destroys itself.
  void Init(Vec3 start, Vec3 end, int burstCount, Callback<CollectableEmitter&> onComplete);

  // `cb` runs when the first piece arrives.
  void Burst(Callback<> cb);
  // A burst in two halves: the pieces float where they sprang to until they are gathered.
  void Spread();
  void Gather(Callback<> cb);
  bool IsSpread() const { return m_isSpread; }

  // Removes the emitter with its pieces.
  void DestroyForce();
  void Complete() { DestroyForce(); }

  const Sprite& PieceTemplate() const { return *_template; }

  static int GetRandomValue(int min, int maxExclusive);
  static float GetRandomValue(float min, float max);
  // Angles are degrees, clockwise from straight up.
  static Vec3 CirclePosition(Vec3 center, float radius, float angle);

  // Without a pool the pieces are copied and destroyed.
  std::weak_ptr<PiecePool> emtrPool;

 private:
  void OnCreate() override;

  void Emit();
  Sprite& TakePiece();
  void SpringOut(Node& piece, int index);
  void Fly(Sprite& piece, float delay);
  void Arrive(Sprite& piece);
  void Vanish(Sprite& piece);

  Ref<Sprite> _template;
  float _duration = 1;
  float _endSacle = 1;
  float _radius = 1;
  std::vector<Ease> _easeInArr{Ease::InCirc, Ease::InCubic, Ease::InQuad};
  std::vector<Ease> _moveEaseArr{Ease::InOutCirc, Ease::InOutCubic, Ease::InOutSine,
                                 Ease::InCirc,    Ease::InCubic,    Ease::InQuad};
  std::vector<Ease> _appearEaseArr{Ease::OutCirc, Ease::OutCubic, Ease::OutQuad};

  Vec3 _start{0, 0, 0};
  Vec3 _end{0, 0, 0};
  int _burstCount = 0;
  float _angleOffset = 0;
  Callback<> _cb;
  Callback<CollectableEmitter&> _onComplete;
  std::vector<Ref<Sprite>> m_pieces;  // Those that have not vanished.
  bool m_isSpread = false;
};

}  // namespace lumora
